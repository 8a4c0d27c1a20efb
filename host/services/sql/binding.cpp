#include "services/sql/binding.hpp"

#include <charconv>
#include <cstdint>
#include <string_view>

#include <sqlite3.h>

#include "framework/command.hpp"
#include "services/sql/connection.hpp"

namespace qm::sql {
namespace {

void check(int rc) {
  if (rc != SQLITE_OK) throw_db_error(rc, sqlite3_errstr(rc));
}

void bind_one(sqlite3_stmt* stmt, int index, const json& v) {
  switch (v.type()) {
    case json::value_t::null: check(sqlite3_bind_null(stmt, index)); return;
    case json::value_t::string: {
      const auto& s = v.get_ref<const std::string&>();
      check(sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
      return;
    }
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      // Every number is a REAL; the column's affinity decides how it is stored.
      check(sqlite3_bind_double(stmt, index, v.get<double>()));
      return;
    case json::value_t::binary: {
      const auto& b = v.get_binary();
      check(sqlite3_bind_blob64(stmt, index, b.data(), b.size(), SQLITE_TRANSIENT));
      return;
    }
    default: {  // booleans, arrays and objects are stored as their JSON text (object keys sorted)
      std::string text = json_text(v);
      check(sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
      return;
    }
  }
}

// The 1-based value number a named parameter refers to; 0 for one that refers to none.
size_t parameter_number(const char* name) {
  std::string_view n(name);
  char sigil = n.front();
  if (sigil != '$' && sigil != '?') throw CommandError("unsupported SQL parameter format: " + std::string(n));
  std::string_view digits = n.substr(1);
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    throw CommandError("parameters with non-integer names are not currently supported: " + std::string(n));
  }
  return static_cast<size_t>(value);
}

}  // namespace

void bind_values(sqlite3_stmt* stmt, const json& values, size_t& bare_count) {
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    size_t number = name ? parameter_number(name) : ++bare_count;
    if (number > values.size()) break;
    if (number == 0) continue;  // "$0" names no element: it stays NULL
    bind_one(stmt, i, values[number - 1]);
  }
}

}  // namespace qm::sql
