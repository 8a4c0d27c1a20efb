/*
 * Assembles the application and takes it from start to exit. The builder collects services and a
 * setup hook; run() then creates the worker pools and the App and hands control to the platform's
 * event loop. The loop calls back into ready() for windows and setup, and exit hooks and resource
 * clean-up follow once it returns. The App only borrows the builder's services, hook and
 * environment, so the builder must outlive it.
 */
#include "framework/app.hpp"

#include "framework/page_scripts.hpp"
#include "platform/process.hpp"

namespace qm {

App::App(Context& context, Environment& environment, std::vector<std::unique_ptr<Service>>& services,
         std::function<void(App&)>& setup, Platform& platform, WorkerPool& workers, WorkerPool& network)
    : context_(context),
      environment_(environment),
      services_(services),
      setup_(setup),
      platform_(platform),
      dispatcher_(context.permissions, Dispatcher::random_key(), workers, &network) {
  // Services are registered once, here; one added to the list later would have its script injected
  // but no commands known to the dispatcher.
  for (auto& s : services_) dispatcher_.add_service(*s);
}

std::string App::page_start_scripts(const std::string& window_label, const json& transport) const {
  json settings = transport;
  // Set after copying the transport, so the key and label win over fields of the same name in it.
  settings["key"] = dispatcher_.bridge_key();
  settings["label"] = window_label;
  std::string bridge = page_script("bridge");
  const std::string marker = "__QM_BRIDGE_SETTINGS__";
  auto at = bridge.find(marker);
  if (at != std::string::npos) bridge.replace(at, marker.size(), settings.dump());
  std::string all = bridge;
  for (const auto& s : services_) {
    std::string script = s->page_start_script();
    // The line break and semicolon keep a script from running into the one before it, even if that
    // ends in a line comment or an open statement.
    if (!script.empty()) all += "\n;" + script;
  }
  return all;
}

// Windows come first so that the setup hook can find them. The first failure ends start-up: later
// windows and the hook are not reached.
void App::ready() {
  for (const auto& window : context_.config.windows) {
    if (!window.create) continue;
    try {
      platform_.create_window(*this, window);
    } catch (const std::exception& e) {
      throw StartupError(std::string("Failed to setup app: ") + e.what());
    }
  }
  if (setup_) {
    try {
      setup_(*this);
    } catch (const std::exception& e) {
      throw StartupError(std::string("Failed to setup app: error encountered during setup hook: ") + e.what());
    }
  }
}

void App::exit_event() {
  if (exited_) return;
  // Set before the hooks run, so a repeated call, even from inside a hook, does nothing.
  exited_ = true;
  for (auto& s : services_) s->on_exit();
}

AppBuilder::AppBuilder(Platform& platform) : platform_(platform), environment_(std::make_unique<Environment>()) {
  // The environment points at the platform and at this builder's own resource table, so the
  // builder must stay where it is while services use them.
  environment_->desktop = &platform_;
  environment_->resources = &resources_;
}

AppBuilder& AppBuilder::plugin(std::unique_ptr<Service> service) {
  services_.push_back(std::move(service));
  return *this;
}

AppBuilder& AppBuilder::setup(std::function<void(App&)> hook) {
  setup_ = std::move(hook);
  return *this;
}

int AppBuilder::run(Context context) {
  // Points at run()'s own parameter, so services may use the context only until run() returns.
  environment_->context = &context;
  environment_->folders = platform_.folders(context.config.identifier);
  WorkerPool workers;
  WorkerPool network(2);  // update checks and downloads
  // Declared after both pools, so it is destroyed before them and its dispatcher never outlives
  // the threads it uses.
  App app(context, *environment_, services_, setup_, platform_, workers, network);
  platform_.run(app);
  app.exit_event();
  // Resources go after the exit hooks, which may still need them, and before a restart.
  resources_.clear();
  if (app.restart_requested()) start_again();
  return app.exit_code();
}

}  // namespace qm
