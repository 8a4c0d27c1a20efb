/*
 * Checks the address of an open command with shell_may_open() and then hands it to the desktop; a
 * refused address and a failed hand-over give different errors.
 */
#include "services/shell/shell_service.hpp"

#include "framework/page_scripts.hpp"
#include "services/shell/addresses.hpp"

namespace qm {

std::vector<CommandSpec> ShellService::commands() {
  return {
      {"open", false,
       [this](Invocation& inv) {
         std::string address = inv.arg_string("path");
         // "mailto:a" is refused because nothing follows its word character, and "tel:+34" because
         // '+' is not one; "mailto:ab" passes.
         if (!shell_may_open(address))
           throw CommandError(std::string("Scoped command argument at position 0 was found, but failed regex "
                                          "validation ") +
                              kShellOpenPattern);
         if (!env_.desktop->open_external(address))
           throw CommandError("the address could not be opened in the default handler");
         return Payload::null();
       }},
  };
}

std::string ShellService::page_start_script() const { return page_script("link_interceptor"); }

}  // namespace qm
