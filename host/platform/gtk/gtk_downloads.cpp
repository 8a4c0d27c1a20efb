#include "platform/gtk/gtk_downloads.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/download_names.hpp"

namespace qm {

namespace {

using json = nlohmann::json;

struct DownloadsFolder {
  std::filesystem::path path;
};

// What one download went through, kept on the download object until it is released.
struct DownloadState {
  const DownloadsFolder* folder = nullptr;
  std::string failure;
};

DownloadState* state_of(WebKitDownload* download) {
  return static_cast<DownloadState*>(g_object_get_data(G_OBJECT(download), "quillmere-download"));
}

std::string source_of(WebKitDownload* download) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  return uri ? uri : "";
}

std::string destination_path(WebKitDownload* download) {
  const char* uri = webkit_download_get_destination(download);
  if (!uri) return "";
  g_autofree gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
  return path ? path : uri;
}

// Tells the page that handed the file over how its download went: the bridge resolves or rejects
// the page's save call waiting for that address.
void report(WebKitDownload* download, const char* outcome) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  const DownloadState* state = state_of(download);
  if (!view || !state) return;
  json message = {{"url", source_of(download)},
                  {"outcome", outcome},
                  {"folder", state->folder->path.string()},
                  {"path", destination_path(download)}};
  if (!state->failure.empty()) message["error"] = state->failure;
  std::string script = "window.__QUILLMERE__&&window.__QUILLMERE__.__download&&window.__QUILLMERE__.__download(" +
                       message.dump(-1, ' ', false, json::error_handler_t::replace) + ")";
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  DownloadState* state = state_of(download);
  const std::filesystem::path& folder = state->folder->path;
  // A missing folder is made; one that cannot be made (a file in its place) fails the download below.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  auto target = unique_download_path(folder, safe_download_name(suggested ? suggested : ""));
  webkit_download_set_allow_overwrite(download, FALSE);
  g_autofree gchar* uri = g_filename_to_uri(target.c_str(), nullptr, nullptr);
  if (uri) webkit_download_set_destination(download, uri);
  report(download, "started");
  return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer) {
  std::string destination = destination_path(download);
  std::string reason = error ? error->message : "unknown error";
  std::fprintf(stderr, "quillmere: a download failed (%s): %s\n",
               destination.empty() ? "no destination" : destination.c_str(), reason.c_str());
  if (DownloadState* state = state_of(download)) state->failure = reason;
}

// Emitted after "failed" too; the state tells the two apart.
void on_finished(WebKitDownload* download, gpointer) {
  const DownloadState* state = state_of(download);
  report(download, state && !state->failure.empty() ? "failed" : "finished");
}

void on_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  auto state = std::make_unique<DownloadState>();
  state->folder = static_cast<const DownloadsFolder*>(data);
  g_object_set_data_full(G_OBJECT(download), "quillmere-download", state.release(),
                         [](gpointer p) { std::unique_ptr<DownloadState>(static_cast<DownloadState*>(p)); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(on_finished), nullptr);
}

}  // namespace

void connect_downloads(WebKitWebContext* context, const std::filesystem::path& downloads) {
  // The folder belongs to the signal handler, which lives as long as the web context.
  g_signal_connect_data(
      context, "download-started", G_CALLBACK(on_started),
      std::make_unique<DownloadsFolder>(DownloadsFolder{downloads}).release(),
      [](gpointer data, GClosure*) { std::unique_ptr<DownloadsFolder>(static_cast<DownloadsFolder*>(data)); },
      GConnectFlags(0));
}

}  // namespace qm
