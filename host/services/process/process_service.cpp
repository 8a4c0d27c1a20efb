/*
 * Passes restart and exit requests on to the desktop object of the environment and answers null.
 */
#include "services/process/process_service.hpp"

#include <limits>

namespace qm {

std::vector<CommandSpec> ProcessService::commands() {
  return {
      {"restart", false,
       [this](Invocation&) {
         env_.desktop->request_restart();
         return Payload::null();
       }},
      {"exit", false,
       [this](Invocation& inv) {
         const json& code = inv.arg("code");
         // Compared as 64-bit before narrowing: 2147483648 is refused instead of turning into a
         // negative exit code.
         if (!code.is_number_integer() || code.get<int64_t>() < std::numeric_limits<int>::min() ||
             code.get<int64_t>() > std::numeric_limits<int>::max())
           inv.invalid_arg("code", "invalid type: expected i32");
         env_.desktop->request_exit(code.get<int>());
         return Payload::null();
       }},
  };
}

}  // namespace qm
