// The file service's path rules: every path, link or encoding trick that would lead outside
// the Documents folder is refused with the right text.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "services/fs/fs_service.hpp"
#include "services/fs/path_scope.hpp"
#include "support_services.hpp"

namespace qm::testing {
namespace {

namespace stdfs = std::filesystem;
// This refusal names no path, unlike the "forbidden path: " texts, which repeat the path that was
// asked for.
const std::string kTraversal = "cannot traverse directory, rewrite the path without the use of `../`";

// Builds a Documents folder with one ordinary note and four links: a folder and a file that lead
// outside, a link whose target does not exist yet, and an alias that stays inside. The tests then
// compare each refusal text and look at the outside folder for traces.
class FsScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docs = tmp / "home" / "Documents";
    outside = tmp / "outside";
    write_text(outside / "secret.txt", "secret");
    write_text(docs / "Quillmere" / "note.txt", "inside");
    stdfs::create_directory_symlink(outside, docs / "escape");
    stdfs::create_symlink(outside / "secret.txt", docs / "leak.txt");
    // Creating a file through this link would make planted.txt outside, so the write tests check
    // that it never appears.
    stdfs::create_symlink(outside / "planted.txt", docs / "dangling.txt");
    stdfs::create_directory_symlink(docs / "Quillmere", docs / "alias");
    env.folders.documents = docs;
    env.folders.app_data = tmp / "data";
    service = std::make_unique<FsService>(env);
  }

  Payload call(const std::string& command, json args) {
    Invocation inv = invocation("fs", command, std::move(args));
    inv.scope = scope;
    return run(*service, inv);
  }
  // The path goes in as a header and is percent-decoded by the service, so callers can hide
  // separators and dots in escapes.
  Payload write(const std::string& header_path, std::string bytes, const std::string& options = R"({"baseDir":6})") {
    Invocation inv = invocation("fs", "write_file");
    inv.raw = std::move(bytes);
    inv.headers["path"] = header_path;
    inv.headers["options"] = options;
    inv.scope = scope;
    return run(*service, inv);
  }

  TempDir tmp;
  stdfs::path docs, outside;
  Environment env;
  PathScope scope{{"$DOCUMENT/**"}, {}};
  std::unique_ptr<FsService> service;
};

