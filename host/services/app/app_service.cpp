#include "services/app/app_service.hpp"

#include "context/config.hpp"

namespace qm {
namespace {
// The version of this host itself (bridge and services), reported apart from the app's.
constexpr const char* kHostVersion = "1.0.3";
}  // namespace

std::vector<CommandSpec> AppService::commands() {
  const AppConfig& config = env_.context->config;
  auto reply = [](json value) { return [value](Invocation&) { return Payload::of(value); }; };
  return {
      {"version", false, reply(config.version)},
      {"name", false, reply(config.product_name)},
      {"identifier", false, reply(config.identifier)},
      {"bundle_type", false, reply(nullptr)},
      {"host_version", false, reply(kHostVersion)},
  };
}

}  // namespace qm
