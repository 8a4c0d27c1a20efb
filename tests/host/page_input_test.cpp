// What the pages can send that no check may choke on: addresses of any length, malformed
// script-channel messages, JSON nested without end.
#include <gtest/gtest.h>

#include <future>

#include "framework/command_request.hpp"
#include "framework/dispatcher.hpp"
#include "framework/json_limits.hpp"
#include "services/shell/addresses.hpp"

namespace qm {
namespace {

TEST(PageInput, AddressChecksTakeAddressesOfAnyLength) {
  const std::string long_web = "https://example.org/" + std::string(40000, 'a');
  struct Case {
    std::string address;
    bool shell, external;
  } cases[] = {
      {"https://example.org", true, true},
      {"http://x/", true, true},
      {"mailto:ana@example.org", true, true},
      {"tel:555", true, true},
      {"https://x", false, true},  // the shell wants a word character and one more character
      {"https:///x", false, true},
      {"https://", false, false},
      {"https://\nx", false, false},
      {"https://a\nb", false, true},
      {"HTTPS://example.org", false, false},
      {" https://example.org", false, false},
      {"javascript:alert(1)", false, false},
      {"file:///etc/passwd", false, false},
      {long_web, true, true},
      {"https://" + std::string(100000, '_'), true, true},
      {"mailto:" + std::string(60000, '.'), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address.substr(0, 40));
    EXPECT_EQ(shell_may_open(c.address), c.shell);
    EXPECT_EQ(is_external_address(c.address), c.external);
  }
}

TEST(PageInput, MalformedScriptMessagesAreDroppedWithAReason) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const char* malformed[] = {
      "",
      "not json",
      "[1,2]",
      R"({"raw":"yes"})",
      R"({"key":5})",
      R"({"payload":{}})",
      R"({"cmd":"plugin:app|name","callback":1,"error":2,"key":5})",
      R"({"cmd":"plugin:app|name","callback":1,"error":2,"raw":"yes"})",
      R"({"cmd":"plugin:app|name","callback":1,"error":2,"payload":{}})",
      R"({"cmd":"plugin:fs|write_file","callback":1,"error":2,"raw":true,"payload":"AAEC"})",
      R"({"cmd":"plugin:fs|write_file","callback":1,"error":2,"raw":true,"payload":[1,256]})",
      R"({"cmd":"plugin:fs|write_file","callback":1,"error":2,"raw":true,"payload":[1,-1]})",
      R"({"cmd":"plugin:fs|write_file","callback":1,"error":2,"raw":true,"payload":["1"]})",
      R"({"cmd":"plugin:app|name","callback":-1,"error":2})",
      R"({"cmd":"plugin:app|name","callback":4294967296,"error":2})",
      R"({"cmd":7,"callback":1,"error":2})",
      R"({"cmd":"plugin:app|name","callback":1,"error":2,"headers":[]})",
      R"({"cmd":"plugin:app|name","callback":1,"error":2,"headers":{"path":3}})",
  };
  for (const char* text : malformed) {
    SCOPED_TRACE(text);
    std::string problem;
    EXPECT_FALSE(read_script_message(text, problem).has_value());
    EXPECT_FALSE(problem.empty());
  }
  std::string problem;
  EXPECT_FALSE(read_script_message(R"({"cmd":"x","callback":1,"error":2,"payload":)" + deep + "}", problem));
  EXPECT_EQ(problem, "the message is nested deeper than 128 levels");

  auto call = read_script_message(
      R"({"cmd":"plugin:fs|write_file","callback":7,"error":8,"key":"k","raw":true,"payload":[0,255],)"
      R"("headers":{"Path":"a.txt","Quillmere-Key":"other","Content-Type":"text/html"}})",
      problem);
  ASSERT_TRUE(call.has_value()) << problem;
  EXPECT_EQ(call->ok_id, 7u);
  EXPECT_EQ(call->error_id, 8u);
  EXPECT_EQ(call->request.bridge_key, "k");  // the message's own key, not a header's
  EXPECT_EQ(call->request.content_type, "application/octet-stream");
  EXPECT_EQ(call->request.body, std::string("\0\xff", 2));
  EXPECT_EQ(call->request.headers.at("path"), "a.txt");

  call = read_script_message(R"({"cmd":"plugin:app|name","callback":1,"error":2,"key":"k"})", problem);
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->request.content_type, "application/json");
  EXPECT_EQ(call->request.body, "{}");
}

TEST(PageInput, JsonDepthIsCountedOutsideStrings) {
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_FALSE(json_nested_deeper_than(nested(128)));
  EXPECT_TRUE(json_nested_deeper_than(nested(129)));
  EXPECT_TRUE(json_nested_deeper_than(std::string(100000, '{')));
  EXPECT_FALSE(json_nested_deeper_than("\"" + std::string(1000, '[') + "\""));
  EXPECT_FALSE(json_nested_deeper_than(R"(["\"[[[", {"a":[1]}])", 3));
  EXPECT_TRUE(json_nested_deeper_than(R"(["\\", [[1]]])", 2));
}

class Echo : public Service {
 public:
  std::string name() const override { return "sql"; }
  std::vector<CommandSpec> commands() override {
    return {{"execute", false, [](Invocation& inv) { return Payload::of(inv.arg("values").size()); }}};
  }
};

TEST(PageInput, DeepRequestsAreRefusedWithAClearError) {
  PermissionSet permissions = PermissionSet::main_window();
  WorkerPool workers{1};
  Dispatcher dispatcher{permissions, "k", workers};
  Echo echo;
  dispatcher.add_service(echo);
  auto call = [&](std::string body) {
    CommandRequest r;
    r.key = "plugin:sql|execute";
    r.bridge_key = "k";
    r.content_type = "application/json";
    r.body = std::move(body);
    std::promise<Reply> reply;
    dispatcher.dispatch(std::move(r), [&](Reply rep) { reply.set_value(std::move(rep)); });
    return reply.get_future().get();
  };
  const std::string deep = std::string(100000, '[') + "1" + std::string(100000, ']');
  Reply refused = call(R"({"db":"sqlite:quillmere.db","query":"SELECT 1","values":[)" + deep + "]}");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.body.data, "invalid args for command `execute`: the request body is nested deeper than 128 levels");
  Reply fine = call(R"({"values":[[[["a"]]], {"b":[1]}]})");
  EXPECT_TRUE(fine.ok);
  EXPECT_EQ(fine.body.serialized(), "2");
}

}  // namespace
}  // namespace qm