// File URLs are decoded before the rules apply: "/%2e%2e/" becomes "/../" and is refused as
// traversal, and "escape%2Fsecret.txt" is refused under its decoded name. Of the URLs, only those
// with no host or with localhost count as paths.
TEST_F(FsScopeTest, ReadFileRefusesEveryWayOut) {
  const std::string d = docs.string(), o = outside.string();
  struct Case {
    std::string path;
    std::string error;  // "" when the read is allowed
  } cases[] = {
      {"/etc/passwd", "forbidden path: /etc/passwd"},
      {o + "/secret.txt", "forbidden path: " + o + "/secret.txt"},
      {d + "/../outside/secret.txt", kTraversal},
      {d + "/Quillmere/../Quillmere/note.txt", kTraversal},  // refused even though it stays inside
      {d + "/escape/secret.txt", "forbidden path: " + d + "/escape/secret.txt"},
      {d + "/leak.txt", "forbidden path: " + d + "/leak.txt"},
      {"file://" + d + "/Quillmere/note.txt", ""},
      {"file://localhost" + d + "/Quillmere/note.txt", ""},
      {"file://" + d + "/%2e%2e/outside/secret.txt", kTraversal},
      {"file://" + d + "/Quillmere%2F..%2F..%2Foutside%2Fsecret.txt", kTraversal},
      {"file://" + d + "/escape%2Fsecret.txt", "forbidden path: " + d + "/escape/secret.txt"},
      {"file:///etc/passwd", "forbidden path: /etc/passwd"},
      {"file://evil.example/etc/passwd", "URL is not a valid path"},
      {"https://example.org/secret.txt", "URL is not a valid path"},
      {"data:text/plain,secret", "URL is not a valid path"},
      {"Quillmere/note.txt", "forbidden path: Quillmere/note.txt"},         // relative without a base folder
      {d + "/alias/note.txt", "forbidden path: " + d + "/alias/note.txt"},  // no link is followed inside
      {d + "/Quillmere/note.txt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error = rejection([&] { call("read_file", {{"path", c.path}}); });
    EXPECT_EQ(error, c.error);
    // An empty error could also come from a read that returned the wrong file, so the content is
    // compared too.
    if (c.error.empty()) {
      EXPECT_EQ(call("read_file", {{"path", c.path}}).data, "inside");
    }
  }
}

TEST_F(FsScopeTest, BaseFolderPathsStayInsideDocuments) {
  const std::string d = docs.string();
  const json base = {{"baseDir", 6}};
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {"Quillmere/../../outside", kTraversal},
      {"..", kTraversal},
      {"/etc", "forbidden path: /etc"},  // an absolute path replaces the base folder
      {"escape", "forbidden path: " + d + "/escape"},
      {"escape/new", "forbidden path: " + d + "/escape/new"},
      {"Quillmere", ""},
      {"a%2F..%2Fb", ""},  // a plain path is not decoded: this is one odd file name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(rejection([&] { call("exists", {{"path", c.path}, {"options", base}}); }), c.error);
    // A forbidden path is quoted in full, so the text for mkdir ends in "/sub": "escape" gives
    // "forbidden path: " and then the Documents path with "/escape/sub". The traversal text quotes
    // nothing and stays the same.
    const bool forbidden = c.error.rfind("forbidden path: ", 0) == 0;
    const json args = {{"path", c.path + "/sub"}, {"options", {{"baseDir", 6}, {"recursive", true}}}};
    EXPECT_EQ(rejection([&] { call("mkdir", args); }), forbidden ? c.error + "/sub" : c.error);
  }
  // The escapes were kept as letters of one folder name. Had they been decoded, the path would
  // have been "a/../b/sub".
  EXPECT_TRUE(stdfs::is_directory(docs / "a%2F..%2Fb" / "sub"));
  // A recursive mkdir that followed the link would have made these two: "escape/new/sub" creates
  // new, and "escape/sub" creates sub.
  EXPECT_FALSE(stdfs::exists(outside / "new"));
  EXPECT_FALSE(stdfs::exists(outside / "sub"));
}

// The header is decoded exactly once. "images%252F..%252Fx.png" turns into the file name
// "images%2F..%2Fx.png", which holds no separator and is allowed; a second decoding would make it
// "images/../x.png".
TEST_F(FsScopeTest, WriteFileCannotEscapeThroughLinksOrEncodedSeparators) {
  const std::string d = docs.string();
  struct Case {
    std::string header;
    std::string error;
  } cases[] = {
      {"Quillmere%2F..%2F..%2Foutside%2Fplanted.txt", kTraversal},
      {"%2E%2E%2Foutside%2Fplanted.txt", kTraversal},
      {"dangling.txt", "forbidden path: " + d + "/dangling.txt"},  // a link to a file not yet there
      {"leak.txt", "forbidden path: " + d + "/leak.txt"},
      {"escape%2Fplanted.txt", "forbidden path: " + d + "/escape/planted.txt"},
      {"%2Fetc%2Fplanted.txt", "forbidden path: /etc/planted.txt"},
      {"Quillmere%2Fimages%252F..%252Fx.png", ""},  // decoded once: a literal file name inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(rejection([&] { write(c.header, "planted"); }), c.error);
  }
  EXPECT_EQ(read_text(docs / "Quillmere" / "images%2F..%2Fx.png"), "planted");
  EXPECT_FALSE(stdfs::exists(outside / "planted.txt"));
  // Writing through leak.txt would have replaced this content, even if the call had reported an
  // error afterwards.
  EXPECT_EQ(read_text(outside / "secret.txt"), "secret");
}

