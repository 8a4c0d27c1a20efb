#include "services/sql/query.hpp"

#include <string_view>

#include <sqlite3.h>

#include "framework/command.hpp"

namespace qm::sql {
namespace {

// Leaves a cached statement ready for its next use and drops its bound values.
struct ResetGuard {
  sqlite3_stmt* stmt;
  ~ResetGuard() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// Prepares, binds and hands each statement of query to run(stmt), which steps it.
template <class Run>
void for_each_statement(Session& session, const std::string& query, const json& values, Run&& run) {
  std::string_view rest(query);
  size_t bare_count = 0;
  while (!rest.empty()) {
    auto [stmt, used] = session.statements.prepare(session.db, rest);
    if (!stmt) break;  // only blanks or comments left
    rest.remove_prefix(used);
    ResetGuard guard{stmt};
    bind_values(stmt, values, bare_count);
    run(stmt);
  }
}

// Steps stmt once; true when a row is ready, false when done.
bool step(Session& session, sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw_db_error(session.db);
}

void begin_immediate(Session& session) {
  if (sqlite3_exec(session.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw_db_error(session.db);
  }
}

}  // namespace

ExecuteResult execute(Session& session, const std::string& query, const json& values) {
  ExecuteResult result;
  for_each_statement(session, query, values, [&](sqlite3_stmt* stmt) {
    // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE; a statement that
    // changed no row (DDL, SELECT) must not report that older count.
    const int64_t total_before = sqlite3_total_changes64(session.db);
    while (step(session, stmt)) {}
    if (sqlite3_total_changes64(session.db) != total_before) result.rows_affected += sqlite3_changes64(session.db);
  });
  result.last_insert_id = sqlite3_last_insert_rowid(session.db);
  return result;
}

ordered_json select(Session& session, const std::string& query, const json& values) {
  ordered_json rows = ordered_json::array();
  for_each_statement(session, query, values, [&](sqlite3_stmt* stmt) {
    const auto names = column_names(stmt);
    while (step(session, stmt)) rows.push_back(read_row(stmt, names));
  });
  return rows;
}

json execute_batch(Session& session, const json& statements) {
  begin_immediate(session);
  json replies = json::array();
  try {
    for (size_t i = 0; i < statements.size(); ++i) {
      const json& s = statements[i];
      replies.push_back(execute(session, s["query"].get_ref<const std::string&>(), s["values"]).to_json());
      // A statement may end the transaction itself (COMMIT, ROLLBACK), and SQLite rolls back on
      // its own after some errors; going on would run the rest outside any transaction.
      if (sqlite3_get_autocommit(session.db)) {
        throw CommandError("transaction ended before the batch finished, at statement " + std::to_string(i + 1));
      }
    }
    if (sqlite3_exec(session.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) throw_db_error(session.db);
  } catch (...) {
    if (!sqlite3_get_autocommit(session.db)) sqlite3_exec(session.db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return replies;
}

}  // namespace qm::sql
