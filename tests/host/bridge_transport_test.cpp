// The window's bridge extension road, without the window: bodies in parts (the arguments' JSON
// with its long texts beside it), the sealed memory files that carry bodies and replies, and the
// folder the extension is loaded from.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "framework/body_parts.hpp"
#include "framework/dispatcher.hpp"
#include "platform/bridge_transport.hpp"

namespace qm {
namespace {

// Mixes right-to-left text, four-byte characters, characters that JSON must escape and a NUL byte.
// The NUL is added as a std::string because one inside the literal would end the text there.
const std::string kChapter =
    "Ilvana — «¿cuántos?» Ωμέγα Южный שָׁלוֹם مرحبا 風の谷 😀🐉 \"\\\n\t" + std::string(1, '\0') + "fin";

// The page's side of a body in parts: the JSON text, then each text, with their pointers.
struct Parted {
  std::string body;
  std::string layout;
};
// The sizes count bytes and begin with the JSON text itself, so there is one more size than there
// are pointers. A 25-byte text with one two-byte part for /values/0 has the layout
// [25,["/values/0",2]].
Parted parted(const std::string& text, const std::vector<std::pair<std::string, std::string>>& parts) {
  Parted out{text, ""};
  json pointers = json::array();
  std::vector<uint64_t> sizes{text.size()};
  for (const auto& [pointer, value] : parts) {
    out.body += value;
    pointers.push_back(pointer);
    sizes.push_back(value.size());
  }
  out.layout = body_layout(pointers.dump(), sizes);
  return out;
}

TEST(BodyParts, LongTextsFillTheirPlacesByteForByte) {
  // The JSON holds an empty text wherever a part belongs. In a JSON pointer ~1 stands for a slash
  // and ~0 for a tilde, so /values/2/a~1b~0 names the key "a/b~" of the third value.
  const Parted p = parted(R"({"db":"sqlite:q.db","values":["",7,{"a/b~":""}],"query":"UPDATE"})",
                          {{"/values/0", kChapter}, {"/values/2/a~1b~0", "segundo"}});
  json args;
  // The returned optional is the reason for a refusal; no value means that the arguments were
  // filled.
  ASSERT_FALSE(read_body_parts(p.layout, p.body, args).has_value());
  EXPECT_EQ(args["values"][0], kChapter);
  // Values that no pointer names must come through unchanged.
  EXPECT_EQ(args["values"][1], 7);
  EXPECT_EQ(args["values"][2]["a/b~"], "segundo");
  EXPECT_EQ(args["query"], "UPDATE");
}

TEST(BodyParts, ABodyThatDoesNotMatchItsLayoutIsRefusedWithItsReason) {
  const std::string text = R"({"values":["","x"],"n":1})";
  struct Case {
    const char* what;
    std::string layout;
    std::string body;
    const char* reason;
  };
  const std::string sized = std::to_string(text.size());
  // Each case breaks one rule. With "abc" after the text, a part of 5 bytes runs past the end,
  // while a part of 2 leaves one byte over. A pointer must name an existing text that is empty, so
  // numbers, filled texts and the append position "-" are refused. In the last case the sizes add
  // up, 3 and 2 for five bytes, but the first three bytes are not complete JSON.
  const Case cases[] = {
      {"no layout", "", text, "its layout is not readable"},
      {"sizes and pointers disagree", body_layout(R"(["/values/0"])", {text.size()}), text,
       "its layout is not readable"},
      {"a part past the end", "[" + sized + ",[\"/values/0\",5]]", text + "abc", "it is shorter than its layout"},
      {"bytes after the last part", "[" + sized + ",[\"/values/0\",2]]", text + "abc", "it is longer than its layout"},
      {"a text that is not empty", "[" + sized + ",[\"/values/1\",2]]", text + "ab", "its layout names no place in it"},
      {"a number", "[" + sized + ",[\"/n\",2]]", text + "ab", "its layout names no place in it"},
      {"a place that does not exist", "[" + sized + ",[\"/values/5\",2]]", text + "ab",
       "its layout names no place in it"},
      {"a place to append to", "[" + sized + ",[\"/values/-\",2]]", text + "ab", "its layout names no place in it"},
      {"a pointer that is none", "[" + sized + ",[\"values\",2]]", text + "ab", "its layout names no place in it"},
      {"a part that is no UTF-8", "[" + sized + ",[\"/values/0\",2]]", text + "\xFF\xFE",
       "a part of it is no UTF-8 text"},
      {"JSON that is not JSON", "[3,[\"/values/0\",2]]", "{\"vab", "the request body is not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json args;
    auto refusal = read_body_parts(c.layout, c.body, args);
    // Stops this test here if there is no refusal, since the next line reads the reason.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, c.reason);
  }
}

// The dispatcher reads a body in parts where the command runs, as it reads a JSON body.
class Echo : public Service {
 public:
  // Together with the command below, this name forms the key plugin:sql|execute that the request
  // carries.
  std::string name() const override { return "sql"; }
  std::vector<CommandSpec> commands() override {
    // Replies with the arguments it was given, so the test sees exactly what the dispatcher made
    // of the parts.
    return {{"execute", true, [](Invocation& inv) { return Payload::of(inv.args); }}};
  }
};

TEST(BodyParts, TheDispatcherRunsTheCommandWithTheFilledArguments) {
  PermissionSet permissions = PermissionSet::main_window();
  WorkerPool workers{1};
  Dispatcher dispatcher{permissions, "k3y", workers};
  Echo echo;
  dispatcher.add_service(echo);
  auto call = [&](const std::string& layout, const std::string& body) {
    CommandRequest r;
    r.key = "plugin:sql|execute";
    // Must equal the key the dispatcher was built with.
    r.bridge_key = "k3y";
    r.content_type = kPartsContentType;
    r.headers[kPartsHeader] = layout;
    r.body = body;
    // The reply may arrive on a worker thread. Waiting on the future keeps the promise, which the
    // callback holds by reference, alive until the reply is set.
    std::promise<Reply> reply;
    auto done = reply.get_future();
    EXPECT_TRUE(dispatcher.dispatch(std::move(r), [&](Reply rep) { reply.set_value(std::move(rep)); }));
    return done.get();
  };
  const Parted p = parted(R"({"values":[""]})", {{"/values/0", kChapter}});
  Reply ok = call(p.layout, p.body);
  ASSERT_TRUE(ok.ok);
  EXPECT_EQ(json::parse(ok.body.serialized())["values"][0], kChapter);
  // One byte more than the layout accounts for. The reader's reason must reach the caller behind
  // the command's name, and the command must not run.
  Reply refused = call(p.layout, p.body + "x");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.body.serialized(), "invalid args for command `execute`: it is longer than its layout");
}

TEST(MemoryFile, CarriesEveryByteAndCannotBeChangedOnceHandedOver) {
  // An empty body, one with a NUL inside, and one of 3 MiB plus two bytes that are not UTF-8:
  // length and content must survive without being treated as text.
  for (const std::string& data : {std::string(), kChapter, std::string(3 << 20, 'x') + "\xFF\xFE"}) {
    const int fd = sealed_memory_file(data);
    ASSERT_GE(fd, 0);
    // The seals must refuse both new bytes and a new length, even through the descriptor that
    // created the file. Reading comes afterwards, so it also shows that the attempts changed
    // nothing.
    EXPECT_LT(write(fd, "z", 1), 0);
    EXPECT_NE(ftruncate(fd, static_cast<off_t>(data.size() + 1)), 0);
    EXPECT_EQ(read_memory_file(fd), data);
    close(fd);
  }
}

TEST(MemoryFile, OnlyASealedMemoryFileIsRead) {
  // Created without MFD_ALLOW_SEALING, so the file cannot carry the seals the reader asks for,
  // although its bytes are readable.
  int fd = memfd_create("unsealed", MFD_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "abc", 3), 3);
  EXPECT_FALSE(read_memory_file(fd).has_value());
  close(fd);
  // The write end stays open and nothing is written, so a plain read from this pipe would block
  // and hang the test.
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  EXPECT_FALSE(read_memory_file(pipe_ends[0]).has_value());  // never waits on a pipe
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

TEST(BridgeExtensionFolder, OnlyTheOneModuleInAFolderNoOneElseMayChange) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("qm-extension-" + std::to_string(getpid()));
  const fs::path program = root / "quillmere";
  const fs::path folder = root / kBridgeExtensionFolder;
  const fs::path module = folder / kBridgeExtensionFile;
  // Rebuilds the accepted layout from nothing, so that one case's change cannot leak into the
  // next. The permissions are set outright because the umask would otherwise decide them: the
  // group may read the folder and the module but write to neither.
  auto lay_out = [&] {
    fs::remove_all(root);
    fs::create_directories(folder);
    std::ofstream(program) << "program";
    std::ofstream(module) << "module";
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::permissions(module, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool loaded;
  };
  const Case cases[] = {
      {"as installed", [] {}, true},
      {"no folder", [&] { fs::remove_all(folder); }, false},
      {"an empty folder", [&] { fs::remove(module); }, false},
      {"another module beside it", [&] { std::ofstream(folder / "other.so") << "x"; }, false},
      {"a folder others may write to", [&] { fs::permissions(folder, fs::perms::others_write, fs::perm_options::add); },
       false},
      {"a module the group may write to",
       [&] { fs::permissions(module, fs::perms::group_write, fs::perm_options::add); }, false},
      {"a link instead of the folder",
       [&] {
         // The link leads to the same folder with the same module and permissions, so only the
         // link itself can be the reason for the refusal.
         fs::rename(folder, root / "elsewhere");
         fs::create_directory_symlink(root / "elsewhere", folder);
       },
       false},
      {"a link instead of the module",
       [&] {
         // The real module moves out of the folder, which therefore still holds exactly one entry,
         // now a link.
         fs::rename(module, root / "module.so");
         fs::create_symlink(root / "module.so", module);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lay_out();
    c.change();
    std::string why;
    auto found = bridge_extension_folder(program, why);
    EXPECT_EQ(found.has_value(), c.loaded) << why;
    if (found) {
      EXPECT_EQ(*found, folder);
    }
    // A refusal must explain itself.
    if (!c.loaded) {
      EXPECT_FALSE(why.empty());
    }
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace qm
