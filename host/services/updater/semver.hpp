// Semantic versions (major.minor.patch, optional pre-release and build parts) and their order.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct SemVer {
  uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre;  // dot-separated identifiers; empty for a release

  // Parses "1.2.3", "1.2.3-beta.1+build.5" and the same with a leading "v"; nullopt otherwise.
  static std::optional<SemVer> parse(const std::string& text);
};

// Precedence order of semantic versioning (build metadata ignored).
std::strong_ordering operator<=>(const SemVer& a, const SemVer& b);
inline bool operator==(const SemVer& a, const SemVer& b) { return std::is_eq(a <=> b); }

}  // namespace qm
