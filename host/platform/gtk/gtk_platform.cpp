#include "platform/gtk/gtk_platform.hpp"

#include <glib-unix.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "context/page_theme.hpp"
#include "platform/bridge_transport.hpp"
#include "platform/gtk/gtk_dialogs.hpp"
#include "platform/gtk/gtk_downloads.hpp"
#include "platform/gtk/gtk_requests.hpp"
#include "platform/xdg_folders.hpp"
#include "services/shell/addresses.hpp"

namespace qm {

struct GtkCallbacks {
  static gboolean on_ready(gpointer data) {
    auto* self = static_cast<GtkPlatform*>(data);
    try {
      self->app_->ready();
    } catch (const std::exception& e) {
      self->startup_error_ = e.what();
      gtk_main_quit();
    }
    return G_SOURCE_REMOVE;
  }

  // No exception from a request ever reaches the event loop.
  static void on_scheme(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<GtkPlatform*>(data);
    try {
      WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
      handle_scheme_request(*self->app_, *self, request, self->label_of(view));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quillmere: a page request failed: %s\n", e.what());
      g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the request failed");
      webkit_uri_scheme_request_finish_error(request, error);
    }
  }

  // A command from the web process's bridge extension.
  static gboolean on_user_message(WebKitWebView* view, WebKitUserMessage* message, gpointer data) {
    auto* window = static_cast<GtkPlatform::Window*>(data);
    try {
      return handle_bridge_call(*window->platform->app_, *window->platform, view, window->label, message);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quillmere: a bridge call was dropped: %s\n", e.what());
      return FALSE;
    }
  }

  static void on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* window = static_cast<GtkPlatform::Window*>(data);
    try {
      JSCValue* value = webkit_javascript_result_get_js_value(result);
      if (!jsc_value_is_string(value)) {
        std::fprintf(stderr, "quillmere: a script-channel message was dropped: it is not a text\n");
        return;
      }
      g_autofree char* text = jsc_value_to_string(value);
      handle_script_message(*window->platform->app_, *window->platform, window->view, window->label, text);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quillmere: a script-channel message was dropped: %s\n", e.what());
    }
  }

