// A pool of connections to one database file: opened lazily up to a maximum, each on its own
// thread, closed when idle too long or too old.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/sql/connection.hpp"

namespace qm::sql {

struct PoolOptions {
  size_t max_connections = 10;
  std::chrono::milliseconds acquire_timeout{30'000};
  std::chrono::milliseconds idle_timeout{600'000};
  std::chrono::milliseconds max_lifetime{1'800'000};
  ConnectionOptions connection;
};

class Pool {
 public:
  // A connection taken from the pool; it goes back when the lease ends. The pool must outlive it.
  class Lease {
   public:
    Lease(Pool& pool, std::unique_ptr<Connection> conn) : pool_(&pool), conn_(std::move(conn)) {}
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (conn_) pool_->release(std::move(conn_));
    }
    Connection& operator*() const { return *conn_; }
    Connection* operator->() const { return conn_.get(); }

   private:
    Pool* pool_;
    std::unique_ptr<Connection> conn_;
  };

  Pool(std::filesystem::path file, PoolOptions options);
  ~Pool();  // closes like close()
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // An idle connection, or a new one while fewer than the maximum are open, waiting at most the
  // acquire time-out. Throws CommandError on time-out, on a closed pool, or when opening fails.
  Lease acquire();

  // Refuses further acquires, closes the idle connections and waits until every leased one has
  // come back and been closed. Safe to call more than once.
  void close();

  size_t open_connections() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  void release(std::unique_ptr<Connection> conn);
  void reap();
  bool expired(const Connection& c, Clock::time_point now) const;
  Clock::time_point expiry(const Connection& c) const;

  const std::filesystem::path file_;
  const PoolOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable available_;  // a connection came back, a slot freed, or the pool closed
  std::condition_variable reaper_wake_;
  std::vector<std::unique_ptr<Connection>> idle_;  // most recently used last
  size_t open_ = 0;                                // idle, leased and being opened
  bool closed_ = false;
  Clock::time_point next_reap_ = Clock::time_point::max();
  std::mutex join_mutex_;  // close() may be called from two threads at once
  std::thread reaper_;
};

}  // namespace qm::sql
