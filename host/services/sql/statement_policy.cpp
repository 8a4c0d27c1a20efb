#include "services/sql/statement_policy.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace qm::sql {
namespace {

bool named(const char* name, const char* const* list, size_t count) {
  return name && std::any_of(list, list + count, [&](const char* entry) { return sqlite3_stricmp(name, entry) == 0; });
}
template <size_t N>
bool named(const char* name, const char* const (&list)[N]) {
  return named(name, list, N);
}

// Pragmas whose argument names what to read (a table, an index, a count of errors).
constexpr const char* kReadsWithArgument[] = {
    "table_info", "table_xinfo",      "table_list",        "index_info",      "index_xinfo",
    "index_list", "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check",
};

// Pragmas that do something to the database file itself rather than set anything: allowed where
// writes are, but no read.
constexpr const char* kActs[] = {"optimize", "shrink_memory", "wal_checkpoint", "incremental_vacuum"};

// Functions that write although the statement calling them only selects.
constexpr const char* kWritingFunctions[] = {"optimize"};

bool switched_on(const char* value) {
  static constexpr const char* kOn[] = {"1", "on", "true", "yes"};
  return named(value, kOn);
}

Verdict pragma(const char* name, const char* value) {
  if (named(name, kActs)) return {true, false, false};
  if (!value || named(name, kReadsWithArgument)) return {};
  // The layout version the schema stamps, and the foreign keys as the host keeps them.
  if (sqlite3_stricmp(name, "user_version") == 0) return {true, false, false};
  if (sqlite3_stricmp(name, "foreign_keys") == 0 && switched_on(value)) return {true, false, false};
  return {false, false, false};
}

}  // namespace

Verdict judge(int action, const char* first, const char* second) {
  switch (action) {
    // No other file: a plain VACUUM attaches only a nameless temporary database, VACUUM INTO a file.
    case SQLITE_ATTACH: return {first && *first == '\0', false, false};
    case SQLITE_DETACH: return {false, false, false};
    case SQLITE_PRAGMA: return pragma(first, second);
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: return {true, false, true};
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE: return {true, false, false};
    case SQLITE_FUNCTION:
      // fts3_tokenizer() hands out and takes raw pointers.
      if (second && sqlite3_stricmp(second, "fts3_tokenizer") == 0) return {false, false, false};
      return {true, !named(second, kWritingFunctions), false};
    default: return {};
  }
}

}  // namespace qm::sql
