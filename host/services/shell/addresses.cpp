#include "services/shell/addresses.hpp"

#include <cctype>
#include <initializer_list>

namespace qm {
namespace {

bool line_break(char c) { return c == '\n' || c == '\r'; }
bool word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The length of the first prefix the address starts with, or 0.
size_t prefix_length(std::string_view address, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view p : prefixes)
    if (address.substr(0, p.size()) == p) return p.size();
  return 0;
}

}  // namespace

bool shell_may_open(std::string_view address) {
  const size_t at = prefix_length(address, {"mailto:", "tel:", "http://", "https://"});
  // \w+ then .+ : the word character may be followed by anything that is not a line break.
  return at != 0 && at + 1 < address.size() && word_character(address[at]) && !line_break(address[at + 1]);
}

bool is_external_address(std::string_view address) {
  const size_t at = prefix_length(address, {"http://", "https://", "mailto:", "tel:"});
  return at != 0 && at < address.size() && !line_break(address[at]);
}

}  // namespace qm
