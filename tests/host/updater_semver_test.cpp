// Semantic-version order, which decides whether the feed's version is an update.
#include <gtest/gtest.h>

#include "services/updater/semver.hpp"

namespace qm {
namespace {

// Parses version strings and compares neighbours in an ascending list, then checks that malformed
// text gives no version at all.
TEST(SemVer, OrdersByPrecedence) {
  // Each version ranks strictly below the next one.
  const char* ascending[] = {"0.9.9",         "1.0.0-alpha",
                             "1.0.0-alpha.1", "1.0.0-alpha.beta",
                             "1.0.0-beta",    "1.0.0-beta.2",
                             "1.0.0-beta.11", "1.0.0-rc.1",
                             "1.0.0",         "1.0.3",
                             "1.0.10",        "1.2.0",
                             "10.0.0",        "18446744073709551615.0.0"};
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    SCOPED_TRACE(std::string(ascending[i]) + " < " + ascending[i + 1]);
    auto a = SemVer::parse(ascending[i]), b = SemVer::parse(ascending[i + 1]);
    // Stops before an empty parse result would be dereferenced.
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(*a < *b);
    EXPECT_TRUE(*b > *a);
  }
  // Build metadata does not count in comparison, and a leading "v" is accepted.
  EXPECT_EQ(*SemVer::parse("1.0.3+build.7"), *SemVer::parse("v1.0.3"));
}

// Besides missing or surplus parts, this covers leading zeros, empty identifiers and a major
// number beyond 64 bits; 18446744073709551615, the largest that fits, is accepted above.
TEST(SemVer, RejectsWhatIsNoVersion) {
  for (const char* text : {"", "1", "1.0", "1.0.3.4", "01.0.0", "1.0.0-", "1.0.0-01", "1.0.0+", "a.b.c", "1.0.0-a..b",
                           "99999999999999999999.0.0", " 1.0.0"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SemVer::parse(text));
  }
}

}  // namespace
}  // namespace qm
