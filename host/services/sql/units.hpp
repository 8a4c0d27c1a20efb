// Transactions that span several commands. A unit holds one pooled connection inside its own
// transaction until the page ends it, so that something too large for one request (a whole
// library read or replaced) can travel in pieces and still be read in one snapshot or written
// as one all-or-nothing change. A unit the page leaves behind (a reload, a crash of the page) is
// rolled back once it has been idle for the idle limit, so it cannot hold the write lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "services/sql/binding.hpp"
#include "services/sql/pool.hpp"

namespace qm::sql {

class UnitTable {
 public:
  explicit UnitTable(std::chrono::milliseconds idle_limit);
  ~UnitTable();  // rolls back every open unit
  UnitTable(const UnitTable&) = delete;
  UnitTable& operator=(const UnitTable&) = delete;

  // Leases a connection of pool and opens a transaction on it: with write, an immediate one
  // (the write lock is taken now, or the busy time-out reports the database busy); without, a
  // read snapshot taken at once. Returns the unit's number.
  uint32_t begin(std::shared_ptr<Pool> pool, bool write);

  // Runs statements ([{query, values}], already checked) in the unit, in order, and returns
  // [[rowsAffected, lastInsertId], ...]. Any failure rolls the whole unit back and ends it.
  json execute(uint32_t unit, const json& statements);

  // The next rows of query in the unit, stopping after the row that brings the rows' text to
  // max_bytes or more: {"rows": [...], "done": bool} as JSON text. The statement stays open between calls
  // with the same query and values, so a large result is read in pieces; another query starts
  // over. Only statements that read are run. A failure ends the unit.
  std::string fetch(uint32_t unit, const std::string& query, const json& values, size_t max_bytes);

  // Commits (commit) or rolls back the unit and gives its connection back. A failing commit
  // rolls back and throws the database's error.
  void end(uint32_t unit, bool commit);

  // Rolls back every open unit (the exit event, before the pools close).
  void end_all();

  size_t open_units() const;

 private:
  struct Unit;
  std::shared_ptr<Unit> take(uint32_t unit);  // the unit, marked busy; throws when unknown or busy
  void give_back(const std::shared_ptr<Unit>& unit);
  void discard(uint32_t id);
  void reap();

  const std::chrono::milliseconds idle_limit_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<uint32_t, std::shared_ptr<Unit>> units_;
  uint32_t next_id_ = 1;
  bool stopping_ = false;
  std::thread reaper_;
};

}  // namespace qm::sql
