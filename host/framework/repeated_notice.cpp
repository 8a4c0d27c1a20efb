/*
 * Throttles one line to the error stream: under the mutex a call either prints or is counted, and
 * the destructor prints the count still held back.
 */
#include "framework/repeated_notice.hpp"

#include <cstdio>
#include <utility>

namespace qm {

RepeatedNotice::RepeatedNotice(std::string text, std::chrono::milliseconds interval,
                               std::function<Clock::time_point()> now)
    : text_(std::move(text)), interval_(interval), now_(std::move(now)) {}

RepeatedNotice::~RepeatedNotice() {
  if (untold_ > 0) write(untold_);
}

void RepeatedNotice::note() {
  std::lock_guard lock(mutex_);
  const Clock::time_point now = now_();
  if (written_ && now - last_ < interval_) {
    ++untold_;
    return;
  }
  // The held-back calls plus this one: four within the interval and one after it print "5 times".
  write(untold_ + 1);
  untold_ = 0;
  written_ = true;
  last_ = now;
}

void RepeatedNotice::write(size_t times) {
  if (times == 1)
    std::fprintf(stderr, "%s\n", text_.c_str());
  else
    std::fprintf(stderr, "%s (%zu times since the last line)\n", text_.c_str(), times);
}

}  // namespace qm
