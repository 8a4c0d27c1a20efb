// quillmere-windowtest: the real window (same start-up, services, pages and close handling as
// the product) opened on a chosen page, with scripts run in the page as it loads.
// A test tool, never shipped.
//   quillmere-windowtest [--url <page, e.g. novelas/editor.html?id=1>] [--eval <file.js>]...
//                        [--update-feed URL --update-pubkey KEY]
// The n-th --eval script runs after the n-th page load; each is the body of an async function
// and its result is printed as "eval: <json>".
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "startup.hpp"

int main(int argc, char** argv) {
  std::string url;
  std::vector<std::string> scripts;
  std::optional<qm::UpdaterConfig> updater;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--url") {
      url = argv[i + 1];
    } else if (option == "--eval") {
      std::ifstream in(argv[i + 1]);
      std::stringstream text;
      text << in.rdbuf();
      scripts.push_back(text.str());
    } else if (option == "--update-feed") {
      if (!updater) updater = qm::default_app_config().updater;
      updater->endpoints = {argv[i + 1]};
    } else if (option == "--update-pubkey") {
      if (!updater) updater = qm::default_app_config().updater;
      updater->pubkey = argv[i + 1];
    } else {
      std::fprintf(
          stderr, "usage: quillmere-windowtest [--url PAGE] [--eval FILE] [--update-feed URL] [--update-pubkey KEY]\n");
      return 2;
    }
  }
  return qm::run_application(
      [&](qm::Context& context, qm::GtkPlatform& platform) {
        if (!url.empty()) context.config.windows[0].url = url;
        if (scripts.empty()) return;
        platform.page_loaded = [scripts, loads = size_t{0}](const std::string&, WebKitWebView* view) mutable {
          if (loads >= scripts.size()) return;
          const std::string& script = scripts[loads++];
          webkit_web_view_call_async_javascript_function(
              view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
              [](GObject* source, GAsyncResult* result, gpointer) {
                g_autoptr(GError) error = nullptr;
                g_autoptr(JSCValue) value =
                    webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
                if (error) {
                  std::printf("eval error: %s\n", error->message);
                } else {
                  g_autofree char* text = jsc_value_to_json(value, 0);
                  std::printf("eval: %s\n", text ? text : "undefined");
                }
                std::fflush(stdout);
              },
              nullptr);
        };
      },
      updater);
}
