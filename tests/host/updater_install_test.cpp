// plugin:updater|download_and_install: progress messages, signature checks and the hand-over.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/process.hpp"
#include "services/updater/installer.hpp"
#include "updater_fixture.hpp"

namespace qm::testing {
namespace {

using Response = TestHttpServer::Response;

// Drives an update from feed to hand-over against a local test server: `publish` serves the
// installer with its signed manifest and runs `check` for a rid, and `install` passes that rid to
// `download_and_install`. The outcome is read from the rejection text, the channel messages in
// `page`, and the `launches` and `desktop.releases` records. `make_service` has to come before
// `publish`, which checks through the current service. The hand-over test at the end stands apart,
// forking a child that starts a real script.
class UpdaterInstallTest : public UpdaterTest {
 protected:
  // Publishes the installer under /q.AppImage with the given signature, checks, and returns the rid.
  uint32_t publish(const std::string& bytes, const std::string& signature, Response response = {}) {
    // The body of a passed response is overwritten, so callers choose only the status, headers and
    // manner of sending.
    response.body = bytes;
    server.route("/q.AppImage", response);
    serve_manifest(manifest("1.1.0", {{"url", server.url("/q.AppImage")}, {"signature", signature}}));
    return run(*service, "check").value["rid"].get<uint32_t>();
  }
  // Runs download_and_install with a channel that records into `page`.
  std::string install(uint32_t rid) {
    Invocation inv = invocation("updater", "download_and_install", {{"onEvent", "__CHANNEL__:77"}, {"rid", rid}});
    inv.page = page;
    // An accepted install yields an empty string, which the tests compare against; a refused one
    // yields its error text.
    return rejection([&] { run(*service, inv); });
  }
  std::vector<json> events() const {
    std::vector<json> out;
    for (const auto& m : page->messages) {
      EXPECT_EQ(m.channel, 77u);
      // Indexes must run from 0 without gaps: the third message finds two entries in `out` and
      // must carry index 2. A second install recorded in the same page therefore needs its
      // messages cleared first.
      EXPECT_EQ(m.index, out.size());
      out.push_back(m.end ? json("end") : m.message);
    }
    return out;
  }
  uint64_t progress_total(const std::vector<json>& ev) const {
    uint64_t total = 0;
    // The closing entry is the plain string "end", so the object test must come before the lookup
    // by key, which throws on a string.
    for (const auto& e : ev)
      if (e.is_object() && e["event"] == "Progress") total += e["data"]["chunkLength"].get<uint64_t>();
    return total;
  }

  std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
  // 22 bytes of script and 100000 of padding make 100022 bytes, enough to exceed the 50000-byte
  // limit set in a later test.
  const std::string installer = std::string("#!/bin/sh\necho update\n") + std::string(100000, 'x');
};

TEST_F(UpdaterInstallTest, VerifiedInstallerIsHandedOverInBothSignatureVariants) {
  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "Ed (legacy)" : "ED (pre-hashed)");
    make_service();
    // Both passes share one fixture; without these resets the second would see two launches and
    // message indexes that start over halfway.
    page->messages.clear();
    launches.clear();
    desktop.releases = 0;
    uint32_t rid = publish(installer, key->sign(installer, legacy));
    EXPECT_EQ(install(rid), "");

    auto ev = events();
    // Started, at least one Progress, Finished and the end mark; stopping here on fewer keeps the
    // accesses by position below within bounds.
    ASSERT_GE(ev.size(), 4u);
    EXPECT_EQ(ev.front(), json({{"event", "Started"}, {"data", {{"contentLength", installer.size()}}}}));
    EXPECT_EQ(progress_total(ev), installer.size());
    EXPECT_EQ(ev[ev.size() - 2], json({{"event", "Finished"}}));
    EXPECT_EQ(ev.back(), "end");

