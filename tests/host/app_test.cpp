/*
 * Runs the application builder against a fake platform and recording services, to pin the order of
 * startup and exit and the errors that startup failures become. The builder hands control to the
 * platform's run, which reports the app ready; the app then calls back into the platform for its
 * window and runs the setup hook. Fakes and hook append to one shared event list, so a whole run
 * is compared as a single sequence.
 */
#include <gtest/gtest.h>

#include "framework/app.hpp"

namespace qm {
namespace {

// Shared by the tests of this file and not emptied between them; a test that compares it must
// clear it first.
std::vector<std::string> events;

// Offers no commands: it contributes a page script, empty by default, and records its exit under
// its name.
class RecordingService : public Service {
 public:
  explicit RecordingService(std::string name, std::string script = {}) : name_(std::move(name)), script_(script) {}
  std::string name() const override { return name_; }
  std::vector<CommandSpec> commands() override { return {}; }
  std::string page_start_script() const override { return script_; }
  void on_exit() override { events.push_back("exit " + name_); }

 private:
  std::string name_, script_;
};

class FakePlatform : public Platform {
 public:
  // Makes create_window throw before it records anything.
  bool fail_window = false;
  // The scripts built for the latest window, kept so that a test can search them after the run.
  std::string scripts;
  Folders folders(const std::string& identifier) override {
    Folders f;
    f.app_data = "/tmp/" + identifier;
    return f;
  }
  // There is no real loop: run returns as soon as ready does. An exception leaving ready would
  // skip the second event.
  void run(App& app) override {
    events.push_back("loop");
    app.ready();
    events.push_back("loop ends");
  }
  void create_window(App& app, const WindowConfig& config) override {
    if (fail_window) throw std::runtime_error("no web view runtime");
    events.push_back("window " + config.label + " " + config.title + " " + std::to_string(config.width) + "x" +
                     std::to_string(config.height) + " " + config.url);
    // The endpoint passed here must turn up in the bridge's settings next to the window's label;
    // the first test looks for both.
    scripts = app.page_start_scripts(config.label, {{"endpoint", "/x/"}});
  }
  bool open_external(const std::string&) override { return true; }
  void set_fullscreen(const std::string&, bool) override {}
  bool is_fullscreen(const std::string&) override { return false; }
  void start_spell_checking(const std::vector<std::string>&) override {}
  void request_restart() override {}
  void request_exit(int) override {}
  void release_windows() override {}
};

Context test_context() {
  Context c;
  c.config = default_app_config();
  c.permissions = PermissionSet::main_window();
  return c;
}

TEST(App, ReadyCreatesMainThenSetupAndExitReachesServicesInOrder) {
  events.clear();
  FakePlatform platform;
  AppBuilder builder(platform);
  // Registration order is also the expected exit order, first in and first out. Only shell has a
  // script, which marks where the services' scripts begin.
  for (const char* name : {"shell", "process", "updater", "sql", "fs"})
    builder.plugin(std::make_unique<RecordingService>(name, std::string(name) == "shell" ? "/*links*/" : ""));
  builder.setup([](App&) { events.push_back("setup"); });
  EXPECT_EQ(builder.run(test_context()), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"loop", "window main Quillmere 800x600 index.html", "setup", "loop ends",
                                              "exit shell", "exit process", "exit updater", "exit sql", "exit fs"}));
  // The bridge comes first, with its settings filled in, then each service's script.
  EXPECT_EQ(platform.scripts.find("__QM_BRIDGE_SETTINGS__"), std::string::npos);
  EXPECT_NE(platform.scripts.find("\"label\":\"main\""), std::string::npos);
  EXPECT_NE(platform.scripts.find("\"endpoint\":\"/x/\""), std::string::npos);
  EXPECT_LT(platform.scripts.find("__QUILLMERE__"), platform.scripts.find("/*links*/"));
}

// A failing hook gets two prefixes, one for setup and one for the hook itself. A failing window
// gets only the first, because it never went through the hook.
TEST(App, SetupAndWindowFailuresAreStartupErrors) {
  {
    FakePlatform platform;
    AppBuilder builder(platform);
    builder.setup([](App&) { throw std::runtime_error("boom"); });
    try {
      builder.run(test_context());
      // FAIL returns from the test at once, so a run that does not throw cannot pass unnoticed.
      FAIL() << "no error";
    } catch (const StartupError& e) {
      EXPECT_STREQ(e.what(), "Failed to setup app: error encountered during setup hook: boom");
    }
  }
  {
    FakePlatform platform;
    platform.fail_window = true;
    AppBuilder builder(platform);
    try {
      builder.run(test_context());
      FAIL() << "no error";
    } catch (const StartupError& e) {
      EXPECT_STREQ(e.what(), "Failed to setup app: no web view runtime");
    }
  }
}

}  // namespace
}  // namespace qm
