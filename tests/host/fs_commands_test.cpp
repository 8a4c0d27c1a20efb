// The file service's commands inside the Documents folder: replies and failure texts.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "services/fs/fs_service.hpp"
#include "support_services.hpp"

namespace qm::testing {
namespace {

namespace stdfs = std::filesystem;

// Gives each test a fresh temporary Documents folder and an FsService that knows it. The tests
// call the service directly, without a dispatcher, so the helpers fill in the scope that the
// permissions would otherwise supply.
class FsCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docs = tmp / "Documents";
    stdfs::create_directories(docs);
    env.folders.documents = docs;
    service = std::make_unique<FsService>(env);
  }
  Payload call(const std::string& command, json args) {
    Invocation inv = invocation("fs", command, std::move(args));
    inv.scope = scope;
    return run(*service, inv);
  }
  // write_file takes its content as the raw body and its path and options as headers. Passing no
  // bytes makes a request without a raw body, which differs from one with an empty body.
  Invocation write_request(std::optional<std::string> bytes, std::map<std::string, std::string> headers) {
    Invocation inv = invocation("fs", "write_file");
    inv.raw = std::move(bytes);
    inv.headers = std::move(headers);
    inv.scope = scope;
    return inv;
  }
  std::string at(const std::string& rel) const { return (docs / rel).string(); }

  TempDir tmp;
  stdfs::path docs;
  Environment env;
  // The first list allows and the second denies; nothing is denied here.
  PathScope scope{{"$DOCUMENT/**"}, {}};
  std::unique_ptr<FsService> service;
  // With baseDir 6 a relative path is taken from the Documents folder. Absolute paths, as built by
  // at(), need no base.
  const json base = {{"baseDir", 6}};
};

TEST_F(FsCommandsTest, PictureFolderIsCreatedThenWrittenAndReadBack) {
  EXPECT_EQ(call("exists", {{"path", "Quillmere/images"}, {"options", base}}).value, false);
  EXPECT_EQ(call("mkdir", {{"path", "Quillmere/images"}, {"options", {{"baseDir", 6}, {"recursive", true}}}}).value,
            nullptr);
  EXPECT_EQ(call("exists", {{"path", "Quillmere/images"}, {"options", base}}).value, true);
  // a second recursive mkdir of an existing folder is no failure
  call("mkdir", {{"path", "Quillmere/images"}, {"options", {{"baseDir", 6}, {"recursive", true}}}});

  // The explicit length keeps the two zero bytes and the byte after them, so a copy that stopped
  // at the first zero would be noticed.
  const std::string picture("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  auto inv =
      write_request(picture, {{"path", "Quillmere%2Fimages%2Fportada%20%C3%B1.png"}, {"options", R"({"baseDir":6})"}});
  EXPECT_EQ(run(*service, inv).value, nullptr);
  // The header path was percent-encoded, while this one is plain text: %2F became a slash, %20 a
  // space and %C3%B1 the letter ñ.
  Payload back = call("read_file", {{"path", at("Quillmere/images/portada ñ.png")}});
  EXPECT_EQ(back.kind, Payload::Kind::Bytes);
  EXPECT_EQ(back.data, picture);

  // Writing again replaces the whole content.
  auto shorter = write_request(
      std::string("ab"), {{"path", "Quillmere%2Fimages%2Fportada%20%C3%B1.png"}, {"options", R"({"baseDir":6})"}});
  // Two bytes replace eleven; without truncation the old tail would still follow them.
  run(*service, shorter);
  EXPECT_EQ(read_text(docs / "Quillmere/images/portada ñ.png"), "ab");

  json listing = call("read_dir", {{"path", at("Quillmere/images")}}).value;
  // Exactly one entry also shows that the two writes left no helper file beside the picture.
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0]["name"], "portada ñ.png");
  EXPECT_EQ(listing[0]["isFile"], true);
}

// The wording depends on the step that failed. A missing file fails at opening, whereas a folder
// can be opened and fails only when it is read, so its message speaks of reading. Bad arguments
// are refused with a text of their own.
TEST_F(FsCommandsTest, FailuresNameThePathAndTheSystemText) {
  write_text(docs / "file.txt", "x");
  const json recursive = {{"baseDir", 6}, {"recursive", true}};
  struct Case {
    std::string command;
    json args;
    std::string error;
  } cases[] = {
      {"mkdir",
       {{"path", "a/b"}, {"options", base}},
       "failed to create directory at path: " + at("a/b") + " with error: No such file or directory"},
      {"mkdir",
       {{"path", "file.txt/sub"}, {"options", recursive}},
       "failed to create directory at path: " + at("file.txt/sub") + " with error: Not a directory"},
      {"read_file",
       {{"path", at("missing.png")}},
       "failed to open file at path: " + at("missing.png") + " with error: No such file or directory"},
      {"read_file",
       {{"path", docs.string()}},
       "failed to read file as text at path: " + docs.string() + " with error: Is a directory"},
      {"exists", {{"path", "x"}, {"options", {{"baseDir", 14}}}}, "unsupported base directory: 14"},
      {"exists",
       {{"options", base}},
       "invalid args `path` for command `exists`: command exists missing required key path"},
      {"read_file", {{"path", 5}}, "invalid args `path` for command `read_file`: invalid type: expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    // rejection() gives the error text, or an empty string if the call succeeds, so an unexpected
    // success fails the comparison as well.
    EXPECT_EQ(rejection([&] { call(c.command, c.args); }), c.error);
  }
}

// Each case spoils one part of the request: no raw body, no path header, an escape giving a byte
// that UTF-8 never uses, options that are not JSON, and a place that cannot be written.
TEST_F(FsCommandsTest, WriteFileRequestChecks) {
  const std::map<std::string, std::string> ok_headers{{"path", "x.bin"}, {"options", R"({"baseDir":6})"}};
  struct Case {
    std::optional<std::string> body;
    std::map<std::string, std::string> headers;
    std::string error;
  } cases[] = {
      {std::nullopt, ok_headers, "unexpected invoke body"},
      {std::string("x"), {{"options", R"({"baseDir":6})"}}, "missing file path"},
      {std::string("x"), {{"path", "bad%FF.bin"}, {"options", R"({"baseDir":6})"}}, "path is not a valid UTF-8"},
      {std::string("x"),
       {{"path", "x.bin"}, {"options", "{baseDir"}},
       "invalid args `options` for command `write_file`: expected a JSON object"},
      {std::string("x"),
       {{"path", "locked/x.bin"}, {"options", R"({"baseDir":6})"}},
       "failed to open file at path: " + at("locked/x.bin") +
           " with error: " + (geteuid() == 0 ? "Is a directory" : "Permission denied")},
  };
  // A folder the write cannot go into (as root, a folder standing where the file should be).
  stdfs::create_directories(docs / "locked");
  // Permission bits do not hold root back, so root gets a folder in the file's place. For other
  // users mode 0500 lets them enter the folder but not create anything in it.
  if (geteuid() == 0)
    stdfs::create_directories(docs / "locked" / "x.bin");
  else
    chmod((docs / "locked").c_str(), 0500);
  for (auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto inv = write_request(c.body, c.headers);
    EXPECT_EQ(rejection([&] { run(*service, inv); }), c.error);
  }
  // Gives write permission back, so that the folder's contents can be removed afterwards.
  chmod((docs / "locked").c_str(), 0700);
  // Two of the refused requests named x.bin. Neither may leave even an empty file behind, so the
  // checks must come before the file is created.
  EXPECT_FALSE(stdfs::exists(docs / "x.bin"));
}

}  // namespace
}  // namespace qm::testing
