// Binding page values to statement parameters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3_stmt;

namespace qm::sql {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// Binds values (a JSON array) to the parameters of stmt, in parameter order. $NNN and ?NNN take
// element NNN (1-based); each bare ? takes the next element, counted in bare_count, which the
// caller carries across the statements of one query. The first parameter whose number exceeds
// the number of values stops the binding; it and every later parameter stay NULL.
// Throws CommandError for named parameters other than $NNN and ?NNN.
void bind_values(sqlite3_stmt* stmt, const json& values, size_t& bare_count);

}  // namespace qm::sql
