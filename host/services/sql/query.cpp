#include "services/sql/query.hpp"

#include <string_view>

#include <sqlite3.h>

#include "framework/command.hpp"
#include "services/sql/row_text.hpp"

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

// Prepares, binds and hands each statement of query to run(prepared), which steps it.
template <class Run>
void for_each_statement(Session& session, const std::string& query, const json& values, Run&& run) {
  std::string_view rest(query);
  size_t bare_count = 0;
  while (!rest.empty()) {
    const Prepared prepared = session.statements.prepare(session.db, rest);
    if (!prepared.stmt) break;  // only blanks or comments left
    rest.remove_prefix(prepared.used);
    ResetGuard guard{prepared.stmt};
    bind_values(prepared.stmt, values, bare_count);
    run(prepared);
  }
}

// Steps stmt once; true when a row is ready, false when done.
bool step(Session& session, sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw_db_error(session.db);
}

// Runs run(query, values, position) for each of statements ([{query, values}]) inside one
// transaction opened with begin. On any failure the transaction is rolled back and the failure
// rethrown.
template <class Run>
void each_in_transaction(Session& session, const char* begin, const json& statements, Run&& run) {
  if (sqlite3_exec(session.db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) throw_db_error(session.db);
  try {
    for (size_t i = 0; i < statements.size(); ++i) {
      const json& s = statements[i];
      run(s["query"].get_ref<const std::string&>(), s["values"], i + 1);
    }
    if (sqlite3_exec(session.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) throw_db_error(session.db);
  } catch (...) {
    if (!sqlite3_get_autocommit(session.db)) sqlite3_exec(session.db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// Runs every statement of query, calling before(prepared) ahead of each; rows are discarded.
template <class Before>
ExecuteResult execute_each(Session& session, const std::string& query, const json& values, Before&& before) {
  ExecuteResult result;
  for_each_statement(session, query, values, [&](const Prepared& prepared) {
    before(prepared);
    // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE; a statement that
    // changed no row (DDL, SELECT) must not report that older count.
    const int64_t total_before = sqlite3_total_changes64(session.db);
    while (step(session, prepared.stmt)) {}
    if (sqlite3_total_changes64(session.db) != total_before) result.rows_affected += sqlite3_changes64(session.db);
  });
  result.last_insert_id = sqlite3_last_insert_rowid(session.db);
  return result;
}

// Appends the rows of every statement of query to out as one JSON list; with only_reads, a
// statement that does anything but read is refused before it runs.
void select_rows(Session& session, const std::string& query, const json& values, bool only_reads, std::string& out) {
  out.push_back('[');
  bool first = true;
  for_each_statement(session, query, values, [&](const Prepared& prepared) {
    if (only_reads && !(prepared.traits.reads_only && sqlite3_stmt_readonly(prepared.stmt)))
      throw CommandError("a read batch may only read");
    const RowKeys keys(prepared.stmt);
    while (step(session, prepared.stmt)) {
      if (!first) out.push_back(',');
      first = false;
      keys.append_row(out, prepared.stmt);
    }
  });
  out.push_back(']');
}

}  // namespace

ExecuteResult execute(Session& session, const std::string& query, const json& values) {
  return execute_each(session, query, values, [](const Prepared&) {});
}

std::string select(Session& session, const std::string& query, const json& values) {
  std::string out;
  select_rows(session, query, values, false, out);
  return out;
}

ExecuteResult execute_inside(Session& session, const std::string& query, const json& values, const std::string& name) {
  const auto refuse = [&](const char* why) { throw CommandError(name + " " + why); };
  // A trigger's RAISE(ROLLBACK), or a failure SQLite answers with a rollback, ends the
  // transaction too: after each statement the caller's transaction must still be open.
  const auto still_inside = [&] {
    if (sqlite3_get_autocommit(session.db)) refuse("ended the batch's transaction");
  };
  const auto checked = [&](const Prepared& prepared) {
    still_inside();
    if (prepared.traits.controls_transaction) refuse("opens, ends or names a transaction, which the batch does itself");
  };
  ExecuteResult result = execute_each(session, query, values, checked);
  still_inside();
  return result;
}

json execute_batch(Session& session, const json& statements) {
  json results = json::array();
  each_in_transaction(
      session, "BEGIN IMMEDIATE", statements, [&](const std::string& query, const json& values, size_t position) {
        results.push_back(
            execute_inside(session, query, values, "statement " + std::to_string(position) + " of the batch")
                .to_json());
      });
  return results;
}

std::string select_batch(Session& session, const json& statements) {
  // A deferred transaction reads from the one snapshot its first select sees; writers on other
  // connections go on meanwhile (write-ahead log) and are not seen.
  std::string out = "[";
  each_in_transaction(session, "BEGIN", statements, [&](const std::string& query, const json& values, size_t n) {
    if (n > 1) out.push_back(',');
    select_rows(session, query, values, true, out);
  });
  out.push_back(']');
  return out;
}

}  // namespace qm::sql
