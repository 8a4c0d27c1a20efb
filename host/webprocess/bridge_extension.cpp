// Loaded by WebKit into the web process of our windows: the host bridge's road for commands, which
// moves large bodies and replies at the speed of memory. The page's bridge calls
//   window.__QUILLMERE_BULK__(command, headers as JSON text, body) -> Promise<[status, type, ArrayBuffer]>
// with a body that is a text, bytes, or a list of texts and bytes sent one after another. The
// request goes to the host as a WebKit user message whose body travels in a sealed memory file;
// the reply comes back the same way and is read straight into the page's ArrayBuffer. The host
// checks every request exactly as it checks one of its command endpoint: this file only carries
// bytes. Status "unsent" means the host took nothing (the page may use another road).
#include <fcntl.h>
#include <gio/gunixfdlist.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit2/webkit-web-extension.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kOrigin = "quillmere://localhost/";
constexpr const char* kFunction = "__QUILLMERE_BULK__";
constexpr const char* kMessage = "quillmere-call";

bool write_all(int fd, const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes one piece of a body: a text (as UTF-8), a typed array or an ArrayBuffer; its size goes to sizes.
bool write_piece(int fd, JSCValue* piece, GVariantBuilder* sizes) {
  const void* data = nullptr;
  size_t size = 0;
  g_autoptr(GBytes) text = nullptr;
  if (jsc_value_is_typed_array(piece)) {
    data = jsc_value_typed_array_get_data(piece, &size);
  } else if (jsc_value_is_array_buffer(piece)) {
    data = jsc_value_array_buffer_get_data(piece, &size);
  } else if (jsc_value_is_string(piece)) {
    text = jsc_value_to_string_as_bytes(piece);
    data = g_bytes_get_data(text, &size);
  } else {
    return false;
  }
  g_variant_builder_add(sizes, "t", static_cast<guint64>(size));
  return write_all(fd, data, size);
}

// A sealed memory file holding the body, or -1.
int body_file(JSCValue* body, GVariantBuilder* sizes) {
  int fd = memfd_create("quillmere-request", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  bool ok = true;
  if (jsc_value_is_array(body)) {
    g_autoptr(JSCValue) length = jsc_value_object_get_property(body, "length");
    const auto count = static_cast<guint>(jsc_value_to_int32(length));
    for (guint i = 0; ok && i < count; ++i) {
      g_autoptr(JSCValue) piece = jsc_value_object_get_property_at_index(body, i);
      ok = write_piece(fd, piece, sizes);
    }
  } else {
    ok = write_piece(fd, body, sizes);
  }
  if (!ok || fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void release(JSCValue* value) {
  if (value) g_object_unref(value);
}

// The promise of one call, until its reply comes.
struct Call {
  JSCValue* resolve;
  JSCValue* reject;
  Call(JSCValue* yes, JSCValue* no) : resolve(JSC_VALUE(g_object_ref(yes))), reject(JSC_VALUE(g_object_ref(no))) {}
  ~Call() {
    g_object_unref(resolve);
    g_object_unref(reject);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  void answer(const char* status, const char* type, JSCValue* buffer) {
    JSCContext* context = jsc_value_get_context(resolve);
    g_autoptr(JSCValue) list =
        jsc_value_new_array(context, G_TYPE_STRING, status, G_TYPE_STRING, type, JSC_TYPE_VALUE, buffer, G_TYPE_NONE);
    release(jsc_value_function_call(resolve, JSC_TYPE_VALUE, list, G_TYPE_NONE));
  }
  void unsent(const char* why) {
    g_autoptr(JSCValue) empty =
        jsc_value_new_array_buffer(jsc_value_get_context(resolve), nullptr, 0, nullptr, nullptr);
    answer("unsent", why, empty);
  }
  void fail(const char* why) { release(jsc_value_function_call(reject, G_TYPE_STRING, why, G_TYPE_NONE)); }
};

// The reply's body as an ArrayBuffer of the page: read from its memory file into memory the
// script engine allocated, or taken from the inline text when the reply has no file.
JSCValue* reply_body(JSCContext* context, GUnixFDList* fds, const char* inline_text) {
  if (!fds || g_unix_fd_list_get_length(fds) == 0) {
    const size_t size = std::strlen(inline_text);
    g_autoptr(JSCValue) bytes = jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_UINT8, size);
    size_t length = 0;
    if (size) std::memcpy(jsc_value_typed_array_get_data(bytes, &length), inline_text, size);
    return jsc_value_typed_array_get_buffer(bytes);
  }
  const int fd = g_unix_fd_list_get(fds, 0, nullptr);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) {
    if (fd >= 0) close(fd);
    return nullptr;
  }
  const auto size = static_cast<size_t>(st.st_size);
  g_autoptr(JSCValue) bytes = jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_UINT8, size);
  size_t length = 0;
  auto* into = static_cast<char*>(jsc_value_typed_array_get_data(bytes, &length));
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, into + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  return done == size ? jsc_value_typed_array_get_buffer(bytes) : nullptr;
}

void on_reply(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Call> call(static_cast<Call*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(WebKitUserMessage) reply =
      webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, &error);
  if (!reply) {
    if (g_error_matches(error, WEBKIT_USER_MESSAGE_ERROR, WEBKIT_USER_MESSAGE_UNHANDLED_MESSAGE))
      call->unsent("the host does not take this road");
    else
      call->fail(error ? error->message : "the host did not answer");
    return;
  }
  GVariant* params = webkit_user_message_get_parameters(reply);
  if (!params || !g_variant_is_of_type(params, G_VARIANT_TYPE("(sss)"))) {
    call->fail("the host's answer could not be read");
    return;
  }
  const char *status = nullptr, *type = nullptr, *text = nullptr;
  g_variant_get(params, "(&s&s&s)", &status, &type, &text);
  g_autoptr(JSCValue) buffer =
      reply_body(jsc_value_get_context(call->resolve), webkit_user_message_get_fd_list(reply), text);
  if (!buffer) {
    call->fail("the host's answer could not be read");
    return;
  }
  call->answer(status, type, buffer);
}

struct Request {
  WebKitWebPage* page;
  const char* command;
  const char* headers;
  JSCValue* body;
};

void send(JSCValue* resolve, JSCValue* reject, gpointer data) {
  const auto* request = static_cast<const Request*>(data);
  auto call = std::make_unique<Call>(resolve, reject);
  GVariantBuilder sizes;
  g_variant_builder_init(&sizes, G_VARIANT_TYPE("at"));
  int fd = body_file(request->body, &sizes);
  if (fd < 0) {
    g_variant_builder_clear(&sizes);
    call->unsent("the request could not be written");
    return;
  }
  g_autoptr(GUnixFDList) fds = g_unix_fd_list_new_from_array(&fd, 1);  // takes the descriptor
  GVariant* params = g_variant_new("(ssat)", request->command, request->headers, &sizes);
  webkit_web_page_send_message_to_view(request->page, webkit_user_message_new_with_fd_list(kMessage, params, fds),
                                       nullptr, on_reply, call.release());
}

JSCValue* bulk_call(GPtrArray* args, gpointer page) {
  JSCContext* context = jsc_context_get_current();
  if (args->len != 3 || !jsc_value_is_string(JSC_VALUE(g_ptr_array_index(args, 0))) ||
      !jsc_value_is_string(JSC_VALUE(g_ptr_array_index(args, 1)))) {
    jsc_context_throw(context, "expected a command, its headers and its body");
    return jsc_value_new_undefined(context);
  }
  g_autofree char* command = jsc_value_to_string(JSC_VALUE(g_ptr_array_index(args, 0)));
  g_autofree char* headers = jsc_value_to_string(JSC_VALUE(g_ptr_array_index(args, 1)));
  Request request{static_cast<WebKitWebPage*>(page), command, headers, JSC_VALUE(g_ptr_array_index(args, 2))};
  return jsc_value_new_promise(context, send, &request);  // runs send before it returns
}

// Our own pages' top frame only; the property can be neither replaced nor removed by a script.
void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  if (!webkit_frame_is_main_frame(frame)) return;
  const char* uri = webkit_frame_get_uri(frame);
  if (!uri || std::strncmp(uri, kOrigin, std::strlen(kOrigin)) != 0) return;
  g_autoptr(JSCContext) context = webkit_frame_get_js_context_for_script_world(frame, world);
  g_autoptr(JSCValue) function =
      jsc_value_new_function_variadic(context, kFunction, G_CALLBACK(bulk_call), page, nullptr, JSC_TYPE_VALUE);
  g_autoptr(JSCValue) global = jsc_context_get_global_object(context);
  jsc_value_object_define_property_data(global, kFunction, static_cast<JSCValuePropertyFlags>(0), function);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension*) {
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_object_cleared),
                   nullptr);
}
