// Which addresses go to the desktop's default handler. Checked character by character: the time
// and stack they take never grow with the address beyond one pass over it.
#pragma once

#include <string_view>

namespace qm {

// The shell service's pattern, ^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+ : one of the
// prefixes, a word character, then at least one more character that is not a line break.
inline constexpr const char* kShellOpenPattern = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";
bool shell_may_open(std::string_view address);

// A navigation the window hands to the desktop: ^(https?://|mailto:|tel:).+
bool is_external_address(std::string_view address);

}  // namespace qm
