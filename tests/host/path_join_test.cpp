// The path service: the Documents folder and lexical joining.
#include <gtest/gtest.h>

#include "services/path/path_service.hpp"
#include "support_services.hpp"

namespace qm::testing {
namespace {

// Works on the text alone, so none of these paths has to exist. For "/a/b" with "../../.." the
// first two ".." remove b and a, and the third stays at "/". A relative path has no root to stop
// at, so the leading ".." of "../a" is kept. When nothing remains, as in "cover.png", "..", ".",
// the result is ".".
TEST(PathJoin, NormalisesLexically) {
  const std::string docs = "/home/ana/Documents";
  struct Case {
    std::vector<std::string> parts;
    std::string joined;
  } cases[] = {
      {{docs, "/Quillmere/images", "a.png"}, docs + "/Quillmere/images/a.png"},  // a leading "/" does not restart
      {{docs + "/", "Quillmere/"}, docs + "/Quillmere"},
      {{"cover.png", "..", "."}, "."},
      {{"a", "./b", "c/"}, "a/b/c"},
      {{"a//b", "", "c"}, "a/b/c"},
      {{"/", ".."}, "/"},
      {{"/a/b", "../../.."}, "/"},
      {{"../a", "b"}, "../a/b"},
      {{"\\\\?\\/x", "y"}, "/x/y"},
      {{}, "."},
      {{""}, "."},
      {{"", "a"}, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.joined);
    EXPECT_EQ(join_paths(c.parts), c.joined);
  }
}

TEST(PathService, ResolvesDocumentsAndJoinsThroughCommands) {
  Environment env;
  env.folders.documents = "/home/ana/Documents";
  PathService service(env);
  EXPECT_EQ(run(service, "resolve_directory", {{"directory", 6}}).value, "/home/ana/Documents");
  EXPECT_EQ(run(service, "join", {{"paths", {"/home/ana/Documents", "/Quillmere", "x.png"}}}).value,
            "/home/ana/Documents/Quillmere/x.png");

  // Covers an unknown number, a missing key, a string where a list belongs, and a list with one
  // element of the wrong type.
  struct Case {
    std::string command;
    json args;
    std::string error;
  } cases[] = {
      {"resolve_directory", {{"directory", 7}}, "unsupported base directory: 7"},
      {"resolve_directory", json::object(),
       "invalid args `directory` for command `resolve_directory`: command resolve_directory missing required key "
       "directory"},
      {"join", {{"paths", "a/b"}}, "invalid args `paths` for command `join`: invalid type: expected a sequence"},
      {"join", {{"paths", {"a", 1}}}, "invalid args `paths` for command `join`: invalid type: expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    // rejection returns "" when the call succeeds, so a wrongly accepted argument fails this
    // comparison too.
    EXPECT_EQ(rejection([&] { run(service, c.command, c.args); }), c.error);
  }
}

}  // namespace
}  // namespace qm::testing
