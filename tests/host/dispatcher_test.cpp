/*
 * Follows a command request through the Dispatcher: bridge key check, permission check, lookup,
 * reading of the body, the handler, and the reply callback. Small services that echo what they
 * were handed make the dispatcher's own work visible in the replies. Replies may arrive on another
 * thread, so the tests collect them through promises and futures. The later tests cover what
 * happens around a command: refusal notices and their rate, replies that fail to send, and which
 * thread or pool does the work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "framework/dispatcher.hpp"

namespace qm {
namespace {

// Answers under the name "sql" with the arguments it received. The flag after each command name
// tells whether it runs on a worker: only "execute" does here. "load" always throws, to show that
// the text of a CommandError reaches the page unchanged.
class EchoService : public Service {
 public:
  std::string name() const override { return "sql"; }
  std::vector<CommandSpec> commands() override {
    return {
        {"select", false,
         [](Invocation& inv) {
           return Payload::of({{"query", inv.arg_string("query")}, {"scope", inv.scope.allow.size()}});
         }},
        {"execute", true, [](Invocation& inv) { return Payload::of(inv.arg("values")); }},
        {"load", false, [](Invocation&) -> Payload { throw CommandError("invalid connection url: x"); }},
    };
  }
};

// Reports the size of the raw body, the path header and the allowed patterns, so a test can see
// exactly what the dispatcher put into the Invocation.
class Files : public Service {
 public:
  std::string name() const override { return "fs"; }
  std::vector<CommandSpec> commands() override {
    return {{"write_file", false, [](Invocation& inv) {
               return Payload::of({{"bytes", inv.raw ? inv.raw->size() : 0},
                                   {"path", inv.headers["path"]},
                                   {"allow", inv.scope.allow}});
             }}};
  }
};

// Members are built in the order they are declared, and the dispatcher is given the permissions
// and the worker pool, so those two must stay above it.
struct DispatcherTest : ::testing::Test {
  PermissionSet permissions = PermissionSet::main_window();
  WorkerPool workers{2};
  Dispatcher dispatcher{permissions, "k3y", workers};
  EchoService sql;
  Files files;
  DispatcherTest() {
    dispatcher.add_service(sql);
    dispatcher.add_service(files);
  }

  // Sends a request and blocks until its reply arrives, from whichever thread; a command that
  // never replied would hang the test. An empty bridge key is replaced by the right one here, so a
  // test of an empty key has to call dispatch itself.
  Reply call(CommandRequest r) {
    std::promise<Reply> reply;
    auto fut = reply.get_future();
    if (r.bridge_key.empty()) r.bridge_key = "k3y";
    if (r.content_type.empty()) r.content_type = "application/json";
    // True means the request was accepted and gets an answer, even if that answer is a refusal by
    // the permissions.
    EXPECT_TRUE(dispatcher.dispatch(std::move(r), [&](Reply rep) { reply.set_value(std::move(rep)); }));
    return fut.get();
  }
  Reply call(const std::string& key, const std::string& body, const std::string& window = "main") {
    CommandRequest r;
    r.key = key;
    r.window = window;
    r.body = body;
    return call(std::move(r));
  }
};

// The refusals show the order of the checks. "plugin:menu|new" passes the permissions and then
// fails as not found, as no such service is registered, while "plugin:nothing|at_all" is equally
// unknown but is stopped earlier by the permissions. The window counts too: "select" is allowed
// for "main" and refused for "other".
TEST_F(DispatcherTest, RepliesAndRefusals) {
  struct Case {
    const char* key;
    const char* body;
    const char* window;
    bool ok;
    std::string text;  // error text, or the JSON reply
  };
  const Case cases[] = {
      {"plugin:sql|select", R"({"query":"SELECT 1"})", "main", true, R"({"query":"SELECT 1","scope":0})"},
      {"plugin:sql|execute", R"({"values":[1,"a"]})", "main", true, R"([1,"a"])"},
      {"plugin:sql|load", R"({"db":"x"})", "main", false, "invalid connection url: x"},
      {"plugin:sql|select", "{}", "main", false,
       "invalid args `query` for command `select`: command select missing required key query"},
      {"plugin:sql|select", R"({"query":5})", "main", false,
       "invalid args `query` for command `select`: invalid type: expected a string"},
      {"plugin:sql|close", "{}", "main", false, "Command plugin:sql|close not allowed by ACL"},
      {"plugin:sql|select", R"({"query":"x"})", "other", false, "Command plugin:sql|select not allowed by ACL"},
      {"plugin:menu|new", "{}", "main", false, "Command plugin:menu|new not found"},
      {"plugin:nothing|at_all", "{}", "main", false, "Command plugin:nothing|at_all not allowed by ACL"},
  };
  for (const Case& c : cases) {
    Reply r = call(c.key, c.body, c.window);
    EXPECT_EQ(r.ok, c.ok) << c.key;
    if (c.ok) {
      EXPECT_EQ(r.body.serialized(), c.text) << c.key;
    } else {
      EXPECT_EQ(r.body.content_type(), "text/plain");
      EXPECT_EQ(r.body.data, c.text) << c.key;
    }
  }
}

TEST_F(DispatcherTest, RawBodiesCarryHeadersAndScope) {
  CommandRequest r;
  r.key = "plugin:fs|write_file";
  r.content_type = "application/octet-stream";
  // The length is given because the first byte is zero: built from the bare literal, the string
  // would be empty.
  r.body = std::string("\0\1\2", 3);
  r.headers["path"] = "Quillmere%2Fa.png";
  Reply reply = call(std::move(r));
  ASSERT_TRUE(reply.ok) << reply.body.data;
  EXPECT_EQ(reply.body.value["bytes"], 3);
  // The dispatcher hands headers on as they came; the percent escape is still there for the
  // service to decode.
  EXPECT_EQ(reply.body.value["path"], "Quillmere%2Fa.png");
  EXPECT_EQ(reply.body.value["allow"], json::array({"$DOCUMENT/**"}));
}

TEST_F(DispatcherTest, WrongBridgeKeyRunsNothingAndRepliesNothing) {
  bool answered = false;
  CommandRequest r;
  r.key = "plugin:sql|select";
  r.bridge_key = "wrong";
  r.body = R"({"query":"x"})";
  ::testing::internal::CaptureStderr();
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 20000; ++i) {
    // Even rounds send an empty key and odd rounds a wrong one, so a missing key is shown to be
    // refused just like a false one.
    r.bridge_key = i % 2 ? "wrong" : "";
    // The request is passed as a copy, so the same object serves all rounds. False means that no
    // reply will follow.
    EXPECT_FALSE(dispatcher.dispatch(r, [&](Reply) { answered = true; }));
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(answered);
  // The first refusal is told at once, the rest as a count at most once a second.
  EXPECT_EQ(err.rfind("quillmere: a command request was refused: the bridge key did not match\n", 0), 0u);
  // One line is the first refusal, then at most one per second. The elapsed time is rounded down,
  // hence the last 1: a run of 0.9 seconds counts as 0 and may print two lines.
  EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1 + seconds.count() + 1) << err;
  // Neither the key that was offered nor the real one may show up in the log.
  EXPECT_EQ(err.find("wrong"), std::string::npos);
  EXPECT_EQ(err.find("k3y"), std::string::npos);
}

// The transport may fail to send a reply from a worker (text it cannot write out, a page gone):
// the page then gets a failure reply, and the worker and the process go on.
TEST_F(DispatcherTest, AReplyThatCannotBeSentFromAWorkerBecomesAFailureReply) {
  CommandRequest r;
  r.key = "plugin:sql|execute";
  r.bridge_key = "k3y";
  r.content_type = "application/json";
  r.body = R"({"values":[1]})";
  std::promise<Reply> delivered;
  int calls = 0;
  EXPECT_TRUE(dispatcher.dispatch(r, [&](Reply reply) {
    // Only the first delivery fails. The dispatcher must then call the same callback a second time
    // with a failure reply, and that one fulfils the promise.
    if (++calls == 1) throw std::runtime_error("invalid UTF-8 byte at index 3");
    delivered.set_value(std::move(reply));
  }));
  Reply reply = delivered.get_future().get();
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.body.data,
            "command plugin:sql|execute failed: its reply could not be sent: invalid UTF-8 byte at index 3");
  EXPECT_TRUE(call("plugin:sql|execute", R"({"values":[2]})").ok);  // the workers still answer
}

// A command that runs on a worker reads its body there, refusals included: a large body never
// holds up the thread that hands the request over (the window's main thread).
TEST_F(DispatcherTest, AWorkerCommandsBodyIsReadOnTheWorker) {
  // One valid body, one malformed and one of 200 nested open brackets. If the body were read
  // before the hand-over, the refusals of the bad ones would come back on the calling thread.
  for (const std::string& body : {std::string(R"({"values":[1]})"), std::string("{not json"), std::string(200, '[')}) {
    CommandRequest r;
    r.key = "plugin:sql|execute";
    r.bridge_key = "k3y";
    r.content_type = "application/json";
    r.body = body;
    std::promise<std::thread::id> answered;
    dispatcher.dispatch(std::move(r), [&](const Reply&) { answered.set_value(std::this_thread::get_id()); });
    EXPECT_NE(answered.get_future().get(), std::this_thread::get_id()) << body;
  }
}

// Traced with the numbers below: the call at time 0 is written at once. The call at 1.0 s is the
// 10000th after it and writes that count. The last 9999 calls end at 1.9999 s, short of the next
// interval, and their count is written when the notice goes out of scope.
TEST(RepeatedNotice, WritesTheFirstThenACountAtMostOncePerInterval) {
  // The notice reads this variable as its clock, so the test moves time by hand and never sleeps.
  auto now = RepeatedNotice::Clock::time_point{};
  ::testing::internal::CaptureStderr();
  {
    RepeatedNotice notice("refused", std::chrono::seconds(1), [&] { return now; });
    for (int i = 0; i < 20000; ++i) {  // two seconds' worth, one each 100 µs
      notice.note();
      now += std::chrono::microseconds(100);
    }
    now += std::chrono::seconds(5);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "refused\nrefused (10000 times since the last line)\nrefused (9999 times since the last line)\n");
}

// A command that waits on the network runs on threads of its own: SQL commands on the workers
// go on meanwhile.
TEST(DispatcherLanes, NetworkWaitsDoNotHoldTheWorkers) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  class Mixed : public Service {
   public:
    explicit Mixed(std::shared_future<void> gate) : gate_(std::move(gate)) {}
    std::string name() const override { return "updater"; }
    std::vector<CommandSpec> commands() override {
      // The fourth field sends "check" to the network pool. "download" leaves it out and so runs
      // on the ordinary workers.
      return {{"check", true,
               [this](Invocation&) {
                 gate_.wait();
                 return Payload::of("checked");
               },
               true},
              {"download", true, [](Invocation&) { return Payload::of("ran"); }}};
    }
    std::shared_future<void> gate_;
  } mixed(released);
  PermissionSet permissions = PermissionSet::main_window();
  // One thread in each pool is what gives the test its force: if "check" ran on the workers, it
  // would hold the only one and "download" could not finish.
  WorkerPool workers{1}, network{1};
  Dispatcher dispatcher{permissions, "k", workers, &network};
  dispatcher.add_service(mixed);
  auto send = [&](const char* key) {
    // The callback shares ownership of the promise, because send returns before the reply has
    // arrived.
    auto reply = std::make_shared<std::promise<Reply>>();
    CommandRequest r;
    r.key = key;
    r.bridge_key = "k";
    dispatcher.dispatch(std::move(r), [reply](Reply rep) { reply->set_value(std::move(rep)); });
    return reply->get_future();
  };
  auto waiting = send("plugin:updater|check");
  auto other = send("plugin:updater|download");
  ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(other.get().body.serialized(), "\"ran\"");
  // A wait of zero only asks for the state: "check" must still be held at the gate after
  // "download" has answered.
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  // The gate has to open before the next get(), which would otherwise wait for ever.
  release.set_value();
  EXPECT_EQ(waiting.get().body.serialized(), "\"checked\"");
}

TEST(DispatcherKey, RandomKeysDiffer) {
  std::string a = Dispatcher::random_key(), b = Dispatcher::random_key();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace qm
