// The update service against a loopback feed, with throwaway minisign keys made at run time.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "context/config.hpp"
#include "framework/resources.hpp"
#include "services/updater/updater_service.hpp"
#include "support_http_server.hpp"
#include "support_services.hpp"

namespace qm::testing {

// A minisign key pair in a temporary folder, made with the minisign tool.
class MinisignKey {
 public:
  // -W makes a key without a password, so the tool has nothing to ask for. A failure does not
  // throw but leaves ok() false, which SetUp checks.
  explicit MinisignKey(const std::filesystem::path& dir) : dir_(dir) {
    std::filesystem::create_directories(dir_);
    ok_ = shell("minisign -G -W -p pub -s sec");
  }
  static bool tool_available() { return std::system("command -v minisign >/dev/null 2>&1") == 0; }
  bool ok() const { return ok_; }
  // The configured form: base64 of the two-line public-key file.
  std::string pubkey() const { return base64(read_text(dir_ / "pub")); }
  // The manifest form: base64 of the signature file's contents.
  std::string sign(const std::string& data, bool legacy, const std::string& comment = "release") const {
    write_text(dir_ / "payload", data);
    // Removes the signature of an earlier call, so that the one read below can only come from this
    // run.
    std::remove((dir_ / "payload.minisig").c_str());
    // legacy adds -l, which signs the data itself instead of its hash. The comment goes into
    // single quotes on a shell line, so it must not contain one. A failed run gives an empty
    // string.
    if (!shell(std::string("minisign -S ") + (legacy ? "-l " : "") + "-s sec -m payload -x payload.minisig -t '" +
               comment + "'"))
      return {};
    return base64(read_text(dir_ / "payload.minisig"));
  }

 private:
  bool shell(const std::string& command) const {
    // Runs inside the key's folder, so commands can use bare file names. With input from
    // /dev/null, a prompt meets the end of input instead of hanging the test.
    std::string line = "cd '" + dir_.string() + "' && " + command + " </dev/null >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
  }
  std::filesystem::path dir_;
  bool ok_ = false;
};

// Fixture that owns the feed server, the keys and what the service depends on. env points at
// sibling members, and service is declared after them so that it is destroyed before them.
class UpdaterTest : public ::testing::Test {
 protected:
  // What the launch hook saw at the moment of the call; contents and mode are copied because the
  // file may change or vanish afterwards.
  struct Launch {
    std::filesystem::path installer;
    std::vector<std::string> args;
    std::string bytes;
    mode_t mode = 0;
  };

  void SetUp() override {
    // Skipping here also skips the test body, so no test runs without keys.
    if (!MinisignKey::tool_available()) GTEST_SKIP() << "the minisign tool is not installed";
    key = std::make_unique<MinisignKey>(keys / "a");
    other_key = std::make_unique<MinisignKey>(keys / "b");
    ASSERT_TRUE(key->ok() && other_key->ok());
    context.config = default_app_config();
    context.config.version = "1.0.3";  // the running version the feeds of the tests compare against
    env.context = &context;
    env.desktop = &desktop;
    env.resources = &resources;
  }
  void TearDown() override {
    // Deletes the installer's whole parent folder, so an installer must lie in a folder of its
    // own.
    for (const auto& l : launches) std::filesystem::remove_all(l.installer.parent_path());
  }

  // Builds a new service and drops the previous one, so a reference from an earlier call is no
  // longer valid.
  UpdaterService& make_service(std::vector<std::string> endpoints, std::string pubkey) {
    service = std::make_unique<UpdaterService>(env, UpdaterConfig{std::move(endpoints), std::move(pubkey)});
    // Records the launch in place of running an installer.
    service->launch = [this](const std::filesystem::path& installer, const std::vector<std::string>& args) {
      struct stat st {};
      ::stat(installer.c_str(), &st);
      // The mask drops the file type and keeps the permission bits, so a test can compare the mode
      // with an octal number.
      launches.push_back({installer, args, read_text(installer), st.st_mode & 07777});
    };
    return *service;
  }
  UpdaterService& make_service() { return make_service({server.url("/latest.json")}, key->pubkey()); }

  // Builds a complete manifest whose single platform is linux-x86_64; tests that need a broken one
  // alter the result or pass an incomplete entry.
  static json manifest(const std::string& version, json entry) {
    return {{"version", version},
            {"notes", "Correcciones"},
            {"pub_date", "2025-03-01T10:00:00Z"},
            {"platforms", {{"linux-x86_64", std::move(entry)}}}};
  }
  void serve_manifest(const json& m) { server.route("/latest.json", {200, m.dump()}); }

  TempDir keys;
  std::unique_ptr<MinisignKey> key, other_key;
  TestHttpServer server;
  Context context;
  RecordingDesktop desktop;
  ResourceTable resources;
  Environment env;
  std::unique_ptr<UpdaterService> service;
  std::vector<Launch> launches;
};

}  // namespace qm::testing
