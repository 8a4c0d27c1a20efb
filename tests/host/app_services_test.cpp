// Application information, process, window and shell services over a recording desktop.
#include <gtest/gtest.h>

#include "context/config.hpp"
#include "services/app/app_service.hpp"
#include "services/process/process_service.hpp"
#include "services/shell/shell_service.hpp"
#include "services/spelling/spelling_service.hpp"
#include "services/window/window_service.hpp"
#include "support_services.hpp"

namespace qm::testing {
namespace {

// Each test gets its own fixture, so the desktop's counters and lists start empty and can be
// compared whole.
class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.config = default_app_config();
    // The environment holds plain pointers to its sibling members. A service built from it must
    // stay inside the test body, where it is gone before the fixture is.
    env.context = &context;
    env.desktop = &desktop;
  }
  Context context;
  RecordingDesktop desktop;
  Environment env;
};

TEST_F(AppServicesTest, ApplicationInformationComesFromTheConfiguration) {
  AppService app(env);
  EXPECT_EQ(run(app, "version").value, kVersion);
  EXPECT_EQ(run(app, "name").value, "Quillmere");
  EXPECT_EQ(run(app, "identifier").value, "com.tolvane.quillmere");
  // A missing bundle type is answered as JSON null, not as an empty text.
  EXPECT_EQ(run(app, "bundle_type").value, nullptr);
  EXPECT_EQ(run(app, "host_version").value, kVersion);
}

TEST_F(AppServicesTest, ProcessCommandsReachTheDesktop) {
  ProcessService process(env);
  run(process, "restart");
  EXPECT_EQ(desktop.restarts, 1);
  run(process, "exit", {{"code", 3}});
  EXPECT_EQ(desktop.exits, std::vector<int>{3});
  // Numeric text is not converted: "3" is refused although the number 3 was accepted just before.
  EXPECT_EQ(rejection([&] {
              run(process, "exit", {{"code", "3"}});
            }),
            "invalid args `code` for command `exit`: invalid type: expected i32");
  // Still only the 3 of the valid call: arguments are checked before the desktop is asked to exit.
  EXPECT_EQ(desktop.exits.size(), 1u);
}

TEST_F(AppServicesTest, FullScreenGoesOnAndOff) {
  WindowService window(env);
  EXPECT_EQ(run(window, "set_fullscreen", {{"label", "main"}, {"value", true}}).value, nullptr);
  EXPECT_EQ(run(window, "is_fullscreen", {{"label", "main"}}).value, true);
  run(window, "set_fullscreen", {{"label", "main"}, {"value", false}});
  EXPECT_EQ(run(window, "is_fullscreen", {{"label", "main"}}).value, false);
  EXPECT_EQ(rejection([&] {
              run(window, "set_fullscreen", {{"label", "main"}, {"value", "yes"}});
            }),
            "invalid args `value` for command `set_fullscreen`: invalid type: expected a boolean");
  // The value is valid here, so the refusal can only come from the label.
  EXPECT_EQ(rejection([&] {
              run(window, "set_fullscreen", {{"label", "other"}, {"value", true}});
            }),
            "window not found");
}

// The expected lists put the requested tag first, with its hyphen turned into an underscore,
// followed by es_MX, es_ES, es and en_US. A language already among those moves to the front
// instead of appearing twice: es-ES gives es_ES, es_MX, es, en_US.
TEST_F(AppServicesTest, SpellCheckingStartsWithTheNovelsLanguageFirst) {
  SpellingService spelling(env);
  using Names = std::vector<std::string>;
  run(spelling, "start");
  run(spelling, "start", {{"language", "es-ES"}});
  run(spelling, "start", {{"language", "en-GB"}});
  run(spelling, "start", {{"language", "pt"}});
  EXPECT_EQ(desktop.spell_checking, (std::vector<Names>{{"es_MX", "es_ES", "es", "en_US"},
                                                        {"es_ES", "es_MX", "es", "en_US"},
                                                        {"en_GB", "es_MX", "es_ES", "es", "en_US"},
                                                        {"pt", "es_MX", "es_ES", "es", "en_US"}}));
  // A path, a comma-separated list, an empty text and a number all get the same message, so a
  // wrong type is not reported differently from a malformed tag.
  for (json bad : {json("../es"), json("es-MX,en"), json(""), json(7)})
    EXPECT_EQ(rejection([&] {
                run(spelling, "start", {{"language", bad}});
              }),
              "invalid args `language` for command `start`: expected a language tag such as es-MX")
        << bad;
  // One list for each of the four valid starts: a refused tag must not fall back to the default
  // languages.
  EXPECT_EQ(desktop.spell_checking.size(), 4u);
}

TEST_F(AppServicesTest, ShellOpensOnlyMailPhoneAndWebAddresses) {
  ShellService shell(env);
  const std::string refusal =
      std::string("Scoped command argument at position 0 was found, but failed regex validation ") +
      "^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+";
  struct Case {
    std::string address;
    bool opens;
  } cases[] = {
      {"https://example.org/quillmere", true},
      {"http://example.org", true},
      {"mailto:ana@example.org", true},
      {"tel:555123", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.org/x", false},
      {"https://", false},
      {"https:///x", false},
      {" https://example.org", false},
      {"HTTPS://example.org", false},
      {"smb://host/share", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(rejection([&] { run(shell, "open", {{"path", c.address}}); }), c.opens ? "" : refusal);
  }
  // Built from the same table in the same order, so an address that was altered, repeated or
  // wrongly let through shows up as a difference.
  std::vector<std::string> expected;
  for (const auto& c : cases)
    if (c.opens) expected.push_back(c.address);
  EXPECT_EQ(desktop.opened, expected);

  // The address passes the pattern here, so a handler that fails must be reported with its own
  // message.
  desktop.open_result = false;
  EXPECT_EQ(rejection([&] {
              run(shell, "open", {{"path", "https://example.org"}});
            }),
            "the address could not be opened in the default handler");
}

}  // namespace
}  // namespace qm::testing
