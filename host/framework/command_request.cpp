#include "framework/command_request.hpp"

#include <sodium.h>

#include <cctype>

namespace qm {

void add_request_header(CommandRequest& request, std::string_view name, std::string value) {
  std::string lower(name);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "quillmere-key") {
    request.bridge_key = std::move(value);
  } else if (lower == "content-type") {
    request.content_type = std::move(value);
  } else {
    request.headers[lower] = std::move(value);
  }
}

bool same_key(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qm
