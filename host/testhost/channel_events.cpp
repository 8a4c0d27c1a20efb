/*
 * Queues channel messages in one JSON array that posting threads fill and a long-poll empties
 * whole, so one answer can carry a batch. The mutex guards the array and the condition variable
 * wakes the waiting poller. A caller whose delivery fails must hand the batch back, which restores
 * it ahead of newer entries.
 */
#include "testhost/channel_events.hpp"

namespace qm::testhost {

void ChannelEvents::post_channel(uint32_t channel_id, uint64_t index, const json& message, bool end) {
  // An end entry carries no message, even if one was passed: {"index": 3, "end": true}.
  json body = {{"index", index}};
  if (end)
    body["end"] = true;
  else
    body["message"] = message;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(json::array({channel_id, std::move(body)}));
  }
  arrived_.notify_all();
}

std::optional<json> ChannelEvents::take(std::chrono::milliseconds limit, const std::function<bool()>& gone) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Checked in short steps so that a poller that went away leaves the entries to the next one.
    arrived_.wait_for(lock, std::chrono::milliseconds(250), [this] { return !pending_.empty(); });
    if (gone()) return std::nullopt;
    if (!pending_.empty() || std::chrono::steady_clock::now() >= deadline) {
      json out = std::move(pending_);
      pending_ = json::array();
      return out;
    }
  }
}

void ChannelEvents::put_back(const json& entries) {
  if (entries.empty()) return;
  {
    std::lock_guard lock(mutex_);
    // With [a, b] put back while [c] is pending, the queue becomes [a, b, c].
    json merged = entries;
    for (auto& e : pending_) merged.push_back(std::move(e));
    pending_ = std::move(merged);
  }
  arrived_.notify_all();
}

}  // namespace qm::testhost