  // Keeps the window on our own pages: other addresses go to the desktop or nowhere.
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
    auto* self = static_cast<GtkPlatform*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* action_decision = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(action_decision);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    std::string uri = webkit_uri_request_get_uri(request);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_own_address(uri)) {
      webkit_policy_decision_use(decision);
      return TRUE;
    }
    // Files the page made itself (exports, backups) are handed over as downloads.
    if (uri.rfind(std::string("blob:") + GtkPlatform::kOrigin + "/", 0) == 0 || uri.rfind("data:", 0) == 0) {
      webkit_policy_decision_download(decision);
      return TRUE;
    }
    if (is_external_address(uri)) self->open_external(uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto* self = static_cast<GtkPlatform*>(data);
    std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (is_external_address(uri)) self->open_external(uri);
    return nullptr;  // never a second window
  }

  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    auto* window = static_cast<GtkPlatform::Window*>(data);
    window->fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    return FALSE;
  }

  // Visible with G_MESSAGES_DEBUG=quillmere (the start-up benchmark reads it).
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    g_log("quillmere", G_LOG_LEVEL_DEBUG, "load finished: %s", webkit_web_view_get_uri(view));
    auto* self = static_cast<GtkPlatform*>(data);
    if (self->page_loaded) self->page_loaded(self->label_of(view), view);
  }

  // A close request gives the page a short, bounded time to store what is still pending
  // (the autosave of the chapter being written), then the window goes. Keys typed just before
  // the close may still be on their way to the page (a loaded machine hands them over late):
  // then the page gets longer, to take each of them in first.
  struct CloseGuard {
    GtkWidget* widget;
    guint timeout = 0;
  };
  static constexpr guint kCloseGraceMs = 2000;
  static constexpr guint kCloseGraceAfterTypingMs = 6000;
  static constexpr gint64 kRecentTypingUs = 2'000'000;

  static guint close_grace_ms(const GtkPlatform::Window* window) {
    const bool typing = window->keys_handed > 0 && g_get_monotonic_time() - window->last_key_at < kRecentTypingUs;
    return typing ? kCloseGraceAfterTypingMs : kCloseGraceMs;
  }

  // The flush script's arguments: how many keys the page should have seen, and its time.
  static GVariant* flush_arguments(const GtkPlatform::Window* window, guint grace_ms) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&builder, "{sv}", "expected", g_variant_new_uint32(window->keys_handed));
    // Room for the last flush and the answer before the window goes.
    g_variant_builder_add(&builder, "{sv}", "limit", g_variant_new_uint32(grace_ms - 400));
    return g_variant_builder_end(&builder);
  }

  static void close_now(CloseGuard* g) {
    if (!g->widget) return;
    GtkWidget* w = g->widget;
    g_object_remove_weak_pointer(G_OBJECT(w), reinterpret_cast<gpointer*>(&g->widget));
    g->widget = nullptr;
    gtk_widget_destroy(w);
  }

  static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* window = static_cast<GtkPlatform::Window*>(data);
    if (window->keys_handed > 0 && event->time == window->last_key_time &&
        event->hardware_keycode == window->last_key_code)
      return FALSE;  // the same press, back from the page unhandled
    ++window->keys_handed;
    window->last_key_time = event->time;
    window->last_key_code = event->hardware_keycode;
    window->last_key_at = g_get_monotonic_time();
    return FALSE;
  }

  static void on_page_committed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event == WEBKIT_LOAD_COMMITTED) static_cast<GtkPlatform::Window*>(data)->keys_handed = 0;
  }

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    begin_close(static_cast<GtkPlatform::Window*>(data));
    return TRUE;
  }

  // Logout, shutdown or a terminal closing (SIGTERM, SIGHUP, SIGINT) ends the app the way a close
  // request does: each window gives its page the same bounded time to store what is pending.
  // Keystrokes already queued by the window system are handled first (low priority).
  static gboolean on_stop_signal(gpointer data) {
    g_idle_add_full(G_PRIORITY_LOW, close_all_gently, data, nullptr);
    return G_SOURCE_CONTINUE;
  }

  static gboolean close_all_gently(gpointer data) {
    auto* self = static_cast<GtkPlatform*>(data);
    if (self->windows_.empty()) {
      gtk_main_quit();
      return G_SOURCE_REMOVE;
    }
    std::vector<GtkPlatform::Window*> open;
    open.reserve(self->windows_.size());
    for (auto& [label, window] : self->windows_) open.push_back(window.get());
    for (auto* window : open) begin_close(window);
    return G_SOURCE_REMOVE;
  }

  // The page's flush, once every key the toolkit handed over has reached the page and keystrokes
  // have stopped arriving for a moment (at most about a second, or `limit` while keys are still
  // on their way): what the web view still had queued when the close came reaches the editor
  // first. Keys the web view hands over while a flush runs were not in it: the page flushes
  // again, as long as that can start within its time. `expected` and `limit` are the arguments.
  static constexpr const char* kFlushScript =
      "const first = performance.now();"
      "let last = first;"
      "const seen = () => { last = performance.now(); };"
      "const taken = () => (typeof window.__quillmereKeysSeen === 'function' ? window.__quillmereKeysSeen() : "
      "expected);"
      "const behind = () => taken() < expected && performance.now() - first < limit;"
      "const pause = () => new Promise((resolve) => setTimeout(resolve, 25));"
      "for (const type of ['keydown', 'input']) window.addEventListener(type, seen, true);"
      "while (behind() || (performance.now() - last < 250 && performance.now() - first < 1200)) await pause();"
      "let flushed;"
      "do {"
      "  flushed = performance.now();"
      "  if (typeof window.__quillmereFlush === 'function') await window.__quillmereFlush();"
      "  await pause();"
      "} while ((last >= flushed || behind()) && performance.now() - first < Math.max(1600, limit));"
      "for (const type of ['keydown', 'input']) window.removeEventListener(type, seen, true);"
      "return true;";

  // Counts the real key presses the page has taken in, for the flush above (before any of the
  // page's own listeners, which cannot stop it).
  static constexpr const char* kKeyCountScript =
      "(() => {"
      "  let seen = 0;"
      "  window.addEventListener('keydown', (event) => { if (event.isTrusted) seen += 1; }, true);"
      "  Object.defineProperty(window, '__quillmereKeysSeen', { value: () => seen });"
      "})();";

  static void begin_close(GtkPlatform::Window* window) {
    if (window->closing) return;  // already waiting for the page
    window->closing = true;
    // The guard belongs to the page's answer, which always comes (with an error once the view
    // is gone); the time limit closes the window even when the page does not answer.
    auto* guard = std::make_unique<CloseGuard>(CloseGuard{window->widget}).release();
    g_object_add_weak_pointer(G_OBJECT(guard->widget), reinterpret_cast<gpointer*>(&guard->widget));
    const guint grace_ms = close_grace_ms(window);
    guard->timeout = g_timeout_add(
        grace_ms,
        [](gpointer d) -> gboolean {
          auto* g = static_cast<CloseGuard*>(d);
          g->timeout = 0;
          close_now(g);
          return G_SOURCE_REMOVE;
        },
        guard);
    webkit_web_view_call_async_javascript_function(
        window->view, kFlushScript, -1, flush_arguments(window, grace_ms), nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer d) {
          std::unique_ptr<CloseGuard> g(static_cast<CloseGuard*>(d));
          g_autoptr(GError) error = nullptr;
          g_autoptr(JSCValue) value =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
          if (!value && error)
            g_log("quillmere", G_LOG_LEVEL_DEBUG, "close: the page's pending saves failed: %s", error->message);
          if (g->timeout) g_source_remove(g->timeout);
          close_now(g.get());
        },
        guard);
  }

  static void on_destroy(GtkWidget*, gpointer data) {
    auto* window = static_cast<GtkPlatform::Window*>(data);
    GtkPlatform* self = window->platform;
    self->windows_.erase(window->label);  // deletes window
    if (self->windows_.empty()) gtk_main_quit();
  }
};

