// Which statements a pooled connection runs, and what each one does, as SQLite's authorizer
// reports it while a statement is prepared.
//
// A connection stays as the host set it up whatever the page sends: no other file is attached,
// and no setting that would outlive the command (a pragma that sets connection or process state)
// is accepted, except the layout version the schema stamps. Batches learn from the traits whether
// a statement only reads and whether it opens, ends or names a transaction.
#pragma once

namespace qm::sql {

struct StatementTraits {
  // Reads and nothing else: no transaction control, no pragma that sets or acts, no writing
  // function, no REINDEX or ANALYZE. (Writes to tables are told by sqlite3_stmt_readonly.)
  bool reads_only = true;
  // BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT, RELEASE.
  bool controls_transaction = false;
};

struct Verdict {
  bool allowed = true;
  bool reads = true;
  bool controls_transaction = false;
};

// The authorizer's arguments: the action code and its first two texts (may be null).
Verdict judge(int action, const char* first, const char* second);

}  // namespace qm::sql
