// Nesting limits for JSON that comes from outside the host (requests, the update feed). Deeper
// input is refused before it is parsed, so that nothing that walks a value recursively (writing,
// copying, comparing) can run out of stack on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

inline constexpr size_t kMaxJsonDepth = 128;

// True when arrays and objects in the text nest deeper than `limit` (strings are skipped, so
// brackets inside them do not count). Linear in the text, no allocation.
bool json_nested_deeper_than(std::string_view text, size_t limit = kMaxJsonDepth);

// "nested deeper than 128 levels", for error texts.
std::string too_deep_text();

}  // namespace qm
