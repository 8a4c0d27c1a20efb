#include "platform/gtk/gtk_requests.hpp"

#include <gio/gunixfdlist.h>
#include <libsoup/soup.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "context/page_theme.hpp"
#include "framework/body_parts.hpp"
#include "platform/bridge_transport.hpp"
#include "platform/gtk/gtk_platform.hpp"

namespace qm {

namespace {

using MainJob = std::function<void()>;

// Runs fn on the main thread; the job belongs to the main context until it has run.
void on_main(MainJob fn) {
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        try {
          (*static_cast<MainJob*>(data))();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "quillmere: a reply could not be delivered: %s\n", e.what());
        }
        return G_SOURCE_REMOVE;
      },
      std::make_unique<MainJob>(std::move(fn)).release(),
      [](gpointer data) { std::unique_ptr<MainJob>(static_cast<MainJob*>(data)); });
}

// A reference on a scheme request, held until its reply is written (on the main thread).
using RequestRef = std::shared_ptr<WebKitURISchemeRequest>;
RequestRef hold(WebKitURISchemeRequest* request) {
  return RequestRef(static_cast<WebKitURISchemeRequest*>(g_object_ref(request)),
                    [](WebKitURISchemeRequest* r) { g_object_unref(r); });
}

void finish(WebKitURISchemeRequest* request, int status, const std::string& content_type, std::string body,
            const std::vector<std::pair<std::string, std::string>>& headers) {
  // The stream reads the reply's own text: no copy of a large reply is made here.
  auto* owned = new std::string(std::move(body));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer text) { delete static_cast<std::string*>(text); }, owned);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  SoupMessageHeaders* h = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(h, "Content-Type", content_type.c_str());
  for (const auto& [name, value] : headers) soup_message_headers_append(h, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, h);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
}

std::string read_body(WebKitURISchemeRequest* request) {
  std::string body;
  g_autoptr(GInputStream) stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return body;
  char buffer[65536];
  for (;;) {
    gssize n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
    if (n <= 0) break;
    body.append(buffer, static_cast<size_t>(n));
  }
  return body;
}

// Script evaluation in a window's web view, always on the main thread. The view is looked up
// by its window's label when the script runs, so a link may outlive the window safely and be
// released on any thread.
class WebViewLink : public PageLink {
 public:
  WebViewLink(GtkPlatform& platform, std::string label) : platform_(platform), label_(std::move(label)) {}
  void post_channel(uint32_t channel_id, uint64_t index, const json& message, bool end) override {
    json msg = {{"index", index}};
    if (end)
      msg["end"] = true;
    else
      msg["message"] = message;
    evaluate("window.__QUILLMERE__.__channel(" + std::to_string(channel_id) + "," + json_text(msg) + ")");
  }
  void evaluate(std::string script) {
    on_main([&platform = platform_, label = label_, script = std::move(script)] {
      if (WebKitWebView* view = platform.view_of(label))
        webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    });
  }

 private:
  GtkPlatform& platform_;
  std::string label_;
};

// True when the web view shows our own pages.
bool is_local_content(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri && is_own_address(uri);
}

}  // namespace

bool is_own_address(const std::string& uri) {
  std::string origin = std::string(GtkPlatform::kOrigin) + "/";
  return uri == GtkPlatform::kOrigin || uri.rfind(origin, 0) == 0;
}

void handle_scheme_request(App& app, GtkPlatform& platform, WebKitURISchemeRequest* request, const std::string& label) {
  std::string uri = webkit_uri_scheme_request_get_uri(request);
  std::string path = webkit_uri_scheme_request_get_path(request);
  if (path.rfind(GtkPlatform::kCommandPath, 0) != 0) {
    AssetResponse asset =
        serve_themed_asset(*app.context().assets, uri, app.environment().folders.app_data / kPagesDatabase);
    asset.headers.emplace_back("Access-Control-Allow-Origin", GtkPlatform::kOrigin);
    finish(request, asset.status, asset.content_type, std::move(asset.body), asset.headers);
    return;
  }
  CommandRequest command;
  g_autofree char* key = g_uri_unescape_string(path.c_str() + std::strlen(GtkPlatform::kCommandPath), nullptr);
  command.key = key ? key : "";
  command.window = label;
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  command.local = view && is_local_content(view);
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    SoupMessageHeadersIter it;
    soup_message_headers_iter_init(&it, headers);
    const char *name, *value;
    while (soup_message_headers_iter_next(&it, &name, &value)) add_request_header(command, name, value);
  }
  command.body = read_body(request);
  command.page = std::make_shared<WebViewLink>(platform, label);
  const bool accepted = app.dispatcher().dispatch(std::move(command), [held = hold(request)](Reply reply) {
    on_main([held, reply = std::move(reply)]() mutable {
      finish(held.get(), 200, reply.body.content_type(), reply.body.take_serialized(),
             {{"Quillmere-Result", reply.ok ? "ok" : "error"}});
    });
  });
  // A wrong bridge key: nothing ran and the page is told nothing (no result header, which the
  // bridge takes as no reply at all), but the request itself is finished and freed.
  if (!accepted) finish(request, 403, "text/plain", "", {});
}

