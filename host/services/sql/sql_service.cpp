#include "services/sql/sql_service.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "services/keyring/key_store.hpp"
#include "services/sql/query.hpp"

namespace qm {
namespace fs = std::filesystem;

namespace {

// The database file named by the text after "sqlite:", which must stay inside the app folder.
fs::path database_name(const std::string& db) {
  const auto colon = db.find(':');
  if (colon == std::string::npos || db.compare(0, colon, "sqlite") != 0) {
    throw CommandError("invalid connection url: " + db);
  }
  fs::path name(db.substr(colon + 1));
  const bool escapes = name.empty() || name.has_root_path() ||
                       std::any_of(name.begin(), name.end(), [](const fs::path& part) { return part == ".."; });
  if (escapes || is_key_store_file(name)) throw CommandError("invalid connection url: " + db);
  return name;
}

// A new database file starts in write-ahead-log mode, which the file then keeps.
void create_database(const fs::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int code = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_close_v2(db);
    sql::throw_db_error(code, message);
  }
  sqlite3_close_v2(db);
}

const json& values_arg(const Invocation& inv) {
  const json& values = inv.arg("values");
  if (!values.is_array()) inv.invalid_arg("values", "invalid type: expected a sequence");
  return values;
}

// [{query, values}] with values defaulting to an empty array.
json statements_arg(const Invocation& inv) {
  const json& list = inv.arg("statements");
  if (!list.is_array()) inv.invalid_arg("statements", "invalid type: expected a sequence");
  json statements = json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    const json& s = list[i];
    const json* query = s.is_object() && s.contains("query") ? &s["query"] : nullptr;
    const json values = s.is_object() && s.contains("values") ? s["values"] : json::array();
    if (!query || !query->is_string() || !values.is_array()) {
      inv.invalid_arg("statements", "statement " + std::to_string(i + 1) + " needs a query text and a values sequence");
    }
    statements.push_back({{"query", *query}, {"values", values}});
  }
  return statements;
}

// Written out here so that every row keeps its keys in column order.
Payload rows_reply(const sql::ordered_json& rows) {
  return Payload::json_text(rows.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace

SqlService::SqlService(const Environment& env, sql::PoolOptions options) : env_(env), options_(options) {}

std::shared_ptr<sql::Pool> SqlService::pool(const std::string& db) const {
  std::shared_lock lock(table_mutex_);
  auto it = pools_.find(db);
  return it == pools_.end() ? nullptr : it->second;
}

std::shared_ptr<sql::Pool> SqlService::loaded(const std::string& db) const {
  auto p = pool(db);
  if (!p) throw CommandError("database " + db + " not loaded");
  return p;
}

template <class Job>
auto SqlService::on_connection(const std::string& db, Job&& job) {
  auto p = loaded(db);  // held until the lease is back, even if a load replaces it meanwhile
  auto lease = p->acquire();
  return lease->run(job);
}

std::string SqlService::load(const std::string& db) {
  const fs::path name = database_name(db);
  const fs::path& folder = env_.folders.app_data;
  if (folder.empty()) throw CommandError("No App config path was found!");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) throw CommandError("Couldn't create app config dir");

  const fs::path file = folder / name;
  if (!fs::exists(file)) create_database(file);
  auto fresh = std::make_shared<sql::Pool>(file, options_);
  fresh->acquire();  // opens and returns one connection: the file must be usable

  std::shared_ptr<sql::Pool> replaced;
  {
    std::unique_lock lock(table_mutex_);
    auto& slot = pools_[db];
    replaced = std::move(slot);
    slot = fresh;
  }
  {
    std::lock_guard lock(opened_mutex_);
    std::erase_if(opened_, [](const auto& w) { return w.expired(); });
    opened_.push_back(fresh);
  }
  // The replaced pool is only dropped: its connections end once no command holds it any more.
  replaced.reset();
  return db;
}

json SqlService::execute(const std::string& db, const std::string& query, const json& values) {
  return on_connection(db, [&](sql::Session& s) { return sql::execute(s, query, values); }).to_json();
}

sql::ordered_json SqlService::select(const std::string& db, const std::string& query, const json& values) {
  return on_connection(db, [&](sql::Session& s) { return sql::select(s, query, values); });
}

json SqlService::execute_batch(const std::string& db, const json& statements) {
  return on_connection(db, [&](sql::Session& s) { return sql::execute_batch(s, statements); });
}

sql::ordered_json SqlService::select_batch(const std::string& db, const json& statements) {
  return on_connection(db, [&](sql::Session& s) { return sql::select_batch(s, statements); });
}

void SqlService::close(const std::optional<std::string>& db) {
  std::vector<std::shared_ptr<sql::Pool>> closing;
  {
    std::unique_lock lock(table_mutex_);
    if (db) {
      auto it = pools_.find(*db);
      if (it == pools_.end()) throw CommandError("database " + *db + " not loaded");
      closing.push_back(std::move(it->second));
      pools_.erase(it);
    } else {
      for (auto& [_, p] : pools_) closing.push_back(std::move(p));
      pools_.clear();
    }
  }
  for (auto& p : closing) p->close();
}

void SqlService::on_exit() {
  std::map<std::string, std::shared_ptr<sql::Pool>> table;
  {
    std::unique_lock lock(table_mutex_);
    table.swap(pools_);
  }
  std::vector<std::shared_ptr<sql::Pool>> live;
  {
    std::lock_guard lock(opened_mutex_);
    for (auto& w : opened_) {
      if (auto p = w.lock()) live.push_back(std::move(p));
    }
    opened_.clear();
  }
  for (auto& p : live) p->close();
}

std::vector<CommandSpec> SqlService::commands() {
  return {
      {"load", true, [this](Invocation& inv) { return Payload::of(load(inv.arg_string("db"))); }},
      {"execute", true,
       [this](Invocation& inv) {
         return Payload::of(execute(inv.arg_string("db"), inv.arg_string("query"), values_arg(inv)));
       }},
      {"select", true,
       [this](Invocation& inv) {
         return rows_reply(select(inv.arg_string("db"), inv.arg_string("query"), values_arg(inv)));
       }},
      {"execute_batch", true,
       [this](Invocation& inv) { return Payload::of(execute_batch(inv.arg_string("db"), statements_arg(inv))); }},
      {"select_batch", true,
       [this](Invocation& inv) { return rows_reply(select_batch(inv.arg_string("db"), statements_arg(inv))); }},
      {"close", true,
       [this](Invocation& inv) {
         const json* db = inv.arg_optional("db");
         if (db && !db->is_string()) inv.invalid_arg("db", "invalid type: expected a string");
         close(db ? std::optional<std::string>(db->get<std::string>()) : std::nullopt);
         return Payload::of(true);
       }},
  };
}

}  // namespace qm
