// Our small application framework: a builder that takes services in order and a setup step,
// the ready and exit events, window creation from the configuration, and restart.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "context/config.hpp"
#include "framework/command.hpp"
#include "framework/dispatcher.hpp"
#include "framework/environment.hpp"
#include "framework/resources.hpp"
#include "framework/worker_pool.hpp"

namespace qm {

class App;

// Failures of start-up and of the run; the host turns them into exit status 101.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The window system and desktop of one platform.
class Platform : public Desktop {
 public:
  // Per-user folders for an application identifier.
  virtual Folders folders(const std::string& identifier) = 0;
  // Runs the event loop on the calling (main) thread until no window is left. Once the loop is
  // ready it calls app.ready(), which creates the configured windows through create_window().
  virtual void run(App& app) = 0;
  // Creates one window with its web view, the page-start scripts and the asset protocol.
  virtual void create_window(App& app, const WindowConfig& config) = 0;
};

class App {
 public:
  App(Context& context, Environment& environment, std::vector<std::unique_ptr<Service>>& services,
      std::function<void(App&)>& setup, Platform& platform, WorkerPool& workers, WorkerPool& network);

  Context& context() { return context_; }
  Environment& environment() { return environment_; }
  Dispatcher& dispatcher() { return dispatcher_; }
  Platform& platform() { return platform_; }

  // Everything injected into a page before its own scripts: the bridge, then each service's script.
  // `transport` is a JSON object merged into the bridge's settings (endpoint, message handler...).
  std::string page_start_scripts(const std::string& window_label, const json& transport) const;

  // Ready event: create the windows marked for creation, then run the setup step.
  void ready();
  // Exit event: every service in registration order, on the calling (main) thread.
  void exit_event();

  bool restart_requested() const { return restart_; }
  void set_restart_requested() { restart_ = true; }
  int exit_code() const { return exit_code_; }
  void set_exit_code(int code) { exit_code_ = code; }

 private:
  Context& context_;
  Environment& environment_;
  std::vector<std::unique_ptr<Service>>& services_;
  std::function<void(App&)>& setup_;
  Platform& platform_;
  Dispatcher dispatcher_;
  bool restart_ = false;
  bool exited_ = false;
  int exit_code_ = 0;
};

class AppBuilder {
 public:
  explicit AppBuilder(Platform& platform);
  AppBuilder& plugin(std::unique_ptr<Service> service);
  AppBuilder& setup(std::function<void(App&)> hook);
  // The environment the services are built against; filled in completely when run() starts.
  Environment& environment() { return *environment_; }

  // Runs the application with the Context until the loop ends; returns the exit status.
  // Throws StartupError when the window cannot be created or the setup step fails.
  int run(Context context);

 private:
  Platform& platform_;
  std::unique_ptr<Environment> environment_;
  std::vector<std::unique_ptr<Service>> services_;
  std::function<void(App&)> setup_;
  ResourceTable resources_;
};

}  // namespace qm
