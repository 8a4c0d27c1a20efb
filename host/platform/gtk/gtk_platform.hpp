// The Linux desktop: GTK 3 windows with WebKitGTK web views.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/app.hpp"

namespace qm {

class GtkPlatform : public Platform {
 public:
  // The private origin of our pages and the path of the command endpoint under it.
  static constexpr const char* kScheme = "quillmere";
  static constexpr const char* kOrigin = "quillmere://localhost";
  static constexpr const char* kCommandPath = "/__ipc/";

  Folders folders(const std::string& identifier) override;
  void run(App& app) override;
  void create_window(App& app, const WindowConfig& config) override;

  bool open_external(const std::string& url) override;
  void set_fullscreen(const std::string& label, bool on) override;
  bool is_fullscreen(const std::string& label) override;
  void start_spell_checking(const std::vector<std::string>& languages) override;
  void request_restart() override;
  void request_exit(int code) override;
  void release_windows() override;

  // The web view of a window, or null once the window is gone (main thread only).
  WebKitWebView* view_of(const std::string& label) const;

  // Called after a page of a window has finished loading (used by the window test tool).
  std::function<void(const std::string& label, WebKitWebView* view)> page_loaded;

  struct Window {
    std::string label;
    GtkWidget* widget = nullptr;
    WebKitWebView* view = nullptr;
    bool fullscreen = false;
    bool closing = false;
    GtkPlatform* platform = nullptr;
    // Key presses the toolkit handed to the web view since its page loaded, and the last one
    // (a key the page leaves unhandled comes back through the toolkit once more).
    unsigned keys_handed = 0;
    guint32 last_key_time = 0;
    guint16 last_key_code = 0;
    gint64 last_key_at = 0;  // monotonic, microseconds
  };

 private:
  WebKitWebContext* web_context();
  void close_all_windows();
  std::string label_of(WebKitWebView* view) const;

  App* app_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  std::map<std::string, std::unique_ptr<Window>> windows_;
  std::string startup_error_;
  std::vector<std::string> spelling_languages_;  // the dictionaries asked for, none before
  bool spelling_applied_ = false;
  Folders folders_;
  friend struct GtkCallbacks;
};

}  // namespace qm
