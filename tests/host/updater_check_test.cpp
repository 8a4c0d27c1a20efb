// plugin:updater|check against a loopback feed: no update, failures and the pending update.
#include <gtest/gtest.h>

#include <regex>

#include "updater_fixture.hpp"

namespace qm::testing {
namespace {

using Response = TestHttpServer::Response;

// Serves one feed answer after another to the same service and compares what check replies. The
// entry is complete, so a case fails for what it changes and not for something else.
TEST_F(UpdaterTest, FeedAnswerDecidesTheReply) {
  const json entry = {{"url", "http://127.0.0.1/x"}, {"signature", "c2ln"}};
  // Expected for both 404 and 500; the 500 carries a valid manifest for 2.0.0, which must be
  // ignored because of its status.
  const std::string fetch_failed = "Could not fetch a valid release JSON from the remote";
  json no_platforms = manifest("1.1.0", entry);
  no_platforms.erase("platforms");
  // The version is newer than the running one, so the check gets as far as looking up the platform
  // and fails there.
  json windows_only = manifest("1.1.0", entry);
  windows_only["platforms"] = {{"windows-x86_64", entry}};
  // The running version is 1.0.3. A feed with 1.0.3 or 1.0.2 offers nothing newer, and neither
  // does 1.0.3-rc.1, since a pre-release ranks below its release in semantic versioning.
  struct Case {
    std::string name;
    Response response;
    std::string error;  // "" when the reply is null
  } cases[] = {
      {"no content", {204, ""}, ""},
      {"same version", {200, manifest("1.0.3", entry).dump()}, ""},
      {"older version", {200, manifest("1.0.2", entry).dump()}, ""},
      {"pre-release of the same version", {200, manifest("1.0.3-rc.1", entry).dump()}, ""},
      {"not found", {404, "no"}, fetch_failed},
      {"server error", {500, manifest("2.0.0", entry).dump()}, fetch_failed},
      {"not JSON", {200, "<html>"}, "the release JSON is not a JSON object"},
      {"nested without end",
       {200, R"({"version":"2.0.0","notes":)" + std::string(100000, '[') + "}"},
       "the release JSON is nested deeper than 128 levels"},
      {"bad version",
       {200, R"({"version":"uno","platforms":{}})"},
       "the `version` field of the release JSON is not a semantic version"},
      {"no platforms", {200, no_platforms.dump()}, "the `platforms` field of the release JSON is not an object"},
      {"other platform only",
       {200, windows_only.dump()},
       "the platform `linux-x86_64` was not found on the response `platforms` object"},
      {"no url",
       {200, manifest("1.1.0", {{"signature", "c2ln"}}).dump()},
       "the `url` field was not set on the updater response"},
      {"no signature",
       {200, manifest("1.1.0", {{"url", "http://127.0.0.1/x"}}).dump()},
       "the `signature` field was not set on the updater response"},
  };
  auto& updater = make_service();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the previous case's answer at the address the service was made with.
    server.route("/latest.json", c.response);
    json reply;
    // rejection gives an empty text when the call succeeds, so one comparison covers both the
    // failing cases and those with a null reply.
    EXPECT_EQ(rejection([&] { reply = run(updater, "check").value; }), c.error);
    if (c.error.empty()) {
      EXPECT_EQ(reply, nullptr);
    }
  }
}

TEST_F(UpdaterTest, NewerVersionBecomesAPendingUpdate) {
  const json m = manifest("1.1.0", {{"url", server.url("/q.AppImage")}, {"signature", "c2ln"}});
  // The route is the address after substitution: linux for the target, x86_64 for the arch and
  // 1.0.3 for the current version. The arch placeholder is written with percent-encoded braces,
  // which must be recognized too; an address left unfilled would get a 404.
  server.route("/linux/x86_64/1.0.3/latest.json", {200, m.dump()});
  auto& updater =
      make_service({server.url("/{{target}}/%7B%7Barch%7D%7D/{{current_version}}/latest.json")}, key->pubkey());

  json info = run(updater, "check").value;
  EXPECT_EQ(info["currentVersion"], "1.0.3");
  EXPECT_EQ(info["version"], "1.1.0");
  EXPECT_EQ(info["date"], "2025-03-01T10:00:00Z");
  EXPECT_EQ(info["body"], "Correcciones");
  // The whole manifest is passed on, not just the fields picked out above.
  EXPECT_EQ(info["rawJson"], m);
  ASSERT_TRUE(info["rid"].is_number_unsigned());
  // The rid must lead to a live entry in the resource table, where the pending update is kept for
  // later commands.
  EXPECT_NE(resources.get<void>(info["rid"].get<uint32_t>()), nullptr);

  auto requests = server.requests();
  // Exactly one request was made; the size is asserted first because the next lines index the
  // list.
  ASSERT_EQ(requests.size(), 1u);
  // Header names are looked up in lower case, as the test server stores them.
  EXPECT_EQ(requests[0].headers["accept"], "application/json");
  EXPECT_EQ(requests[0].headers["user-agent"], "quillmere-updater/1.0.3");
}

TEST_F(UpdaterTest, EndpointsAreTriedInOrderAndTheLastFailureIsReported) {
  // An empty list has its own message, as there is no failed attempt to report.
  EXPECT_EQ(rejection([&] { run(make_service({}, key->pubkey()), "check"); }),
            "Updater does not have any endpoints set.");

  const std::string unreachable = "http://127.0.0.1:" + std::to_string(TestHttpServer::unused_port()) + "/latest.json";
  // Keeps the message of a lone network failure, to compare with the run over two addresses below.
  std::string network = rejection([&] { run(make_service({unreachable}, key->pubkey()), "check"); });
  // The wording comes from the transfer library, so the test asks no more than that the address is
  // named.
  EXPECT_NE(network.find("127.0.0.1"), std::string::npos) << network;

  // A 404 after a network failure leaves the network failure as the last one. The transfer
  // library names how long the attempt took, which differs from one attempt to the next.
  const auto untimed = [](const std::string& text) {
    return std::regex_replace(text, std::regex(" after [0-9]+ ms"), "");
  };
  server.route("/missing.json", {404, ""});
  EXPECT_EQ(untimed(rejection([&] {
              run(make_service({unreachable, server.url("/missing.json")}, key->pubkey()), "check");
            })),
            untimed(network));

  // A failing first address does not stop a good second one.
  server.route("/broken.json", {500, ""});
  // 1.0.4 is newer than the running 1.0.3, so the second address yields an update although the
  // first one answered 500.
  serve_manifest(manifest("1.0.4", {{"url", "http://127.0.0.1/x"}, {"signature", "c2ln"}}));
  json info = run(make_service({server.url("/broken.json"), server.url("/latest.json")}, key->pubkey()), "check").value;
  EXPECT_EQ(info["version"], "1.0.4");
}

}  // namespace
}  // namespace qm::testing
