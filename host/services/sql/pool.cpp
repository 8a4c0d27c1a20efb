/*
 * Lends connections through leases and takes them back in release(), which keeps them idle or
 * closes them. open_ counts the slots in use, including connections still being opened, and with
 * idle_ and closed_ is guarded by mutex_. A reaper thread closes idle connections when they
 * expire. Opening and closing a connection wait on its thread, so both happen outside the lock.
 */
#include "services/sql/pool.hpp"

#include <algorithm>

#include "framework/command.hpp"

namespace qm::sql {

// reaper_ is the last member declared, so its thread starts after everything reap() uses has been
// built.
Pool::Pool(std::filesystem::path file, PoolOptions options)
    : file_(std::move(file)), options_(options), reaper_([this] { reap(); }) {}

Pool::~Pool() { close(); }

Clock::time_point Pool::expiry(const Connection& c) const {
  // With the default limits, a connection last used 1500 s after opening expires at 1800 s, by
  // age, and not at 2100 s.
  return std::min(c.last_used + options_.idle_timeout, c.opened_at() + options_.max_lifetime);
}

bool Pool::expired(const Connection& c, Clock::time_point now) const { return expiry(c) <= now; }

Pool::Lease Pool::acquire() {
  std::unique_lock lock(mutex_);
  const auto deadline = Clock::now() + options_.acquire_timeout;
  for (;;) {
    if (closed_) throw CommandError("attempted to acquire a connection on a closed pool");
    if (!idle_.empty()) {
      // Taking the most recently used one lets the others at the front age until the reaper closes
      // them.
      auto conn = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(conn));
    }
    if (open_ < options_.max_connections) break;
    if (available_.wait_until(lock, deadline) == std::cv_status::timeout && Clock::now() >= deadline) {
      throw CommandError("pool timed out while waiting for an open connection");
    }
  }
  ++open_;  // the slot is ours while the connection opens outside the lock
  lock.unlock();
  try {
    return Lease(*this, std::make_unique<Connection>(file_, options_.connection));
  } catch (...) {
    // Gives the reserved slot back, so that a waiting acquire() can try to open a connection
    // itself.
    lock.lock();
    --open_;
    lock.unlock();
    available_.notify_all();
    throw;
  }
}

void Pool::release(std::unique_ptr<Connection> conn) {
  const auto now = Clock::now();
  std::unique_lock lock(mutex_);
  if (closed_ || now >= conn->opened_at() + options_.max_lifetime) {
    --open_;
    lock.unlock();
    conn.reset();  // joins the connection thread; done outside the lock
    available_.notify_all();
    return;
  }
  conn->last_used = now;
  const auto due = expiry(*conn);
  idle_.push_back(std::move(conn));
  const bool sooner = due < next_reap_;
  lock.unlock();
  available_.notify_one();
  // The reaper sleeps until next_reap_, or without limit when nothing was idle, and would
  // otherwise miss this earlier expiry.
  if (sooner) reaper_wake_.notify_one();
}

void Pool::reap() {
  std::unique_lock lock(mutex_);
  while (!closed_) {
    const auto now = Clock::now();
    std::vector<std::unique_ptr<Connection>> stale;
    next_reap_ = Clock::time_point::max();
    for (auto it = idle_.begin(); it != idle_.end();) {
      if (expired(**it, now)) {
        stale.push_back(std::move(*it));
        it = idle_.erase(it);
      } else {
        next_reap_ = std::min(next_reap_, expiry(**it));
        ++it;
      }
    }
    if (!stale.empty()) {
      open_ -= stale.size();
      lock.unlock();
      stale.clear();
      available_.notify_all();
      lock.lock();
      continue;  // recompute: the idle list may have changed meanwhile
    }
    if (next_reap_ == Clock::time_point::max()) {
      reaper_wake_.wait(lock);
    } else {
      reaper_wake_.wait_until(lock, next_reap_);
    }
  }
}

void Pool::close() {
  std::vector<std::unique_ptr<Connection>> idle;
  {
    std::lock_guard lock(mutex_);
    if (!closed_) {
      closed_ = true;
      idle.swap(idle_);
      open_ -= idle.size();
    }
  }
  available_.notify_all();
  reaper_wake_.notify_all();
  idle.clear();
  std::unique_lock lock(mutex_);
  // Leases still out keep open_ above zero, so a thread that calls close() while holding one waits
  // forever.
  available_.wait(lock, [&] { return open_ == 0; });
  lock.unlock();
  // Joined without mutex_, which reap() needs in order to see closed_ and return. The second of
  // two concurrent callers finds the thread no longer joinable.
  std::lock_guard join_lock(join_mutex_);
  if (reaper_.joinable()) reaper_.join();
}

size_t Pool::open_connections() const {
  std::lock_guard lock(mutex_);
  return open_;
}

}  // namespace qm::sql