namespace {

// Until the page draws its first frame, the window and the web view show the colour the page will
// start with (the stored theme's background), never the toolkit's light grey or a white view.
void paint_background(GtkWidget* widget, WebKitWebView* view, const std::string& colour) {
  GdkRGBA rgba;
  if (colour.empty() || !gdk_rgba_parse(&rgba, colour.c_str())) return;
  rgba.alpha = 1.0;
  webkit_web_view_set_background_color(view, &rgba);
  g_autoptr(GtkCssProvider) css = gtk_css_provider_new();
  g_autofree char* text = gdk_rgba_to_string(&rgba);
  std::string rule = std::string("window { background-color: ") + text + "; }";
  if (!gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr)) return;
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

WebKitWebView* GtkPlatform::view_of(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second->view;
}

std::string GtkPlatform::label_of(WebKitWebView* view) const {
  for (const auto& [label, window] : windows_)
    if (window->view == view) return label;
  return {};
}

Folders GtkPlatform::folders(const std::string& identifier) {
  folders_ = xdg_folders(identifier);
  return folders_;
}

WebKitWebContext* GtkPlatform::web_context() {
  if (context_) return context_;
  g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new(
      "base-data-directory", folders_.app_local.c_str(), "base-cache-directory", folders_.app_cache.c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  webkit_web_context_register_uri_scheme(context_, kScheme, GtkCallbacks::on_scheme, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
  connect_downloads(context_, folders_.downloads);
  // The bridge's road for large bodies and replies, loaded into the web process from beside the
  // executable; without it the pages use the command endpoint alone.
  std::string why;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (auto folder = error ? std::nullopt : bridge_extension_folder(executable, why))
    webkit_web_context_set_web_extensions_directory(context_, folder->c_str());
  else
    g_log("quillmere", G_LOG_LEVEL_DEBUG, "the bridge extension is not used: %s", why.c_str());
  return context_;
}

void GtkPlatform::start_spell_checking(const std::vector<std::string>& languages) {
  if (languages.empty() || languages == spelling_languages_) return;
  const bool scheduled = !spelling_languages_.empty() && !spelling_applied_;
  spelling_languages_ = languages;
  spelling_applied_ = false;
  if (scheduled) return;
  // The dictionaries load on this thread for a while: the page's requests waiting now go first.
  g_idle_add_full(
      G_PRIORITY_LOW,
      [](gpointer data) -> gboolean {
        auto* self = static_cast<GtkPlatform*>(data);
        std::vector<const gchar*> names;
        std::string shown;
        for (const std::string& language : self->spelling_languages_) {
          names.push_back(language.c_str());
          shown += " " + language;
        }
        names.push_back(nullptr);
        webkit_web_context_set_spell_checking_enabled(self->web_context(), TRUE);
        webkit_web_context_set_spell_checking_languages(self->web_context(), names.data());
        self->spelling_applied_ = true;
        g_log("quillmere", G_LOG_LEVEL_DEBUG, "spell checking:%s", shown.c_str());
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

void GtkPlatform::run(App& app) {
  app_ = &app;
  if (!gtk_init_check(nullptr, nullptr)) throw StartupError("Failed to setup app: no display could be opened");
  // Every colour theme of the pages is dark: what the toolkit draws for the web view (the open
  // list of a select box, tooltips, the page's alert and confirmation boxes) is dark as well.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  g_idle_add(GtkCallbacks::on_ready, this);
  guint signal_sources[3];
  int signals[] = {SIGTERM, SIGHUP, SIGINT};
  for (size_t i = 0; i < 3; ++i) signal_sources[i] = g_unix_signal_add(signals[i], GtkCallbacks::on_stop_signal, this);
  gtk_main();
  for (guint source : signal_sources) g_source_remove(source);
  if (!startup_error_.empty()) throw StartupError(startup_error_);
}

void GtkPlatform::create_window(App& app, const WindowConfig& config) {
  auto window = std::make_unique<Window>();
  window->label = config.label;
  window->platform = this;
  window->widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window->widget), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window->widget), config.width, config.height);
  gtk_window_set_resizable(GTK_WINDOW(window->widget), config.resizable);
  const WindowIcon& icon = app.context().default_icon;
  if (icon.rgba.size() == static_cast<size_t>(icon.width) * icon.height * 4) {
    g_autoptr(GdkPixbuf) pixbuf = gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                                           icon.height, icon.width * 4, nullptr, nullptr);
    gtk_window_set_icon(GTK_WINDOW(window->widget), pixbuf);
  }

  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  // The window's downloads report back how they went (gtk_downloads.cpp).
  json transport = {
      {"endpoint", std::string(kOrigin) + kCommandPath}, {"messageHandler", "quillmere"}, {"downloadReports", true}};
  std::string scripts = app.page_start_scripts(config.label, transport);
  g_autoptr(WebKitUserScript) script =
      webkit_user_script_new(scripts.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  g_autoptr(WebKitUserScript) key_count =
      webkit_user_script_new(GtkCallbacks::kKeyCountScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, key_count);
  webkit_user_content_manager_register_script_message_handler(content, "quillmere");
  g_signal_connect(content, "script-message-received::quillmere", G_CALLBACK(GtkCallbacks::on_message), window.get());

  window->view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context(), "user-content-manager", content, nullptr));
  if (!window->view) throw std::runtime_error("the web view could not be created");
  g_signal_connect(window->view, "decide-policy", G_CALLBACK(GtkCallbacks::on_decide_policy), this);
  g_signal_connect(window->view, "user-message-received", G_CALLBACK(GtkCallbacks::on_user_message), window.get());
  g_signal_connect(window->view, "create", G_CALLBACK(GtkCallbacks::on_create), this);
  g_signal_connect(window->view, "load-changed", G_CALLBACK(GtkCallbacks::on_load_changed), this);
  g_signal_connect(window->view, "load-changed", G_CALLBACK(GtkCallbacks::on_page_committed), window.get());
  g_signal_connect(window->view, "key-press-event", G_CALLBACK(GtkCallbacks::on_key_press), window.get());
  connect_script_dialogs(window->view, GTK_WINDOW(window->widget), app.context().config.product_name);
  g_signal_connect(window->widget, "window-state-event", G_CALLBACK(GtkCallbacks::on_window_state), window.get());
  g_signal_connect(window->widget, "delete-event", G_CALLBACK(GtkCallbacks::on_delete), window.get());
  g_signal_connect(window->widget, "destroy", G_CALLBACK(GtkCallbacks::on_destroy), window.get());
  gtk_container_add(GTK_CONTAINER(window->widget), GTK_WIDGET(window->view));
  const AssetTable& assets = *app.context().assets;
  if (auto colours = page_colours(assets, stored_theme_id(folders_.app_data / kPagesDatabase)))
    paint_background(window->widget, window->view, colours->background());

  std::string url = std::string(kOrigin) + "/" + config.url;
  webkit_web_view_load_uri(window->view, url.c_str());
  gtk_widget_show_all(window->widget);
  if (config.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window->widget));
  windows_[config.label] = std::move(window);
}

