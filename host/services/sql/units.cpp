/*
 * Keeps transactions open across several commands, each on its own leased connection and under a
 * number handed out by begin. A command takes its unit, which marks it busy, runs on the
 * connection's thread and gives it back; an error in execute or fetch rolls the whole unit back
 * and forgets it. mutex_ guards the map, busy and last_used, and is not held while SQL runs. A
 * thread of the table rolls back units left idle too long.
 */
#include "services/sql/units.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "framework/command.hpp"
#include "services/sql/query.hpp"
#include "services/sql/row_text.hpp"

namespace qm::sql {

struct UnitTable::Unit {
  std::shared_ptr<Pool> pool;  // declared before the lease: the lease goes back first
  std::optional<Pool::Lease> lease;
  bool busy = false;
  Clock::time_point last_used = Clock::now();
  // The open statement of fetch; used only on the connection's thread.
  sqlite3_stmt* cursor = nullptr;
  std::string cursor_query;
  json cursor_values;
  std::optional<RowKeys> cursor_keys;

  // Ends the transaction (committing when asked and still possible) and gives the connection
  // back. Throws the commit's error after rolling back.
  void finish(bool commit) {
    if (!lease) return;
    try {
      (*lease)->run([&](Session& s) {
        // Goes first because an unfinished statement would keep its read open past COMMIT, and the
        // connection is about to be given back.
        close_cursor();
        if (commit) {
          if (sqlite3_get_autocommit(s.db)) throw CommandError("the unit's transaction had already ended");
          if (sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // Code and message are read before the ROLLBACK, which would replace them. That
            // ROLLBACK is skipped when SQLite has already ended the transaction itself.
            const int code = sqlite3_extended_errcode(s.db);
            const std::string message = sqlite3_errmsg(s.db);
            if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw_db_error(code, message);
          }
        } else if (!sqlite3_get_autocommit(s.db)) {
          sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
      });
    } catch (...) {
      lease.reset();
      throw;
    }
    lease.reset();
  }

  // Rolls back a unit being thrown away; a failure there has no one to tell, and the connection
  // goes back all the same.
  void drop() noexcept {
    try {
      finish(false);
    } catch (const std::exception&) {
      lease.reset();
    }
  }

  void close_cursor() {
    if (cursor) sqlite3_finalize(cursor);
    cursor = nullptr;
    cursor_query.clear();
    cursor_values = nullptr;
    cursor_keys.reset();
  }
};

namespace {

// The size counted against max_bytes: 16 per column plus the cell's bytes, so three texts of 10,
// 20 and 30 bytes count 108. The fixed part makes rows of nulls count too.
size_t row_bytes(sqlite3_stmt* stmt) {
  size_t bytes = 0;
  for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
    bytes += 16 + static_cast<size_t>(sqlite3_column_bytes(stmt, i));
  return bytes;
}

}  // namespace

UnitTable::UnitTable(std::chrono::milliseconds idle_limit) : idle_limit_(idle_limit) {
  reaper_ = std::thread([this] { reap(); });
}

UnitTable::~UnitTable() {
  {
    // Set under the mutex so that the thread cannot miss it between its check and its wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  reaper_.join();
  end_all();
}

uint32_t UnitTable::begin(std::shared_ptr<Pool> pool, bool write) {
  auto unit = std::make_shared<Unit>();
  unit->pool = std::move(pool);
  unit->lease.emplace(unit->pool->acquire());
  try {
    (*unit->lease)->run([write](Session& s) {
      // A read unit takes its snapshot now rather than at its first read.
      const char* begin = write ? "BEGIN IMMEDIATE" : "BEGIN; SELECT count(*) FROM sqlite_schema";
      if (sqlite3_exec(s.db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(s.db);
        const std::string message = sqlite3_errmsg(s.db);
        // BEGIN may have succeeded before the SELECT failed, and the connection must not go back
        // with a transaction open.
        if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw_db_error(code, message);
      }
    });
  } catch (...) {
    unit->lease.reset();
    throw;
  }
  // The unit enters the map only once its transaction is open, and the mutex is not held while
  // BEGIN waits for a database lock.
  std::lock_guard lock(mutex_);
  const uint32_t id = next_id_++;
  units_[id] = std::move(unit);
  return id;
}

std::shared_ptr<UnitTable::Unit> UnitTable::take(uint32_t id) {
  std::lock_guard lock(mutex_);
  auto it = units_.find(id);
  if (it == units_.end()) throw CommandError("unit " + std::to_string(id) + " is not open");
  if (it->second->busy) throw CommandError("unit " + std::to_string(id) + " is busy");
  // A second command for the same unit is refused, not queued. busy also keeps the reaper away
  // while the command runs.
  it->second->busy = true;
  return it->second;
}

void UnitTable::give_back(const std::shared_ptr<Unit>& unit) {
  bool dropped = false;
  {
    std::lock_guard lock(mutex_);
    unit->busy = false;
    unit->last_used = Clock::now();
    dropped = std::none_of(units_.begin(), units_.end(), [&](const auto& entry) { return entry.second == unit; });
  }
  // Ended by the exit event while this command ran: roll back here, where no other thread uses it.
  if (dropped) unit->drop();
}

void UnitTable::discard(uint32_t id) {
  std::shared_ptr<Unit> unit;
  {
    std::lock_guard lock(mutex_);
    auto it = units_.find(id);
    if (it == units_.end()) return;
    unit = std::move(it->second);
    units_.erase(it);
  }
  unit->drop();
}

json UnitTable::execute(uint32_t id, const json& statements) {
  auto unit = take(id);
  try {
    json results = (*unit->lease)->run([&](Session& s) {
      // Closed before anything runs, so a later fetch of the same query starts again at its first
      // row.
      unit->close_cursor();
      json out = json::array();
      for (size_t i = 0; i < statements.size(); ++i) {
        const json& statement = statements[i];
        out.push_back(execute_inside(s, statement["query"].get_ref<const std::string&>(), statement["values"],
                                     "statement " + std::to_string(i + 1) + " of the unit")
                          .to_json());
      }
      return out;
    });
    give_back(unit);
    return results;
  } catch (...) {
    give_back(unit);
    discard(id);
    throw;
  }
}

std::string UnitTable::fetch(uint32_t id, const std::string& query, const json& values, size_t max_bytes) {
  auto unit = take(id);
  try {
    std::string reply = (*unit->lease)->run([&](Session& s) {
      Unit& u = *unit;
      // The same query and values continue the open cursor where the last reply stopped; anything
      // else starts a new one. The cursor is closed after the last row, so asking once more starts
      // over.
      if (!u.cursor || u.cursor_query != query || u.cursor_values != values) {
        u.close_cursor();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(s.db, query.c_str(), static_cast<int>(query.size()), &u.cursor, &tail) != SQLITE_OK)
          throw_db_error(s.db);
        if (!u.cursor) throw CommandError("a fetch needs a statement");
        if (!sqlite3_stmt_readonly(u.cursor)) {
          u.close_cursor();
          throw CommandError("a fetch may only read");
        }
        size_t bare = 0;
        bind_values(u.cursor, values, bare);
        u.cursor_query = query;
        u.cursor_values = values;
        u.cursor_keys.emplace(u.cursor);
      }
      std::string out = "{\"rows\":[";
      size_t bytes = 0;
      bool done = false;
      // The limit is tested before each step, so the row that crosses it is still sent. With a
      // limit of 100 and two rows of 60, the reply carries both with done false, and the next one
      // is empty with done true.
      while (bytes < max_bytes) {
        const int rc = sqlite3_step(u.cursor);
        if (rc == SQLITE_DONE) {
          done = true;
          break;
        }
        if (rc != SQLITE_ROW) throw_db_error(s.db);
        if (out.back() != '[') out.push_back(',');
        bytes += row_bytes(u.cursor);
        u.cursor_keys->append_row(out, u.cursor);
      }
      if (done) u.close_cursor();
      out.append(done ? "],\"done\":true}" : "],\"done\":false}");
      return out;
    });
    give_back(unit);
    return reply;
  } catch (...) {
    give_back(unit);
    discard(id);
    throw;
  }
}

void UnitTable::end(uint32_t id, bool commit) {
  std::shared_ptr<Unit> unit = take(id);
  {
    // Taken out of the map before the commit, so that a failed commit leaves no unit behind. Being
    // busy, the unit was passed over by the reaper until here.
    std::lock_guard lock(mutex_);
    units_.erase(id);
  }
  unit->finish(commit);
}

void UnitTable::end_all() {
  std::vector<std::shared_ptr<Unit>> idle;
  {
    std::lock_guard lock(mutex_);
    for (auto& [_, unit] : units_) {
      if (!unit->busy) idle.push_back(unit);  // a busy one is rolled back when its command returns
    }
    units_.clear();
  }
  for (auto& unit : idle) unit->drop();
}

size_t UnitTable::open_units() const {
  std::lock_guard lock(mutex_);
  return units_.size();
}

void UnitTable::reap() {
  std::unique_lock lock(mutex_);
  // Looks once a second, or more often when the limit is shorter: a limit of 200 ms is checked
  // about every 200 ms.
  const auto tick = std::min<std::chrono::milliseconds>(idle_limit_, std::chrono::seconds(1));
  while (!stopping_) {
    wake_.wait_for(lock, tick);
    if (stopping_) break;
    std::vector<std::shared_ptr<Unit>> expired;
    const auto now = Clock::now();
    for (auto it = units_.begin(); it != units_.end();) {
      if (!it->second->busy && now - it->second->last_used >= idle_limit_) {
        expired.push_back(std::move(it->second));
        it = units_.erase(it);
      } else {
        ++it;
      }
    }
    // Rolling back waits for SQL to run, so the mutex is released first. The expired units are
    // already out of the map, and no command can take them.
    lock.unlock();
    for (auto& unit : expired) unit->drop();
    lock.lock();
  }
}

}  // namespace qm::sql
