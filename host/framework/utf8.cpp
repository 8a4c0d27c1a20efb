#include "framework/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace qm {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the character that starts at text[at], or the number of bytes to replace there.
struct Step {
  size_t length;
  bool valid;
};

Step step(std::string_view text, size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return {1, true};
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range, narrower for a few leads
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // overlong
    if (c == 0xED) high = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;   // overlong
    if (c == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return {1, false};
  }
  for (size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return {i, false};
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {i, false};
  }
  return {length, true};
}

// The length of the valid start of text. Runs of plain ASCII, the bulk of most texts, are
// skipped eight bytes at a time.
size_t valid_prefix(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    while (at + 8 <= text.size()) {
      uint64_t word;
      std::memcpy(&word, text.data() + at, sizeof word);
      if (word & 0x8080808080808080ULL) break;
      at += 8;
    }
    if (at >= text.size()) break;
    const Step s = step(text, at);
    if (!s.valid) break;
    at += s.length;
  }
  return at;
}

}  // namespace

bool is_valid_utf8(std::string_view text) { return valid_prefix(text) == text.size(); }

std::string valid_utf8(std::string_view text) {
  size_t at = valid_prefix(text);
  if (at == text.size()) return std::string(text);  // the usual case: nothing to replace

  std::string out(text.substr(0, at));
  out.reserve(text.size() + 8);
  while (at < text.size()) {
    const Step s = step(text, at);
    if (s.valid)
      out.append(text.substr(at, s.length));
    else
      out.append(kReplacement);
    at += s.length;
  }
  return out;
}

}  // namespace qm
