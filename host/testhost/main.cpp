// quillmere-testhost: the host library served over HTTP on 127.0.0.1 for end-to-end tests in a
// browser. A test tool, never shipped. It runs the same services, permission set, dispatch and
// asset table as the desktop host; only the window is replaced by a loopback HTTP server.
//
//   quillmere-testhost [--port N] [--data DIR] [--documents DIR] [--downloads DIR]
//                      [--update-feed URL] [--update-pubkey KEY]
//
// --update-feed and --update-pubkey replace the built-in update feed address and its
// verification key (base64 of the minisign public-key file), so tests can serve their own feed.
// Prints "quillmere-testhost listening on http://127.0.0.1:PORT/" once ready. SIGTERM or SIGINT
// runs the exit event (the SQL pools close) and ends the process with status 0.
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "context/config.hpp"
#include "platform/xdg_folders.hpp"
#include "services/host_services.hpp"
#include "testhost/headless_platform.hpp"
#include "testhost/testhost_server.hpp"

namespace fs = std::filesystem;
using namespace qm;

namespace {

struct Options {
  int port = 0;
  std::optional<fs::path> data, documents, downloads;
  std::optional<std::string> update_feed, update_pubkey;
};

[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr,
               "quillmere-testhost: %s\nusage: quillmere-testhost [--port N] [--data DIR] "
               "[--documents DIR] [--downloads DIR] [--update-feed URL] [--update-pubkey KEY]\n",
               problem.c_str());
  std::exit(2);
}

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i], value;
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      usage("missing value for " + name);
    }
    if (name == "--port") {
      char* end = nullptr;
      long port = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || port < 0 || port > 65535) usage("invalid port " + value);
      options.port = static_cast<int>(port);
    } else if (name == "--data") {
      options.data = fs::absolute(value);
    } else if (name == "--documents") {
      options.documents = fs::absolute(value);
    } else if (name == "--downloads") {
      options.downloads = fs::absolute(value);
    } else if (name == "--update-feed") {
      options.update_feed = value;
    } else if (name == "--update-pubkey") {
      options.update_pubkey = value;
    } else {
      usage("unknown option " + name);
    }
  }
  return options;
}

Folders folders_for(const Options& options, const std::string& identifier) {
  Folders folders = xdg_folders(identifier);
  if (options.data) {
    folders.app_data = *options.data;
    folders.app_local = *options.data / "local";
    folders.app_cache = *options.data / "cache";
  }
  if (options.documents) folders.documents = *options.documents;
  if (options.downloads) folders.downloads = *options.downloads;
  return folders;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parse_options(argc, argv);
  AppConfig config = default_app_config();
  Folders folders = folders_for(options, config.identifier);
  std::error_code ec;
  fs::create_directories(folders.app_data, ec);

  // The signals are taken by one thread of their own; every other thread blocks them.
  std::signal(SIGPIPE, SIG_IGN);
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  std::optional<testhost::TestHostServer> server;
  testhost::HeadlessPlatform platform(folders, [&server](App& app) {
    server->start(app);
    std::printf("quillmere-testhost listening on %s/\n", server->origin().c_str());
    std::fflush(stdout);
  });
  try {
    server.emplace(platform, options.port);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere-testhost: %s\n", e.what());
    return 1;
  }
  std::thread([&platform, stop_signals] {
    int signal = 0;
    sigwait(&stop_signals, &signal);
    platform.stop();
  }).detach();

  UpdaterConfig updater = config.updater;
  if (options.update_feed) updater.endpoints = {*options.update_feed};
  if (options.update_pubkey) updater.pubkey = *options.update_pubkey;
  AppBuilder builder(platform);
  add_host_services(builder, updater, [](App&) {});
  int status = 1;
  try {
    status = builder.run(build_application_context());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere-testhost: %s\n", e.what());
  }
  std::fflush(stdout);
  std::fflush(stderr);
  // Connection threads may still be waiting on held requests: leave without unwinding them.
  _exit(status);
}
