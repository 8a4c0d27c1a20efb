/*
 * Turns SQLite result rows and plain text into JSON text by appending to one string the caller
 * owns. A RowKeys is built once per prepared statement and holds the column names already quoted
 * and escaped, so that append_row, called after each step that yields a row, only has to format
 * the cells. Names and text cells take the same path: bytes that are no UTF-8 are replaced first,
 * then the escape table decides what needs a backslash.
 */
#include "services/sql/row_text.hpp"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <string_view>

#include "framework/command.hpp"
#include "framework/utf8.hpp"

namespace qm::sql {
namespace {

// What each byte becomes inside a JSON string: 0 kept as it is, 'u' as \u00XX, else \ and it.
constexpr std::array<char, 256> kEscapes = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = 'u';
  table['\b'] = 'b';
  table['\t'] = 't';
  table['\n'] = 'n';
  table['\f'] = 'f';
  table['\r'] = 'r';
  table['"'] = '"';
  table['\\'] = '\\';
  return table;
}();

void append_escaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  size_t run = 0;  // start of the bytes not yet copied
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const char escape = kEscapes[c];
    if (!escape) continue;
    // Copies the plain bytes before the escape in one go: for a"b this appends a, then \" follows
    // and run becomes 2, and the append after the loop adds b.
    out.append(text.data() + run, i - run);
    run = i + 1;
    if (escape == 'u') {
      const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      out.append(code, sizeof code);
    } else {
      const char code[] = {'\\', escape};
      out.append(code, sizeof code);
    }
  }
  out.append(text.data() + run, text.size() - run);
}

void append_integer(std::string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out.push_back('"');
  if (is_valid_utf8(text))
    append_escaped(out, text);
  else
    append_escaped(out, valid_utf8(text));
  out.push_back('"');
}

RowKeys::RowKeys(sqlite3_stmt* stmt) {
  const int count = sqlite3_column_count(stmt);
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    std::string key;
    append_json_string(key, name ? name : "");
    key.push_back(':');
    bool repeated = false;
    // For SELECT 1 AS a, 2 AS b, 3 AS a the key a stays first but ends up reading column 2, so the
    // row is {"a":3,"b":2}.
    for (auto& [seen, column] : keys_) {
      if (seen == key) {
        column = i;
        repeated = true;
      }
    }
    if (!repeated) keys_.emplace_back(std::move(key), i);
  }
}

void RowKeys::append_row(std::string& out, sqlite3_stmt* stmt) const {
  out.push_back('{');
  bool first = true;
  for (const auto& [key, i] : keys_) {
    if (!first) out.push_back(',');
    first = false;
    out.append(key);
    switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER: append_integer(out, sqlite3_column_int64(stmt, i)); break;
      case SQLITE_FLOAT: out.append(qm::json_text(json(sqlite3_column_double(stmt, i)))); break;
      case SQLITE_TEXT: {
        // The text is fetched before its size, because fetching may convert the cell to UTF-8 and
        // the byte count must describe that form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, i));
        append_json_string(out, text ? std::string_view(text, size) : std::string_view());
        break;
      }
      case SQLITE_BLOB: {
        // A blob becomes an array of byte values, such as [0,255]. An empty one has size 0, so its
        // pointer is not read and [] comes out.
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
        const int size = sqlite3_column_bytes(stmt, i);
        out.push_back('[');
        for (int b = 0; b < size; ++b) {
          if (b) out.push_back(',');
          append_integer(out, bytes[b]);
        }
        out.push_back(']');
        break;
      }
      default: out.append("null");
    }
  }
  out.push_back('}');
}

}  // namespace qm::sql
