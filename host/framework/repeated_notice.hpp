// A line on the error stream about something that may happen thousands of times a second (a
// request with the wrong bridge key): the first time is written at once, later times are counted
// and written as one line at most once per interval.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

namespace qm {

class RepeatedNotice {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RepeatedNotice(std::string text, std::chrono::milliseconds interval = std::chrono::seconds(1),
                          std::function<Clock::time_point()> now = &Clock::now);
  ~RepeatedNotice();  // writes the count not yet told
  RepeatedNotice(const RepeatedNotice&) = delete;
  RepeatedNotice& operator=(const RepeatedNotice&) = delete;

  void note();

 private:
  void write(size_t times);

  const std::string text_;
  const std::chrono::milliseconds interval_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  size_t untold_ = 0;
  bool written_ = false;
  Clock::time_point last_;
};

}  // namespace qm
