/*
 * Pins down which command keys the main window's permission set grants, to which window labels,
 * and with which file scopes. The PermissionSet tests share one set built on first use. check
 * turns a key, a window label and a local flag into a list of grants, where an empty list means
 * refusal; scope_for turns such a list into allowed and denied path patterns.
 */
#include <gtest/gtest.h>

#include "context/permissions.hpp"

namespace qm {
namespace {

const PermissionSet& set() {
  // Built at the first call, so an exception from main_window() would surface inside a test and
  // not before main.
  static const PermissionSet s = PermissionSet::main_window();
  return s;
}

TEST(PermissionSet, GrantsTheBuiltInKeysToMainOnly) {
  struct Case {
    const char* key;
    const char* window;
    bool local;
    bool granted;
  };
  // Key, window and local flag must all fit at once: select_batch is refused to "other", and also
  // to "main" when local is false. The "main2" row shows that a label is compared whole, not by
  // its beginning.
  const Case cases[] = {
      {"plugin:sql|execute", "main", true, true},
      {"plugin:sql|load", "main", true, true},
      {"plugin:sql|select", "main", true, true},
      {"plugin:sql|execute_batch", "main", true, true},
      {"plugin:sql|select_batch", "main", true, true},
      {"plugin:sql|unit_begin", "main", true, true},
      {"plugin:sql|unit_execute", "main", true, true},
      {"plugin:sql|unit_fetch", "main", true, true},
      {"plugin:sql|unit_end", "main", true, true},
      {"plugin:sql|unit_execute", "other", true, false},
      {"plugin:sql|select_batch", "other", true, false},
      {"plugin:sql|select_batch", "main", false, false},
      {"plugin:sql|close", "main", true, false},
      {"plugin:window|set_size", "main", true, false},
      {"plugin:window|set_title", "main", true, false},
      {"plugin:window|set_fullscreen", "main", true, true},
      {"plugin:spelling|start", "main", true, true},
      {"plugin:spelling|start", "main", false, false},
      {"plugin:fs|read_dir", "main", true, true},
      {"plugin:fs|remove", "main", true, false},
      {"plugin:app|version", "main", true, true},
      {"plugin:app|version", "other", true, false},
      {"plugin:app|version", "main2", true, false},
      {"plugin:app|version", "main", false, false},
      {"plugin:keyring|protect", "main", true, true},
      {"plugin:keyring|unprotect", "main", true, true},
      {"plugin:keyring|protect", "settings", true, false},
      {"plugin:shell|open", "main", true, true},
      {"plugin:updater|download_and_install", "main", true, true},
      {"plugin:process|restart", "main", true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!set().check(c.key, c.window, c.local).empty(), c.granted) << c.key << " from " << c.window;
}

TEST(PermissionSet, HasTheBuiltInKeyCountAndGrantShapes) {
  // 111 keys, the two key-protection commands, the two batch commands of the SQL service and
  // the spell checker's start.
  EXPECT_EQ(set().commands().size(), 120u);
  // A key can carry several grants, which is why check returns a list and not a yes or no.
  EXPECT_EQ(set().check("plugin:fs|exists", "main", true).size(), 2u);
  EXPECT_EQ(set().check("plugin:fs|write_file", "main", true).size(), 1u);
  EXPECT_EQ(set().check("plugin:shell|open", "main", true).size(), 2u);
  EXPECT_EQ(set().check("plugin:updater|check", "main", true).size(), 2u);
  EXPECT_EQ(set().check("plugin:menu|new", "main", true).size(), 1u);
}

TEST(PermissionSet, FileScopesAllowOnlyDocuments) {
  for (const char* key : {"plugin:fs|write_file", "plugin:fs|exists", "plugin:fs|mkdir", "plugin:fs|read_file"}) {
    auto grants = set().check(key, "main", true);
    PathScope scope = set().scope_for(key, grants);
    // The comparison is exact: "plugin:fs|exists" has two grants, yet its scope must still hold
    // this one pattern once.
    EXPECT_EQ(scope.allow, std::vector<std::string>{"$DOCUMENT/**"}) << key;
    EXPECT_TRUE(scope.deny.empty()) << key;
  }
  // Being granted a command and being granted a path are separate: read_dir passes check, but its
  // grants bring no allowed pattern.
  auto grants = set().check("plugin:fs|read_dir", "main", true);
  EXPECT_TRUE(set().scope_for("plugin:fs|read_dir", grants).allow.empty());
}

// Both functions are static, so the text depends on the key alone and not on the grants of a set.
TEST(PermissionSet, RefusalTexts) {
  EXPECT_EQ(PermissionSet::refusal("plugin:sql|close"), "Command plugin:sql|close not allowed by ACL");
  EXPECT_EQ(PermissionSet::not_found("plugin:menu|new"), "Command plugin:menu|new not found");
}

// A pattern has to cover the whole text, so "main" does not match "mains". "?" takes exactly one
// character: in "man" it takes the a, and the i then meets n.
TEST(GlobMatch, Patterns) {
  EXPECT_TRUE(glob_match("main", "main"));
  EXPECT_FALSE(glob_match("main", "mains"));
  EXPECT_TRUE(glob_match("ma*", "main"));
  EXPECT_TRUE(glob_match("m?in", "main"));
  EXPECT_FALSE(glob_match("m?in", "man"));
}

}  // namespace
}  // namespace qm