    EXPECT_EQ(desktop.releases, 1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].bytes, installer);
    EXPECT_EQ(launches[0].installer.filename(), "q.AppImage");
    // With a start position of 0, `rfind` can match only at the beginning, so this is a prefix
    // test on the directory name.
    EXPECT_EQ(launches[0].installer.parent_path().filename().string().rfind("quillmere-update-", 0), 0u);
    EXPECT_EQ(launches[0].mode, 0700u);
    // The fixed switches come first and the host's own arguments follow `/ARGS`, in their original
    // order.
    std::vector<std::string> args{"/P", "/R", "/UPDATE", "/ARGS"};
    for (const auto& a : own_arguments()) args.push_back(a);
    EXPECT_EQ(launches[0].args, args);
  }
}

TEST_F(UpdaterInstallTest, DownloadWithoutLengthStartsWithNullAndCountsEveryByte) {
  make_service();
  Response response;
  response.content_length = false;
  // At 4096 bytes a piece, the 100022 bytes make 24 full pieces and a last one of 1718, so the sum
  // also covers a short tail.
  response.piece = 4096;
  uint32_t rid = publish(installer, key->sign(installer, false), response);
  EXPECT_EQ(install(rid), "");
  auto ev = events();
  EXPECT_EQ(ev.front(), json({{"event", "Started"}, {"data", {{"contentLength", nullptr}}}}));
  EXPECT_EQ(progress_total(ev), installer.size());
  EXPECT_EQ(launches.size(), 1u);
}

// A large installer served without a length goes to disk as it arrives: the host's memory stays
// near where it was, and the page hears of the progress a few times a second, not once a piece.
TEST_F(UpdaterInstallTest, AnUnannouncedLargeBodyGoesToDiskNotMemory) {
  constexpr size_t kMiB = size_t{1} << 20, kRepeat = 64;
  std::string block(kMiB, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 7919) >> 5);
  std::string body;
  body.reserve(block.size() * kRepeat);
  for (size_t i = 0; i < kRepeat; ++i) body += block;
  // Signed over all 64 MiB, since that is what the download adds up to, although the server is
  // given one block to repeat.
  const std::string signature = key->sign(body, false);
  // The 64 MiB must be given back before the idle reading; if kept as spare memory, a download
  // buffered in memory could reuse it without raising the peak.
  body = std::string();
  body.shrink_to_fit();

  make_service();
  Response response;
  response.content_length = false;
  response.repeat = kRepeat;
  uint32_t rid = publish(block, signature, response);
  // The second field of statm counts resident pages, so 1000 pages of 4096 bytes give 4096000. It
  // covers the whole process, not just the service.
  const auto resident = [] {
    std::ifstream statm("/proc/self/statm");
    size_t size = 0, pages = 0;
    statm >> size >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
  };
  const size_t idle = resident();
  // Starting at the idle value keeps `peak - idle` from wrapping below zero, as both are unsigned.
  std::atomic<size_t> peak{idle};
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    while (!done) {
      // Only this thread writes `peak`, so a separate load and store cannot lose an update.
      peak = std::max(peak.load(), resident());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  uintmax_t handed_over = 0;
  // Records just the file size and leaves the launch entry's bytes empty, so the installer is not
  // read back into the memory being measured. Sampling ends as soon as the file is handed over.
  service->launch = [&](const std::filesystem::path& file, const std::vector<std::string>&) {
    done = true;
    handed_over = std::filesystem::file_size(file);
    launches.push_back({file, {}, {}, 0});  // removed after the test
  };
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(install(rid), "");
  const auto took = std::chrono::steady_clock::now() - started;
  // Set again because a refused install never reaches the launch callback, and `join` would then
  // wait forever.
  done = true;
  watcher.join();

  EXPECT_EQ(handed_over, kMiB * kRepeat);
  // The allowance is a quarter of the body, so holding the whole 64 MiB in memory would fail.
  EXPECT_LT(peak - idle, 16 * kMiB) << "idle " << idle / kMiB << " MiB, peak " << peak / kMiB << " MiB";
  const auto ev = events();
  EXPECT_EQ(progress_total(ev), kMiB * kRepeat);
  const auto progress =
      std::count_if(ev.begin(), ev.end(), [](const json& e) { return e.is_object() && e["event"] == "Progress"; });
  // One message per 100 ms plus two: a download of 1234 ms may report at most 14 times.
  EXPECT_LE(progress, 2 + std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 100);
}

