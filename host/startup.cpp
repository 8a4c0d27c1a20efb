// The host's start-up: registers the host services, builds the Context on a thread of its own,
// opens the main window and runs the event loop until the window is gone.
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "startup.hpp"

#include "services/host_services.hpp"

namespace qm {

namespace {

constexpr size_t kContextStackSize = size_t{8} * 1024 * 1024;

// Writes a start-up failure to the error stream and ends the process with status 101.
[[noreturn]] void panic(const std::string& message) {
  std::fprintf(stderr, "thread 'main' panicked at host/startup.cpp:\n%s\n", message.c_str());
  std::fflush(stderr);
  std::_Exit(101);
}

struct ContextSlot {
  std::optional<Context> context;
  bool panicked = false;
};

void* context_creation_thread(void* data) {
  auto* slot = static_cast<ContextSlot*>(data);
  try {
    slot->context.emplace(build_application_context());
  } catch (...) {
    slot->panicked = true;
  }
  return nullptr;
}

Context build_context_on_own_thread() {
  ContextSlot slot;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextStackSize);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, context_creation_thread, &slot);
  pthread_attr_destroy(&attr);
  if (rc != 0) panic("unable to create thread with 8MiB stack: " + std::string(std::strerror(rc)));
  pthread_setname_np(thread, "context-create");
  pthread_join(thread, nullptr);
  if (slot.panicked || !slot.context) {
    std::fprintf(stderr, "the generated Context panicked during creation\n");
    std::fflush(stderr);
    std::_Exit(101);
  }
  return std::move(*slot.context);
}

void setup_hook(App&) {}

}  // namespace

int run_application(const StartupAdjustment& adjust, const std::optional<UpdaterConfig>& updater) {
  GtkPlatform platform;
  AppBuilder builder(platform);
  try {
    add_host_services(builder, updater.value_or(default_app_config().updater), setup_hook);
  } catch (const std::exception& e) {
    panic(std::string("valid plugin: ") + e.what());
  }
  Context context = build_context_on_own_thread();
  if (adjust) adjust(context, platform);
  try {
    return builder.run(std::move(context));
  } catch (const StartupError& e) {
    panic(e.what());
  } catch (const std::exception& e) {
    panic(std::string("error while running the application: ") + e.what());
  }
}

}  // namespace qm
