// Channel messages on their way to the page: the host posts them here and the page's bridge
// collects them with a long-poll (POST /__events). One page at a time is assumed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "framework/command.hpp"

namespace qm::testhost {

class ChannelEvents : public PageLink {
 public:
  void post_channel(uint32_t channel_id, uint64_t index, const json& message, bool end) override;

  // Waits up to `limit` for entries and takes them all ([] when none came). Gives up, leaving the
  // entries queued, as soon as `gone()` says the poller has left.
  std::optional<json> take(std::chrono::milliseconds limit, const std::function<bool()>& gone);
  // Puts entries that could not be delivered back in front of the queue.
  void put_back(const json& entries);

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  json pending_ = json::array();
};

}  // namespace qm::testhost
