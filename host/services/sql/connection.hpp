// One SQLite connection confined to its own thread.
//
// Every call into SQLite for a connection (open, prepare, step, close) happens on that
// connection's thread; callers post jobs with run() and wait for their result.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "services/sql/statement_policy.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace qm::sql {

using Clock = std::chrono::steady_clock;

// Throws CommandError with "error returned from database: (code: N) message" for db's last error.
[[noreturn]] void throw_db_error(sqlite3* db);
[[noreturn]] void throw_db_error(int code, const std::string& message);

// The first statement of a text: null when the text holds only blanks or comments.
struct Prepared {
  sqlite3_stmt* stmt = nullptr;
  size_t used = 0;  // bytes of the text it spans
  StatementTraits traits;
};

// Prepared statements of one connection, least recently used evicted beyond the capacity.
class StatementCache {
 public:
  explicit StatementCache(size_t capacity) : capacity_(capacity) {}
  ~StatementCache() { clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // Throws the database error when sql does not prepare (or is refused).
  Prepared prepare(sqlite3* db, std::string_view sql);
  void clear();
  size_t size() const { return entries_.size(); }

  // Installed as the connection's authorizer, with this cache as its data: refuses what the
  // policy refuses and notes the traits of the statement being prepared.
  static int authorize(void* cache, int action, const char* first, const char* second, const char*, const char*);

 private:
  struct Entry {
    std::string sql;
    Prepared prepared;
  };
  StatementTraits* recording_ = nullptr;  // the statement being prepared, if any
  size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

// What a job sees: the open handle and its statement cache. Only valid on the connection thread.
struct Session {
  sqlite3* db = nullptr;
  StatementCache statements;
  explicit Session(size_t cache_capacity) : statements(cache_capacity) {}
};

struct ConnectionOptions {
  std::chrono::milliseconds busy_timeout{5000};
  size_t statement_cache = 100;
};

class Connection {
 public:
  // Opens file (read-write, never created here) on a new thread, with foreign keys on and the
  // busy time-out set. Throws CommandError with the database error when it cannot be opened.
  Connection(const std::filesystem::path& file, const ConnectionOptions& options);
  ~Connection();  // closes the handle on its thread, then joins it
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs job(Session&) on the connection thread and returns its result. A failure is rethrown
  // here as a new exception of the same kind (CommandError or std::runtime_error) with the
  // same text: no exception object crosses threads.
  template <class F>
  auto run(F&& job) -> std::invoke_result_t<F&, Session&> {
    using R = std::invoke_result_t<F&, Session&>;
    using Value = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
    using Outcome = std::variant<Value, Failure>;
    // The posted job shares the promise, so its state outlives the waiter's wake-up.
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto result = promise->get_future();
    post([this, &job, promise] {
      try {
        if constexpr (std::is_void_v<R>) {
          job(*session_);
          promise->set_value(Outcome(std::in_place_index<0>));
        } else {
          promise->set_value(Outcome(std::in_place_index<0>, job(*session_)));
        }
      } catch (const std::exception& e) {
        promise->set_value(Outcome(std::in_place_index<1>, Failure::from(e)));
      }
    });
    Outcome outcome = result.get();
    if (auto* failure = std::get_if<Failure>(&outcome)) failure->raise();
    if constexpr (!std::is_void_v<R>) return std::move(std::get<0>(outcome));
  }

  Clock::time_point opened_at() const { return opened_at_; }
  Clock::time_point last_used;  // kept by the pool

 private:
  struct Failure {
    bool command_error = false;
    std::string text;
    static Failure from(const std::exception& e);
    [[noreturn]] void raise() const;
  };
  void post(std::function<void()> job);
  void loop(const std::filesystem::path& file, ConnectionOptions options, std::promise<std::optional<Failure>> opened);

  Clock::time_point opened_at_;
  Session* session_ = nullptr;  // owned by the thread
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qm::sql
