/*
 * Runs one SQLite handle on a thread of its own. loop() opens it, reports the outcome to the
 * waiting constructor through a promise, then takes posted jobs in order until the destructor sets
 * stopping_. The queue and that flag are shared under mutex_, while the Session lives on the
 * thread's stack. During StatementCache::prepare, SQLite calls authorize() to judge the statement
 * and note its traits.
 */
#include "services/sql/connection.hpp"

#include <sqlite3.h>

#include "framework/command.hpp"

namespace qm::sql {

void throw_db_error(int code, const std::string& message) {
  throw CommandError("error returned from database: (code: " + std::to_string(code) + ") " + message);
}

namespace {

void harden(Session& session) {
  sqlite3* db = session.db;
  int was = 0;
  const bool ok = sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &was) == SQLITE_OK &&
                  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, &was) == SQLITE_OK &&
                  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &was) == SQLITE_OK &&
                  sqlite3_set_authorizer(db, &StatementCache::authorize, &session.statements) == SQLITE_OK;
  if (!ok) throw_db_error(db);
}

}  // namespace

// The extended code names the exact cause: a broken UNIQUE constraint gives 2067, not the general
// 19.
void throw_db_error(sqlite3* db) { throw_db_error(sqlite3_extended_errcode(db), sqlite3_errmsg(db)); }

int StatementCache::authorize(void* data, int action, const char* first, const char* second, const char*, const char*) {
  const Verdict verdict = judge(action, first, second);
  // Statements SQLite prepares on its own (a pragma table read, a statement prepared again after
  // a change of the layout) are judged alike but note nothing.
  if (StatementTraits* traits = static_cast<StatementCache*>(data)->recording_) {
    // SQLite calls this once per action, so a single action that does not read clears reads_only
    // for the whole statement.
    traits->reads_only = traits->reads_only && verdict.reads;
    traits->controls_transaction = traits->controls_transaction || verdict.controls_transaction;
  }
  return verdict.allowed ? SQLITE_OK : SQLITE_DENY;
}

Prepared StatementCache::prepare(sqlite3* db, std::string_view sql) {
  // The key is the whole remaining text, not just its first statement. A hit returns the traits
  // noted at the first prepare; splice moves the entry to the front without invalidating the
  // iterator in index_.
  if (auto hit = index_.find(sql); hit != index_.end()) {
    entries_.splice(entries_.begin(), entries_, hit->second);
    return hit->second->prepared;
  }
  Prepared prepared;
  const char* tail = nullptr;
  recording_ = &prepared.traits;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                    &prepared.stmt, &tail);
  recording_ = nullptr;
  if (rc != SQLITE_OK) throw_db_error(db);
  // For "DELETE FROM a; SELECT 1" this is 14, so the caller goes on with " SELECT 1".
  prepared.used = tail ? static_cast<size_t>(tail - sql.data()) : sql.size();
  if (!prepared.stmt) return prepared;

  entries_.push_front(Entry{std::string(sql), prepared});
  // The key views the string inside the list entry, whose address stays fixed, and not the
  // caller's text, which may be gone later.
  index_.emplace(entries_.front().sql, entries_.begin());
  if (entries_.size() > capacity_) {
    Entry& oldest = entries_.back();
    // Must come before pop_back(), which frees the string this key views.
    index_.erase(oldest.sql);
    sqlite3_finalize(oldest.prepared.stmt);
    entries_.pop_back();
  }
  return prepared;
}

void StatementCache::clear() {
  for (Entry& e : entries_) sqlite3_finalize(e.prepared.stmt);
  index_.clear();
  entries_.clear();
}

Connection::Connection(const std::filesystem::path& file, const ConnectionOptions& options)
    : last_used(Clock::now()), opened_at_(last_used) {
  std::promise<std::optional<Failure>> opened;
  auto ready = opened.get_future();
  thread_ = std::thread(&Connection::loop, this, file, options, std::move(opened));
  if (auto failure = ready.get()) {
    // A constructor that throws gets no destructor call, and destroying a thread that is still
    // joinable would terminate the program.
    thread_.join();
    failure->raise();
  }
}

Connection::~Connection() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

Connection::Failure Connection::Failure::from(const std::exception& e) {
  return Failure{dynamic_cast<const CommandError*>(&e) != nullptr, e.what()};
}

void Connection::Failure::raise() const {
  if (command_error) throw CommandError(text);
  throw std::runtime_error(text);
}

void Connection::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void Connection::loop(const std::filesystem::path& file, ConnectionOptions options,
                      std::promise<std::optional<Failure>> opened) {
  Session session(options.statement_cache);
  try {
    // NOMUTEX relies on this thread being the only one to use the handle.
    int rc = sqlite3_open_v2(file.c_str(), &session.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      if (!session.db) throw_db_error(rc, sqlite3_errstr(rc));
      throw_db_error(session.db);
    }
    sqlite3_extended_result_codes(session.db, 1);
    sqlite3_busy_timeout(session.db, static_cast<int>(options.busy_timeout.count()));
    harden(session);
    if (sqlite3_exec(session.db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
      throw_db_error(session.db);
    }
  } catch (const std::exception& e) {
    sqlite3_close_v2(session.db);
    opened.set_value(Failure::from(e));
    return;
  }
  // Set before the promise, so the constructor cannot return, and no job can run, while session_
  // is still null.
  session_ = &session;
  opened.set_value(std::nullopt);

  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Jobs queued before the stop still run, so their callers get an answer.
      if (jobs_.empty()) break;  // stopping, nothing left to run
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
  // The cached statements belong to the handle and are finalized before it closes; the cache's
  // destructor then finds nothing left.
  session.statements.clear();
  sqlite3_close_v2(session.db);
}

}  // namespace qm::sql
