// Texts that reach a page are valid UTF-8, whatever bytes they were built from (a file address
// that decodes to other bytes, a database's or a server's message).
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The text with every byte sequence that is no UTF-8 character (a stray continuation byte, a cut
// or overlong sequence, a surrogate, a value past U+10FFFF) replaced by U+FFFD, one for each
// longest start of a character it holds.
std::string valid_utf8(std::string_view text);

bool is_valid_utf8(std::string_view text);

}  // namespace qm
