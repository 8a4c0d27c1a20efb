#include "services/shell/shell_service.hpp"

#include <regex>

#include "framework/page_scripts.hpp"

namespace qm {

std::vector<CommandSpec> ShellService::commands() {
  return {
      {"open", false,
       [this](Invocation& inv) {
         static const std::regex allowed(kOpenPattern, std::regex::ECMAScript);
         std::string address = inv.arg_string("path");
         if (!std::regex_search(address, allowed))
           throw CommandError(std::string("Scoped command argument at position 0 was found, but failed regex "
                                          "validation ") +
                              kOpenPattern);
         if (!env_.desktop->open_external(address))
           throw CommandError("the address could not be opened in the default handler");
         return Payload::null();
       }},
  };
}

std::string ShellService::page_start_script() const { return page_script("link_interceptor"); }

}  // namespace qm
