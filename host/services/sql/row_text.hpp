// Result rows written straight to JSON text, as the page receives them: one growing text per
// reply, no JSON value built per row or per cell.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace qm::sql {

// The keys of a statement's rows, read once from its result columns: each name once, at its first
// position, taking the value of the last column so named (as an object built column by column).
class RowKeys {
 public:
  explicit RowKeys(sqlite3_stmt* stmt);
  // Appends the current row of stmt to out as a JSON object.
  void append_row(std::string& out, sqlite3_stmt* stmt) const;

 private:
  std::vector<std::pair<std::string, int>> keys_;  // `"name":` and the column it reads
};

// Appends text to out as a JSON string. Bytes that are no UTF-8 are replaced.
void append_json_string(std::string& out, std::string_view text);

}  // namespace qm::sql
