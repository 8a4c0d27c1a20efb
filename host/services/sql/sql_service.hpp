// The SQL service: plugin:sql|load, execute, select, execute_batch, select_batch and close, and
// the units (unit_begin, unit_execute, unit_fetch, unit_end) that span several commands.
//
// A pool table maps each database text that load received ("sqlite:quillmere.db") to a pool
// of connections on a file in the per-user application-data folder.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "framework/command.hpp"
#include "framework/environment.hpp"
#include "services/sql/binding.hpp"
#include "services/sql/pool.hpp"
#include "services/sql/units.hpp"

namespace qm {

class SqlService : public Service {
 public:
  // A unit left idle for unit_idle_limit is rolled back.
  explicit SqlService(const Environment& env, sql::PoolOptions options = {},
                      std::chrono::milliseconds unit_idle_limit = std::chrono::seconds(120));

  std::string name() const override { return "sql"; }
  std::vector<CommandSpec> commands() override;
  // Closes every pool (including replaced ones still in use) and waits until all have closed.
  void on_exit() override;

  // The commands' work, callable without an Invocation; all throw CommandError with the page's text.
  std::string load(const std::string& db);
  json execute(const std::string& db, const std::string& query, const json& values);
  // The rows as the JSON text of the reply.
  std::string select(const std::string& db, const std::string& query, const json& values);
  // statements: [{query, values}], as checked by the execute_batch command.
  json execute_batch(const std::string& db, const json& statements);
  // statements as for execute_batch, read together in one snapshot: the rows of each, in order.
  std::string select_batch(const std::string& db, const json& statements);
  // Closes and forgets the pool of db, or every pool when db is empty.
  void close(const std::optional<std::string>& db);

  // A transaction on one connection of db's pool that lasts until unit_end (units.hpp).
  uint32_t unit_begin(const std::string& db, bool write);
  sql::UnitTable& units() { return units_; }

  // The pool stored under db, or null.
  std::shared_ptr<sql::Pool> pool(const std::string& db) const;

 private:
  std::shared_ptr<sql::Pool> loaded(const std::string& db) const;
  template <class Job>
  auto on_connection(const std::string& db, Job&& job);

  const Environment& env_;
  const sql::PoolOptions options_;
  mutable std::shared_mutex table_mutex_;  // load and close write, the rest read
  std::map<std::string, std::shared_ptr<sql::Pool>> pools_;
  std::mutex opened_mutex_;
  std::vector<std::weak_ptr<sql::Pool>> opened_;  // every pool ever opened, for the exit event
  sql::UnitTable units_;                          // after the pools: units are ended first
};

}  // namespace qm
