#include "framework/app.hpp"

#include <spawn.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "framework/page_scripts.hpp"

extern char** environ;

namespace qm {

App::App(Context& context, Environment& environment, std::vector<std::unique_ptr<Service>>& services,
         std::function<void(App&)>& setup, Platform& platform, WorkerPool& workers)
    : context_(context),
      environment_(environment),
      services_(services),
      setup_(setup),
      platform_(platform),
      dispatcher_(context.permissions, Dispatcher::random_key(), workers) {
  for (auto& s : services_) dispatcher_.add_service(*s);
}

std::string App::page_start_scripts(const std::string& window_label, const json& transport) const {
  json settings = transport;
  settings["key"] = dispatcher_.bridge_key();
  settings["label"] = window_label;
  std::string bridge = page_script("bridge");
  const std::string marker = "__QM_BRIDGE_SETTINGS__";
  auto at = bridge.find(marker);
  if (at != std::string::npos) bridge.replace(at, marker.size(), settings.dump());
  std::string all = bridge;
  for (const auto& s : services_) {
    std::string script = s->page_start_script();
    if (!script.empty()) all += "\n;" + script;
  }
  return all;
}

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
  exited_ = true;
  for (auto& s : services_) s->on_exit();
}

AppBuilder::AppBuilder(Platform& platform) : platform_(platform), environment_(std::make_unique<Environment>()) {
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
  environment_->context = &context;
  environment_->folders = platform_.folders(context.config.identifier);
  WorkerPool workers;
  App app(context, *environment_, services_, setup_, platform_, workers);
  platform_.run(app);
  app.exit_event();
  resources_.clear();
  if (app.restart_requested()) restart_process();
  return app.exit_code();
}

void restart_process() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  // A failure to start the new process is not reported and changes nothing else.
  posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
}

}  // namespace qm