TEST_F(UpdaterInstallTest, NothingIsInstalledUnlessTheSignatureHolds) {
  const std::string good = key->sign(installer, false);
  std::string file = unbase64(good);
  // The trusted comment altered after signing.
  std::string altered_comment = file;
  // The leading newline keeps the search from matching inside "untrusted comment: ". Label and
  // newline are 18 characters, and seven are swapped for seven, so the file keeps its shape and
  // its signature over the installer.
  altered_comment.replace(altered_comment.find("\ntrusted comment: ") + 18, 7, "RELEASE");
  // A key that claims the signer's key id but is another key.
  std::string impostor_key;
  {
    std::string pub = unbase64(other_key->pubkey());
    std::string line = pub.substr(pub.find('\n') + 1);
    std::string raw = unbase64(line.substr(0, line.find('\n')));
    // The key line is 56 base64 characters for 42 bytes: two of algorithm, eight of key id, 32 of
    // key. Copying bytes 2 to 9 lets the impostor pass the id comparison, leaving the signature
    // check to refuse it.
    std::string signer = unbase64(unbase64(key->pubkey()).substr(unbase64(key->pubkey()).find('\n') + 1, 56));
    raw.replace(2, 8, signer.substr(2, 8));
    impostor_key = base64(pub.substr(0, pub.find('\n') + 1) + base64(raw) + "\n");
  }
  struct Case {
    std::string name;
    std::string signature;
    std::string pubkey;
    std::string error;
  } cases[] = {
      {"over other bytes", key->sign(installer + "!", false), key->pubkey(),
       "the signature does not match the downloaded update"},
      {"legacy over other bytes", key->sign("other", true), key->pubkey(),
       "the signature does not match the downloaded update"},
      {"from another key", other_key->sign(installer, false), key->pubkey(), "the signature was made with another key"},
      {"another key with the same id", good, impostor_key, "the signature does not match the downloaded update"},
      {"altered trusted comment", base64(altered_comment), key->pubkey(),
       "the trusted comment of the signature does not match its signature"},
      {"not base64", "%%%not base64%%%", key->pubkey(), "the signature is not valid base64"},
      {"not a signature file", base64("hello"), key->pubkey(), "the signature is not a valid minisign signature"},
      {"broken configured key", good, base64("untrusted comment: x\nRWQ=\n"),
       "the update public key is not a valid minisign public key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new service for its public key. `publish` still obtains a rid for a bad
    // signature, so the refusal comes from the install step.
    make_service({server.url("/latest.json")}, c.pubkey);
    EXPECT_EQ(install(publish(installer, c.signature)), c.error);
  }
  EXPECT_TRUE(launches.empty());
  EXPECT_EQ(desktop.releases, 0);
}

TEST_F(UpdaterInstallTest, RefusedDownloadsAndRequests) {
  make_service();
  uint32_t rid = publish(installer, key->sign(installer, false), Response{404, ""});
  EXPECT_EQ(install(rid), "Download request failed with status: 404");
  EXPECT_EQ(events(), std::vector<json>{"end"});  // no Started for a refused download

  EXPECT_EQ(install(999), "resource id 999 is invalid");
  resources.close(rid);
  EXPECT_EQ(install(rid), "resource id " + std::to_string(rid) + " is invalid");
  // A rid of some other host-held object is no pending update.
  uint32_t foreign = resources.add(std::make_shared<int>(5));
  EXPECT_EQ(install(foreign), "resource id " + std::to_string(foreign) + " is invalid");

  // Built by hand because `install` supplies a well-formed channel; this value lacks the
  // `__CHANNEL__:` prefix.
  Invocation inv = invocation("updater", "download_and_install", {{"onEvent", "progress"}, {"rid", 1}});
  EXPECT_EQ(rejection([&] { run(*service, inv); }),
            "invalid args `onEvent` for command `download_and_install`: expected a channel");
  EXPECT_TRUE(launches.empty());
}

// A feed or download that stalls is given up; one larger than allowed is refused, whether it
// says so up front or not. Nothing is handed over.
TEST_F(UpdaterInstallTest, StalledAndOversizedAnswersAreRefused) {
  make_service();
  service->limits.transfer.low_speed_seconds = 1;
  service->limits.feed_bytes = 4096;
  service->limits.installer_bytes = 50000;

  // Promises 100 bytes, sends 11 and then stalls, so the one-second low-speed limit has to end the
  // transfer.
  server.route("/latest.json", Response{200, "{\"version\":", {{"Content-Length", "100"}}, false, 0, true});
  std::string stalled = rejection([&] { run(*service, "check"); });
  EXPECT_NE(stalled.find("too slow"), std::string::npos) << stalled;  // the transport's low-speed time-out

  // Leading spaces are legal JSON, so the 8194 bytes can be refused only for their size.
  server.route("/latest.json", Response{200, std::string(8192, ' ') + "{}"});
  EXPECT_EQ(rejection([&] { run(*service, "check"); }), "the response is larger than 4096 bytes");

  const std::string big = installer;  // 100 kB, over the 50 kB allowed
  struct Case {
    std::string name;
    Response response;
  } cases[] = {
      {"announced", Response{200, {}, {{"Content-Length", "10737418240"}}, false}},
      {"streamed without a length", Response{200, {}, {}, false, 4096}},
      {"with an honest length", Response{200, {}, {}, true, 4096}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t rid = publish(big, key->sign(big, false), c.response);
    EXPECT_EQ(install(rid), "the response is larger than 50000 bytes");
  }
  uint32_t rid = publish(big, key->sign(big, false), Response{200, {}, {}, true, 0, true});
  // Raised above the installer's 100022 bytes so that size is no reason to refuse. The route is
  // swapped after the check, so the rid stays good while the download stalls after 10 bytes.
  service->limits.installer_bytes = 1 << 20;
  server.route("/q.AppImage",
               Response{200, big.substr(0, 10), {{"Content-Length", std::to_string(big.size())}}, false, 0, true});
  std::string slow = install(rid);
  EXPECT_NE(slow.find("too slow"), std::string::npos) << slow;
  EXPECT_TRUE(launches.empty());
}

// The default hand-over, run in a child process since it ends the process that calls it.
TEST(UpdateHandOver, StartsTheInstallerInItsOwnSessionAndEnds) {
  TempDir tmp;
  const std::string marker = (tmp / "marker").string();
  // Writes its pid, its session id (field 6 of stat) and its arguments, then renames the file so
  // that the marker never appears half written.
  const std::string script = "#!/bin/sh\necho \"$$ $(awk '{print $6}' /proc/$$/stat) $*\" > '" + marker + ".tmp'\n" +
                             "mv '" + marker + ".tmp' '" + marker + "'\n";
  auto installer = update::write_installer(script, "setup.sh");
  auto run_child = [](const std::filesystem::path& program) {
    pid_t child = fork();
    // The child must not return from this call, or it would carry on running the test alongside
    // its parent.
    if (child == 0) update::start_detached_and_exit(program, {"/P", "/R", "/UPDATE", "/ARGS", "--x"});
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  };
  int status = run_child(installer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // `waitpid` covers only the forked child, not the detached script, so the marker is polled for
  // up to 500 times 10 ms, about five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i) usleep(10000);
  std::istringstream seen(read_text(marker));
  std::string pid, session, rest;
  seen >> pid >> session;
  std::getline(seen, rest);
  EXPECT_EQ(pid, session);  // a session of its own
  EXPECT_EQ(rest, " /P /R /UPDATE /ARGS --x");

  // A program that cannot be started must show as exit status 1, not as a successful hand-over.
  status = run_child(tmp / "missing-installer");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  std::filesystem::remove_all(installer.parent_path());
}

}  // namespace
}  // namespace qm::testing
