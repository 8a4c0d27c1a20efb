// Every text a page gets back is valid UTF-8, whatever bytes went into it (a file address that
// decodes to other bytes, a database's message quoting them, a command key), and nothing thrown
// on a worker thread ends the process.
#include <gtest/gtest.h>

#include <future>

#include "framework/dispatcher.hpp"
#include "framework/utf8.hpp"
#include "services/fs/fs_service.hpp"
#include "services/sql/sql_service.hpp"
#include "support_services.hpp"

namespace qm::testing {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kReplacement = "\xEF\xBF\xBD";

std::string times(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// Byte sequences that are no UTF-8, each with the text it becomes.
struct Broken {
  const char* what;
  std::string bytes;
  std::string shown;
};
// A sequence that begins correctly and is cut short becomes one replacement, however many bytes it
// had: E2 82 gives one. Where the second byte is already impossible, each byte gets its own: 80
// may not follow E0, so E0 80 AF gives three.
const Broken kBroken[] = {
    {"two bytes that never start a character", "\xFF\xFE", times(2, kReplacement)},
    {"a stray continuation byte", "a\x80z", "a" + kReplacement + "z"},
    {"an overlong slash", "\xC0\xAF", times(2, kReplacement)},
    {"an overlong three-byte form", "\xE0\x80\xAF", times(3, kReplacement)},
    {"a character cut short", "\xE2\x82z", kReplacement + "z"},
    {"an emoji cut short at the end", "\xF0\x9F\x90", kReplacement},
    {"a surrogate", "\xED\xA0\x80", times(3, kReplacement)},
    {"past U+10FFFF", "\xF4\x90\x80\x80", times(4, kReplacement)},
    {"a five-byte form", "\xF8\x88\x80\x80\x80", times(5, kReplacement)},
};

TEST(ValidUtf8, ReplacesWhatIsNoCharacterAndKeepsTheRest) {
  // The explicit length 10 keeps the text after the NUL; built from the literal alone, the string
  // would end after "nul".
  const std::string kept[] = {"", "ñandú — «Ωмега» 🐉 l'été", std::string("nul\0inside", 10)};
  for (const std::string& text : kept) {
    EXPECT_TRUE(is_valid_utf8(text));
    EXPECT_EQ(valid_utf8(text), text);
  }
  for (const Broken& b : kBroken) {
    SCOPED_TRACE(b.what);
    EXPECT_FALSE(is_valid_utf8(b.bytes));
    EXPECT_EQ(valid_utf8(b.bytes), b.shown);
    // Valid characters on both sides must survive. After the cut-short emoji F0 9F 90 comes the F0
    // that starts the dragon, which must not be swallowed with the broken bytes.
    EXPECT_EQ(valid_utf8("é" + b.bytes + "🐉"), "é" + b.shown + "🐉");
    // Long runs of plain ASCII are skipped a word at a time: a fault at any place after one is found.
    for (size_t run = 5; run < 24; ++run) {
      const std::string ascii(run, 'a');
      EXPECT_FALSE(is_valid_utf8(ascii + b.bytes + ascii));
      EXPECT_EQ(valid_utf8(ascii + b.bytes + ascii), ascii + b.shown + ascii);
    }
  }
}

std::string hex(const std::string& bytes, const char* before = "") {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned because a negative char would index before the digits. FF gives
  // "FF", or "%FF" when before is "%".
  for (unsigned char c : bytes) {
    out += before;
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
// Encodes every byte, plain ASCII included, so 'z' becomes %7A.
std::string percent_encoded(const std::string& bytes) { return hex(bytes, "%"); }

// Sends commands through a real Dispatcher and worker pool, so that a failure takes the whole way
// from handler to reply.
class ReplyTextTest : public ::testing::Test {
 public:
  void SetUp() override {
    env.folders.documents = tmp / "Documents";
    env.folders.app_data = tmp / "data";
    std::filesystem::create_directories(env.folders.documents);
    dispatcher.add_service(files);
    dispatcher.add_service(sql);
    sql.load("sqlite:quillmere.db");
  }
  void TearDown() override { sql.on_exit(); }

  Reply call(const std::string& key, const json& args) {
    CommandRequest r;
    r.key = key;
    r.bridge_key = "k3y";
    r.content_type = "application/json";
    // dump throws on invalid UTF-8, so args cannot carry broken bytes as they are; the cases write
    // them as %FF or as hex digits.
    r.body = args.dump();
    std::promise<Reply> reply;
    auto answer = reply.get_future();
    EXPECT_TRUE(dispatcher.dispatch(std::move(r), [&](Reply rep) { reply.set_value(std::move(rep)); }));
    // Blocks until the callback has run, possibly on a worker thread, and so keeps the promise it
    // refers to alive. A command that never replied would leave the test waiting here.
    return answer.get();
  }

  // The order matters: the dispatcher is built from the permissions and workers above it, and the
  // folder, declared first, is removed last, after the services are gone.
  TempDir tmp;
  Environment env;
  PermissionSet permissions = PermissionSet::main_window();
  WorkerPool workers{2};
  Dispatcher dispatcher{permissions, "k3y", workers};
  FsService files{env};
  SqlService sql{env};
};

TEST_F(ReplyTextTest, EveryServicesFailureTextIsValidUtf8) {
  struct ErrorPath {
    const char* what;
    // The fixture is passed in because the lambdas in the table capture nothing.
    std::function<Reply(ReplyTextTest&, const std::string& bytes)> send;
    std::function<std::string(const std::string& shown)> expected;  // a part of the text
  };
  const ErrorPath paths[] = {
      {"a file read on a worker, its address decoding to the bytes",
       [](ReplyTextTest& t, const std::string& bytes) {
         return t.call("plugin:fs|read_file", {{"path", "file:///a/" + percent_encoded(bytes)}});
       },
       [](const std::string& shown) { return "forbidden path: /a/" + shown; }},
      {"a file test on the main thread",
       [](ReplyTextTest& t, const std::string& bytes) {
         return t.call("plugin:fs|exists", {{"path", "file:///a/" + percent_encoded(bytes)}});
       },
       [](const std::string& shown) { return "forbidden path: /a/" + shown; }},
      {"a database message quoting the bytes",
       [](ReplyTextTest& t, const std::string& bytes) {
         // 24 is "$", the start of a JSON path. For FF FE the query holds X'24FFFE' and stays
         // ASCII; the broken text arises only when SQLite evaluates the cast.
         const std::string path = "X'24" + hex(bytes) + "'";
         return t.call("plugin:sql|select", {{"db", "sqlite:quillmere.db"},
                                             {"query", "SELECT json_extract('{}', CAST(" + path + " AS TEXT))"},
                                             {"values", json::array()}});
       },
       [](const std::string& shown) { return "JSON path error near '" + shown + "'"; }},
      {"a command key",
       [](ReplyTextTest& t, const std::string& bytes) { return t.call("plugin:fs" + bytes + "|read_file", {}); },
       [](const std::string& shown) { return "Command plugin:fs" + shown + "|read_file not allowed by ACL"; }},
  };
  for (const ErrorPath& path : paths) {
    for (const Broken& b : kBroken) {
      SCOPED_TRACE(std::string(path.what) + ", " + b.what);
      Reply reply = path.send(*this, b.bytes);
      EXPECT_FALSE(reply.ok);
      const std::string text = reply.body.serialized();
      EXPECT_TRUE(is_valid_utf8(text)) << text;
      // A second check besides is_valid_utf8, since dump throws on bytes that are not UTF-8.
      EXPECT_NO_THROW(json(text).dump());  // as the script channel writes it out
      EXPECT_NE(text.find(path.expected(b.shown)), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace qm::testing
