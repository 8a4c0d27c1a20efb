#include "platform/gtk/gtk_downloads.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/download_names.hpp"

namespace qm {

namespace {

struct DownloadsFolder {
  std::filesystem::path path;
};

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
  auto* folder = static_cast<DownloadsFolder*>(data);
  std::error_code ec;
  std::filesystem::create_directories(folder->path, ec);
  auto target = unique_download_path(folder->path, safe_download_name(suggested ? suggested : ""));
  webkit_download_set_allow_overwrite(download, FALSE);
  g_autofree gchar* uri = g_filename_to_uri(target.c_str(), nullptr, nullptr);
  if (uri) webkit_download_set_destination(download, uri);
  return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer) {
  const char* destination = webkit_download_get_destination(download);
  std::fprintf(stderr, "quillmere: a download failed (%s): %s\n", destination ? destination : "no destination",
               error ? error->message : "unknown error");
}

void on_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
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