bool GtkPlatform::open_external(const std::string& url) {
  g_autoptr(GError) error = nullptr;
  gboolean ok = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
  if (error) std::fprintf(stderr, "quillmere: could not open an address in the default handler: %s\n", error->message);
  return ok;
}

void GtkPlatform::set_fullscreen(const std::string& label, bool on) {
  auto it = windows_.find(label);
  if (it == windows_.end()) throw CommandError("window not found");
  if (on)
    gtk_window_fullscreen(GTK_WINDOW(it->second->widget));
  else
    gtk_window_unfullscreen(GTK_WINDOW(it->second->widget));
  it->second->fullscreen = on;
}

bool GtkPlatform::is_fullscreen(const std::string& label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) throw CommandError("window not found");
  return it->second->fullscreen;
}

void GtkPlatform::close_all_windows() {
  std::vector<GtkWidget*> widgets;
  for (auto& [label, window] : windows_) widgets.push_back(window->widget);
  for (GtkWidget* w : widgets) gtk_widget_destroy(w);
}

void GtkPlatform::request_restart() {
  app_->set_restart_requested();
  g_idle_add(
      [](gpointer data) -> gboolean {
        static_cast<GtkPlatform*>(data)->close_all_windows();
        return G_SOURCE_REMOVE;
      },
      this);
}

