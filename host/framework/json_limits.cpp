/*
 * Measures how deep brackets nest in one pass over the raw text; kinds are not matched, which is
 * left to the parser.
 */
#include "framework/json_limits.hpp"

namespace qm {

bool json_nested_deeper_than(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;  // the escaped character, whatever it is
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With limit 2, "[[[" returns true at its third bracket, while "[[]]" peaks at 2 and passes.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

std::string too_deep_text() { return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"; }

}  // namespace qm
