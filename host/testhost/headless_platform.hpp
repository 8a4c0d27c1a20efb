// The desktop of the test host: no windows, a main-thread job queue as the event loop, and a
// record of the addresses handed to the default handler (data/opened-links.txt).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "framework/app.hpp"

namespace qm::testhost {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(Folders folders, std::function<void(App&)> on_ready)
      : folders_(std::move(folders)), on_ready_(std::move(on_ready)) {}

  Folders folders(const std::string&) override { return folders_; }
  // app.ready(), then on_ready, then the job loop until stop() or an exit/restart request.
  void run(App& app) override;
  void create_window(App& app, const WindowConfig& config) override;

  bool open_external(const std::string& url) override;
  void set_fullscreen(const std::string& label, bool on) override;
  bool is_fullscreen(const std::string& label) override;
  void start_spell_checking(const std::vector<std::string>&) override {}  // no web view here
  void request_restart() override;
  void request_exit(int code) override;
  void release_windows() override {}

  // Thread-safe: runs job on the main thread.
  void post(std::function<void()> job);
  // Thread-safe: ends the loop after the job that is running.
  void stop();

  static constexpr const char* kOpenedLinksFile = "opened-links.txt";

 private:
  Folders folders_;
  std::function<void(App&)> on_ready_;
  App* app_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::map<std::string, bool> fullscreen_;  // per window label; touched on the main thread only
  std::mutex links_mutex_;
};

}  // namespace qm::testhost
