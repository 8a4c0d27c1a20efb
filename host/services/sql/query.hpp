// Running page statements on a connection's session (always on the connection thread).
#pragma once

#include <cstdint>
#include <string>

#include "services/sql/binding.hpp"
#include "services/sql/connection.hpp"

namespace qm::sql {

struct ExecuteResult {
  int64_t rows_affected = 0;
  int64_t last_insert_id = 0;
  json to_json() const { return json::array({rows_affected, last_insert_id}); }
};

// Runs every statement of query with values bound; rows are discarded.
ExecuteResult execute(Session& session, const std::string& query, const json& values);

// Runs every statement of query and returns the rows of all of them, in order, as JSON text.
std::string select(Session& session, const std::string& query, const json& values);

// Runs every statement of query inside the transaction the caller has open: a statement that
// opens, ends or names a transaction is refused before it runs, and one that ends the
// transaction (a trigger's rollback) is reported; the refusal texts begin with name.
ExecuteResult execute_inside(Session& session, const std::string& query, const json& values, const std::string& name);

// Runs statements ([{query, values}], already checked) in one immediate transaction and returns
// [[rowsAffected, lastInsertId], ...]. A statement that opens, ends or names a transaction is
// refused before it runs. On any failure the transaction is rolled back and the failing
// statement's error is thrown: nothing of the batch stays.
json execute_batch(Session& session, const json& statements);

// Runs selects ([{query, values}], already checked) in one read transaction, so that all of them
// see the database as it was at the first, and returns the rows of each, in order. A statement
// that does anything but read (writes, transaction control, a pragma that sets or acts, a
// function that writes) is refused before it runs and nothing is returned. JSON text.
std::string select_batch(Session& session, const json& statements);

}  // namespace qm::sql
