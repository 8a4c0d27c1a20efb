/*
 * Runs main-thread work from a mutex-guarded queue: other threads post jobs, the loop takes them
 * one at a time, and a stop flag ends it. Full-screen state is only a map entry per window label,
 * which exists once the window was created, and opened links are appended to a file.
 */
#include "testhost/headless_platform.hpp"

#include <cstdio>
#include <fstream>

namespace qm::testhost {

void HeadlessPlatform::run(App& app) {
  app_ = &app;
  app.ready();
  if (on_ready_) on_ready_(app);
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping wins over waiting work: jobs still queued are dropped.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      // Runs without the lock, so a job may itself call post() or stop().
      job();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quillmere-testhost: a main-thread job failed: %s\n", e.what());
    }
  }
}

void HeadlessPlatform::create_window(App&, const WindowConfig& config) {
  fullscreen_[config.label] = config.fullscreen;
}

bool HeadlessPlatform::open_external(const std::string& url) {
  std::lock_guard lock(links_mutex_);
  std::ofstream out(folders_.app_data / kOpenedLinksFile, std::ios::app);
  out << url << '\n';
  // Flushing here makes a failed open or write show in the result.
  return static_cast<bool>(out.flush());
}

void HeadlessPlatform::set_fullscreen(const std::string& label, bool on) {
  auto it = fullscreen_.find(label);
  if (it == fullscreen_.end()) throw CommandError("window not found");
  it->second = on;
}

bool HeadlessPlatform::is_fullscreen(const std::string& label) {
  auto it = fullscreen_.find(label);
  if (it == fullscreen_.end()) throw CommandError("window not found");
  return it->second;
}

void HeadlessPlatform::request_restart() {
  // A test tool does not start itself again; the test sees the line and the exit.
  std::printf("restart requested\n");
  std::fflush(stdout);
  stop();
}

void HeadlessPlatform::request_exit(int code) {
  // Set before stop(), since the loop may return as soon as it sees the flag.
  app_->set_exit_code(code);
  stop();
}

void HeadlessPlatform::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void HeadlessPlatform::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

}  // namespace qm::testhost