TEST_F(FsScopeTest, ScopeDecidesAloneWhatIsAllowed) {
  const std::string note = (docs / "Quillmere" / "note.txt").string();
  scope = {};  // a command whose grants carry no scope allows no path at all
  EXPECT_EQ(rejection([&] { call("read_file", {{"path", note}}); }), "forbidden path: " + note);
  EXPECT_EQ(rejection([&] { call("read_dir", {{"path", docs.string()}}); }), "forbidden path: " + docs.string());

  // A denied pattern wins over an allowed one that matches the same path.
  scope = {{"$DOCUMENT/**"}, {"$DOCUMENT/Quillmere/**"}};
  EXPECT_EQ(rejection([&] { call("read_file", {{"path", note}}); }), "forbidden path: " + note);
  // The alias is spelled outside the denied pattern but leads into the denied folder, and it must
  // be refused too.
  EXPECT_EQ(rejection([&] {
              call("read_file", {{"path", (docs / "alias" / "note.txt").string()}});
            }),
            "forbidden path: " + (docs / "alias" / "note.txt").string());

  // $APPDATA stands for a different folder here, so a scope that allows everything below it gives
  // no access to Documents.
  scope = {{"$APPDATA/**"}, {}};
  EXPECT_EQ(rejection([&] { call("read_file", {{"path", note}}); }), "forbidden path: " + note);
}

TEST_F(FsScopeTest, DocumentsFolderReachedThroughALinkStillCounts) {
  // Documents itself is often a link to another disk: the allowed area is where it really lies.
  stdfs::create_directory_symlink(docs, tmp / "docs-link");
  env.folders.documents = tmp / "docs-link";
  // The service is built anew after the folder has changed, so that it starts out from the link.
  service = std::make_unique<FsService>(env);
  EXPECT_EQ(call("read_file", {{"path", (tmp / "docs-link" / "Quillmere" / "note.txt").string()}}).data, "inside");
  // The real location and the path through the link are both accepted, since they name the same
  // place.
  EXPECT_EQ(call("read_file", {{"path", (docs / "Quillmere" / "note.txt").string()}}).data, "inside");
  // A link below Documents is still refused, even though Documents itself was reached through one.
  // Only the fact of a refusal is checked here, not its text.
  EXPECT_NE(rejection([&] {
              call("read_file", {{"path", (tmp / "docs-link" / "escape" / "secret.txt").string()}});
            }),
            "");
}

// The service can open a path in two ways, through the openat2 system call or one component at a
// time. Both must give the same results and the same texts, so each check runs once with either.
TEST_F(FsScopeTest, BothWalksOpenOnlyWhatLiesBelowWithoutLinks) {
  const std::string d = docs.string();
  for (fs::Walk walk : {fs::Walk::Kernel, fs::Walk::Components}) {
    SCOPED_TRACE(walk == fs::Walk::Kernel ? "openat2" : "component walk");
    service->walk = walk;
    EXPECT_EQ(call("read_file", {{"path", d + "/Quillmere/note.txt"}}).data, "inside");
    // The dangling link must be refused as forbidden and not reported as missing, also by exists,
    // which answers a plain false only for names that are really absent.
    for (const char* link : {"/alias/note.txt", "/escape/secret.txt", "/leak.txt", "/dangling.txt"}) {
      EXPECT_EQ(rejection([&] { call("read_file", {{"path", d + link}}); }), "forbidden path: " + d + link);
      EXPECT_EQ(rejection([&] { call("exists", {{"path", d + link}}); }), "forbidden path: " + d + link);
    }
    EXPECT_EQ(rejection([&] { write("dangling.txt", "planted"); }), "forbidden path: " + d + "/dangling.txt");
    // The second round finds the file from the first and has to overwrite it, so both creating and
    // replacing are covered.
    EXPECT_EQ(rejection([&] { write("Quillmere%2Fnew.txt", "nuevo"); }), "");
    EXPECT_EQ(call("exists", {{"path", d + "/Quillmere/none"}}).value, false);
  }
  EXPECT_FALSE(stdfs::exists(outside / "planted.txt"));
}