namespace {

// Answers a call of the bridge extension: the body in a sealed memory file, or, when none can be
// made, the failure as the answer's inline text.
void answer_call(WebKitUserMessage* call, const char* status, const std::string& type, const std::string& body) {
  const int fd = sealed_memory_file(body);
  GVariant* params = nullptr;
  g_autoptr(GUnixFDList) fds = nullptr;
  if (fd < 0) {
    params = g_variant_new("(sss)", "error", "text/plain", "the host could not hand its answer over");
  } else {
    params = g_variant_new("(sss)", status, type.c_str(), "");
    fds = g_unix_fd_list_new_from_array(&fd, 1);  // takes the descriptor
  }
  webkit_user_message_send_reply(call, webkit_user_message_new_with_fd_list("quillmere-answer", params, fds));
}

}  // namespace

bool handle_bridge_call(App& app, GtkPlatform& platform, WebKitWebView* view, const std::string& label,
                        WebKitUserMessage* message) {
  if (std::strcmp(webkit_user_message_get_name(message), "quillmere-call") != 0) return false;
  GVariant* params = webkit_user_message_get_parameters(message);
  GUnixFDList* fds = webkit_user_message_get_fd_list(message);
  if (!params || !g_variant_is_of_type(params, G_VARIANT_TYPE("(ssat)")) || !fds || g_unix_fd_list_get_length(fds) != 1)
    return false;  // the page is told the host took nothing
  const char* key = nullptr;
  const char* headers = nullptr;
  g_autoptr(GVariant) sizes = nullptr;
  g_variant_get(params, "(&s&s@at)", &key, &headers, &sizes);
  const int fd = g_unix_fd_list_get(fds, 0, nullptr);
  std::optional<std::string> body = fd < 0 ? std::nullopt : read_memory_file(fd);
  if (fd >= 0) close(fd);
  const json fields = json::parse(headers, nullptr, false);
  if (!body || !fields.is_object()) return false;

  CommandRequest command;
  command.key = key;
  command.window = label;
  command.local = is_local_content(view);
  for (const auto& [name, value] : fields.items())
    if (value.is_string()) add_request_header(command, name, value.get<std::string>());
  // A body in parts names its texts' places; their sizes come with the message.
  if (auto pointers = command.headers.find(kPartsHeader); pointers != command.headers.end()) {
    size_t count = 0;
    const auto* each = static_cast<const guint64*>(g_variant_get_fixed_array(sizes, &count, sizeof(guint64)));
    pointers->second = body_layout(pointers->second, std::vector<uint64_t>(each, each + count));
  }
  command.body = std::move(*body);
  command.page = std::make_shared<WebViewLink>(platform, label);
  auto held = std::shared_ptr<WebKitUserMessage>(WEBKIT_USER_MESSAGE(g_object_ref(message)),
                                                 [](WebKitUserMessage* m) { g_object_unref(m); });
  const bool accepted = app.dispatcher().dispatch(std::move(command), [held](Reply reply) {
    on_main([held, reply = std::move(reply)]() mutable {
      answer_call(held.get(), reply.ok ? "ok" : "error", reply.body.content_type(), reply.body.take_serialized());
    });
  });
  // A wrong bridge key: nothing ran and the page is told nothing, as on the command endpoint.
  if (!accepted) answer_call(message, "refused", "text/plain", "");
  return true;
}

void handle_script_message(App& app, GtkPlatform& platform, WebKitWebView* view, const std::string& label,
                           const std::string& message) {
  std::string problem;
  std::optional<ScriptCall> call = read_script_message(message, problem);
  if (!call) {
    std::fprintf(stderr, "quillmere: a script-channel message was dropped: %s\n", problem.c_str());
    return;
  }
  call->request.window = label;
  call->request.local = is_local_content(view);
  auto link = std::make_shared<WebViewLink>(platform, label);
  call->request.page = link;
  const uint32_t ok_id = call->ok_id, error_id = call->error_id;
  app.dispatcher().dispatch(std::move(call->request), [link, ok_id, error_id](const Reply& reply) {
    json body;
    if (reply.body.kind == Payload::Kind::Bytes) {
      body = json::array();
      for (unsigned char c : reply.body.data) body.push_back(c);
    } else {
      body = reply.body.serialized();
    }
    link->evaluate("window.__QUILLMERE__.__reply(" + std::to_string(reply.ok ? ok_id : error_id) + ",true," +
                   json_text(reply.body.content_type()) + "," + json_text(body) + ")");
  });
}

}  // namespace qm
