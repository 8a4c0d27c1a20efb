/*
 * Answers the close command by having env_.resources drop the object held under the given rid.
 */
#include "services/resources/resources_service.hpp"

#include "framework/resources.hpp"

namespace qm {

std::vector<CommandSpec> ResourcesService::commands() {
  return {{"close", false, [this](Invocation& inv) {
             const json& rid = inv.arg("rid");
             if (!rid.is_number_unsigned()) inv.invalid_arg("rid", "invalid type: expected a resource id");
             // A missing resource table ends in the same error as an id that close() does not
             // know.
             if (!env_.resources || !env_.resources->close(rid.get<uint32_t>()))
               throw CommandError("resource id " + std::to_string(rid.get<uint32_t>()) + " is invalid");
             return Payload::null();
           }}};
}

}  // namespace qm
