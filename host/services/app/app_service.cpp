/*
 * Builds commands whose answers are fixed when commands() runs, so the environment's context must
 * be set by then.
 */
#include "services/app/app_service.hpp"

#include "context/config.hpp"
#include "context/version.hpp"

namespace qm {
std::vector<CommandSpec> AppService::commands() {
  const AppConfig& config = env_.context->config;
  // The value is captured by copy, so a later change to the configuration does not reach the
  // answer.
  auto reply = [](const json& value) { return [value](Invocation&) { return Payload::of(value); }; };
  return {
      {"version", false, reply(config.version)},       {"name", false, reply(config.product_name)},
      {"identifier", false, reply(config.identifier)}, {"bundle_type", false, reply(nullptr)},
      {"host_version", false, reply(kVersion)},
  };
}

}  // namespace qm
