/*
 * Parses semantic versions and puts them in order. Parsing cuts the text from the back, first the
 * build part, then the pre-release part, and what remains must be exactly three numbers. Comparing
 * takes the numbers first and then the pre-release identifiers one by one. The build part is
 * checked but not stored, so versions that differ only there compare as equal.
 */
#include "services/updater/semver.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>
#include <utility>

namespace qm {
namespace {

bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<uint64_t> number(const std::string& s) {
  // "0" passes but "01" does not. A number too large for 64 bits is refused by the from_chars
  // check below.
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Empty pieces are kept, so "1..2" gives three, and the callers refuse the empty one. For the last
// piece end is npos, and substr stops at the end of the text.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = s.find(sep, start);
    out.push_back(s.substr(start, end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

bool valid_identifier(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

}  // namespace

std::optional<SemVer> SemVer::parse(const std::string& input) {
  std::string text = input;
  if (!text.empty() && text[0] == 'v') text.erase(0, 1);
  // The build part goes first because it may contain hyphens: "1.0.0+a-b" has no pre-release part.
  size_t plus = text.find('+');
  if (plus != std::string::npos) {
    for (const auto& id : split(text.substr(plus + 1), '.'))
      if (!valid_identifier(id)) return std::nullopt;
    text.resize(plus);
  }
  SemVer v;
  // Only the first hyphen separates; later ones belong to the identifiers, so "1.0.0-x-y" has the
  // single identifier "x-y".
  size_t dash = text.find('-');
  if (dash != std::string::npos) {
    v.pre = split(text.substr(dash + 1), '.');
    for (const auto& id : v.pre)
      if (!valid_identifier(id) || (all_digits(id) && id.size() > 1 && id[0] == '0')) return std::nullopt;
    text.resize(dash);
  }
  auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  auto a = number(core[0]), b = number(core[1]), c = number(core[2]);
  if (!a || !b || !c) return std::nullopt;
  v.major = *a;
  v.minor = *b;
  v.patch = *c;
  return v;
}

std::strong_ordering operator<=>(const SemVer& a, const SemVer& b) {
  if (auto c = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); std::is_neq(c)) return c;
  // A release ranks above any of its pre-releases.
  if (a.pre.empty() || b.pre.empty()) return a.pre.empty() <=> b.pre.empty();
  // The first differing identifier decides, which puts "alpha.1" before "alpha.beta". Numbers are
  // compared as length and text, so they cannot overflow: "9" with length 1 comes before "10" with
  // length 2.
  for (size_t i = 0; i < std::min(a.pre.size(), b.pre.size()); ++i) {
    const auto &x = a.pre[i], &y = b.pre[i];
    bool xn = all_digits(x), yn = all_digits(y);
    if (xn && yn) {
      // No leading zeros, so the longer number is the larger one.
      if (auto c = std::make_pair(x.size(), x) <=> std::make_pair(y.size(), y); std::is_neq(c)) return c;
    } else if (xn != yn) {
      return xn ? std::strong_ordering::less : std::strong_ordering::greater;  // numbers rank lower
    } else if (auto c = x.compare(y) <=> 0; std::is_neq(c)) {
      return c;
    }
  }
  // When all shared identifiers are equal, the longer list ranks higher: "1.0.0-alpha" comes
  // before "1.0.0-alpha.1".
  return a.pre.size() <=> b.pre.size();
}

}  // namespace qm
