/*
 * Turns page calls into full-screen reads and writes on env_.desktop, reached through the
 * reference at each call because the environment is filled in only when the app runs.
 */
#include "services/window/window_service.hpp"

namespace qm {

std::vector<CommandSpec> WindowService::commands() {
  return {
      {"set_fullscreen", false,
       [this](Invocation& inv) {
         std::string label = inv.arg_string("label");
         const json& value = inv.arg("value");
         // Only a real JSON boolean passes; 1 or "true" is reported as an invalid argument.
         if (!value.is_boolean()) inv.invalid_arg("value", "invalid type: expected a boolean");
         env_.desktop->set_fullscreen(label, value.get<bool>());
         return Payload::null();
       }},
      {"is_fullscreen", false,
       [this](Invocation& inv) { return Payload::of(env_.desktop->is_fullscreen(inv.arg_string("label"))); }},
  };
}

}  // namespace qm