void GtkPlatform::request_exit(int code) {
  app_->set_exit_code(code);
  g_idle_add(
      [](gpointer data) -> gboolean {
        static_cast<GtkPlatform*>(data)->close_all_windows();
        return G_SOURCE_REMOVE;
      },
      this);
}

// The pages' answers to a flush before the process ends: how many are still awaited.
struct FlushWait {
  std::mutex mutex;
  std::condition_variable done;
  int pending = 1;  // the main-thread step that starts the flushes

  void finish_one() {
    std::lock_guard lock(mutex);
    if (--pending == 0) done.notify_all();
  }
};

void GtkPlatform::release_windows() {
  // Called from a worker just before the process ends without the exit event (an update
  // install): each page gets the same bounded time as a window close to store what is still
  // pending, then the windows are hidden. The worker waits; the main thread keeps serving the
  // page's saves meanwhile.
  auto wait = std::make_shared<FlushWait>();
  struct Start {
    GtkPlatform* self;
    std::shared_ptr<FlushWait> wait;
  };
  g_idle_add(
      [](gpointer data) -> gboolean {
        std::unique_ptr<Start> start(static_cast<Start*>(data));
        for (auto& [label, window] : start->self->windows_) {
          {
            std::lock_guard lock(start->wait->mutex);
            ++start->wait->pending;
          }
          webkit_web_view_call_async_javascript_function(
              window->view, GtkCallbacks::kFlushScript, -1,
              GtkCallbacks::flush_arguments(window.get(), GtkCallbacks::kCloseGraceMs), nullptr, nullptr, nullptr,
              [](GObject* source, GAsyncResult* result, gpointer d) {
                std::unique_ptr<std::shared_ptr<FlushWait>> held(static_cast<std::shared_ptr<FlushWait>*>(d));
                g_autoptr(GError) error = nullptr;
                g_autoptr(JSCValue) value =
                    webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
                if (!value && error)
                  g_log("quillmere", G_LOG_LEVEL_DEBUG, "update: the page's pending saves failed: %s", error->message);
                (*held)->finish_one();
              },
              new std::shared_ptr<FlushWait>(start->wait));
        }
        start->wait->finish_one();
        return G_SOURCE_REMOVE;
      },
      new Start{this, wait});
  if (!g_main_context_is_owner(g_main_context_default())) {
    std::unique_lock lock(wait->mutex);
    wait->done.wait_for(lock, std::chrono::milliseconds(GtkCallbacks::kCloseGraceMs),
                        [&] { return wait->pending == 0; });
  }
  g_idle_add(
      [](gpointer data) -> gboolean {
        for (auto& [label, window] : static_cast<GtkPlatform*>(data)->windows_) gtk_widget_hide(window->widget);
        return G_SOURCE_REMOVE;
      },
      this);
}

}  // namespace qm