// Opening a pipe normally blocks until the other end is opened. The read commands must return at
// once and then refuse it by its type. A write without a reader fails already at opening with
// ENXIO, hence the system's text in that message.
TEST_F(FsScopeTest, OnlyRegularFilesAreReadOrWritten) {
  ASSERT_EQ(mkfifo((docs / "pipe").c_str(), 0600), 0);
  const std::string pipe = (docs / "pipe").string();
  const std::string refusal = "failed to open file at path: " + pipe + " with error: not a regular file";
  EXPECT_EQ(rejection([&] { call("read_file", {{"path", pipe}}); }), refusal);  // never waits for a writer
  EXPECT_EQ(rejection([&] { call("read_text_file", {{"path", pipe}}); }), refusal);
  EXPECT_EQ(rejection([&] { write("pipe", "x"); }),
            "failed to open file at path: " + pipe + " with error: " + std::generic_category().message(ENXIO));
}

// A folder inside Documents swapped back and forth with a link to a folder outside while writes
// run: not one write lands outside.
TEST_F(FsScopeTest, AFolderSwappedForALinkNeverLetsAWriteOut) {
  stdfs::create_directories(docs / "Quillmere" / "sub");
  stdfs::create_directory_symlink(outside, docs / "Quillmere" / "alt");
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    // The exchange is a single step for the kernel: both names exist at every moment, and "sub" is
    // either the real folder or the link to the outside. A check of the path followed by a
    // separate open could therefore see one and use the other.
    const std::string a = (docs / "Quillmere" / "sub").string(), b = (docs / "Quillmere" / "alt").string();
    while (!stop) renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
  });
  int written = 0;
  for (int i = 0; i < 3000; ++i) {
    // Alternating the two walks puts both under the same race.
    service->walk = i % 2 ? fs::Walk::Components : fs::Walk::Kernel;
    // A refusal is a proper result while "sub" is the link, so only the successes are counted.
    if (rejection([&] { write("Quillmere%2Fsub%2Ff" + std::to_string(i) + ".txt", "x"); }).empty()) ++written;
  }
  // The swapping has to end before the files are counted and the temporary folder goes away; the
  // thread also uses stop and docs by reference.
  stop = true;
  swapper.join();
  size_t outside_files = 0;
  for (const auto& entry : stdfs::directory_iterator(outside))
    if (entry.path().filename() != "secret.txt") ++outside_files;
  EXPECT_EQ(outside_files, 0u);
  // Without a single successful write, the zero above would prove nothing.
  EXPECT_GT(written, 0);
}

// The path is resolved link by link, and neither the file asked for nor a link's target has to
// exist. A relative target starts from the folder that holds the link: "up" lies in real/deep, so
// "../../elsewhere/file" climbs two levels and ends at elsewhere/file under the temporary folder.
TEST(FsPathResolution, FollowsLinksAlongTheWholePath) {
  TempDir tmp;
  stdfs::create_directories(tmp / "real" / "deep");
  stdfs::create_directory_symlink("real/deep", tmp / "rel");                    // relative target
  stdfs::create_symlink("../../elsewhere/file", tmp / "real" / "deep" / "up");  // dangling, climbs
  stdfs::create_symlink("loop2", tmp / "loop1");
  stdfs::create_symlink("loop1", tmp / "loop2");
  // The expected values start from tmp.path as it is, so they hold only while that path has no
  // link in it.
  EXPECT_EQ(fs::resolve_physical(tmp / "rel" / "x.txt"), tmp.path / "real" / "deep" / "x.txt");
  EXPECT_EQ(fs::resolve_physical(tmp / "rel" / "up"), tmp.path / "elsewhere" / "file");
  // Two links that point at each other have no end, and the answer is an empty result, not an
  // endless walk.
  EXPECT_EQ(fs::resolve_physical(tmp / "loop1" / "x"), std::nullopt);
}

}  // namespace
}  // namespace qm::testing
