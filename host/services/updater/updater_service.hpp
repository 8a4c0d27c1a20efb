// The update service (plugin:updater|...): asks the release feed for a newer version, then
// downloads it, checks its signature and hands over to its installer.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "context/config.hpp"
#include "framework/command.hpp"
#include "framework/environment.hpp"
#include "services/updater/http_get.hpp"

namespace qm {

class UpdaterService : public Service {
 public:
  static constexpr const char* kPlatformKey = "linux-x86_64";
  static constexpr const char* kTarget = "linux";
  static constexpr const char* kArch = "x86_64";

  // Starts the verified installer with these arguments and ends the process.
  using Launcher = std::function<void(const std::filesystem::path& installer, const std::vector<std::string>& args)>;

  UpdaterService(const Environment& env, UpdaterConfig config);
  std::string name() const override { return "updater"; }
  std::vector<CommandSpec> commands() override;

  // Replaced by tests to watch the hand-over without ending the process.
  Launcher launch;

  // How large and how slow the feed and the installer may be (tests make them small).
  struct Limits {
    uint64_t feed_bytes = uint64_t{1} << 20;
    uint64_t installer_bytes = uint64_t{512} << 20;
    std::chrono::milliseconds progress_interval{100};  // progress reaches the page at most this often
    HttpLimits transfer;
    HttpLimits transfer_with(uint64_t max_bytes) const {
      HttpLimits l = transfer;
      l.max_bytes = max_bytes;
      return l;
    }
  };
  Limits limits;

 private:
  struct PendingUpdate;

  Payload check(Invocation& inv);
  Payload download_and_install(Invocation& inv);
  std::shared_ptr<PendingUpdate> pending(uint32_t rid);
  std::string current_version() const;

  const Environment& env_;  // filled in by the app when it runs
  UpdaterConfig config_;
  std::mutex mutex_;
  std::map<uint32_t, std::weak_ptr<PendingUpdate>> issued_;  // rids this service created
};

}  // namespace qm
