/*
 * Keeps a table of connection pools keyed by the database text that callers pass, and runs page
 * commands on them. load turns such a text into a file directly inside the app data folder,
 * creates the file when needed and stores a pool for it; the other database calls look the pool up
 * and borrow a connection for the query functions, so load must come first. Units go to the unit
 * table, which keeps a connection between commands. On exit the units end before the pools close.
 */
#include "services/sql/sql_service.hpp"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <sqlite3.h>

#include "services/keyring/key_store.hpp"
#include "services/sql/query.hpp"

namespace qm {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void refuse_url(const std::string& db) { throw CommandError("invalid connection url: " + db); }

// The one file name that the text after "sqlite:" spells, read as SQLite reads a path: empty and
// "." parts dropped. Anything that leaves the app folder or goes below it is refused, and so is a
// NUL, which would end the name SQLite sees early.
std::string database_name(const std::string& db) {
  const auto colon = db.find(':');
  if (colon == std::string::npos || db.compare(0, colon, "sqlite") != 0) refuse_url(db);
  const std::string text = db.substr(colon + 1);
  if (text.find('\0') != std::string::npos || text.rfind('/', 0) == 0) refuse_url(db);
  std::string name;
  // start may equal the size, so that an empty last part still gets its turn and is skipped.
  // "./app.db" splits into "." and "app.db" and gives "app.db"; "data/app.db" is refused at its
  // second part because a name is already set.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('/', start), text.size());
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (!name.empty() || part == "..") refuse_url(db);
    name = part;
  }
  if (name.empty()) refuse_url(db);
  return name;
}

// What SQLite keeps beside a database while it is open: no database of its own.
bool is_companion(const std::string& name) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string_view s(suffix);
    // The name must be longer than the suffix: "app.db-wal" is a companion, a file called just
    // "-wal" is not.
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) return true;
  }
  return false;
}

// The file SQLite will open for name inside folder, links followed: it must be a plain file (or
// none yet) directly inside the folder, and none of the key protection's files.
fs::path database_file(const fs::path& folder, const std::string& name, const std::string& db) {
  std::error_code ec;
  // Made canonical because the parent check below compares paths as text: a folder that is itself
  // reached through a link would otherwise not match a file whose links were resolved.
  const fs::path home = fs::canonical(folder, ec);
  if (ec) refuse_url(db);
  fs::path file = home / name;
  for (int hops = 0; fs::is_symlink(file, ec); ++hops) {
    const fs::path target = fs::read_symlink(file, ec);
    // After 40 links the chain is given up, so the loop ends even if the links lead back to
    // themselves.
    if (ec || hops == 40) refuse_url(db);
    // A link to a link that does not exist yet is still followed: SQLite would create its target.
    file = fs::weakly_canonical(target.is_absolute() ? target : file.parent_path() / target, ec);
    if (ec) refuse_url(db);
  }
  const fs::path base = file.filename();
  // Checked after the links are followed, so that the link's target is judged and not only the
  // name the caller gave.
  if (file.parent_path() != home || is_key_store_file(base) || is_companion(base.string())) refuse_url(db);
  if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) refuse_url(db);
  return file;
}

// A new database file starts in write-ahead-log mode, which the file then keeps.
void create_database(const fs::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // The error is read before the close, which ends the handle it belongs to. A failed open can
    // still leave a handle that needs closing; without one the text comes from the code alone.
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
    // One bad entry refuses the whole list before anything runs. The message counts from 1, so
    // index 0 is reported as statement 1.
    if (!query || !query->is_string() || !values.is_array()) {
      inv.invalid_arg("statements", "statement " + std::to_string(i + 1) + " needs a query text and a values sequence");
    }
    statements.push_back({{"query", *query}, {"values", values}});
  }
  return statements;
}

uint32_t unit_arg(const Invocation& inv) {
  const json& unit = inv.arg("unit");
  // The range is checked on 64 bits before narrowing; 4294967296 would otherwise become unit 0.
  if (!unit.is_number_unsigned() || unit.get<uint64_t>() > UINT32_MAX)
    inv.invalid_arg("unit", "invalid type: expected a unit number");
  return unit.get<uint32_t>();
}

bool bool_arg(const Invocation& inv, const std::string& name) {
  const json& value = inv.arg(name);
  if (!value.is_boolean()) inv.invalid_arg(name, "invalid type: expected a boolean");
  return value.get<bool>();
}

}  // namespace

SqlService::SqlService(const Environment& env, sql::PoolOptions options, std::chrono::milliseconds unit_idle_limit)
    : env_(env), options_(options), units_(unit_idle_limit) {}

uint32_t SqlService::unit_begin(const std::string& db, bool write) { return units_.begin(loaded(db), write); }

std::shared_ptr<sql::Pool> SqlService::pool(const std::string& db) const {
  // Lookups may run side by side under the shared lock. The returned pointer keeps the pool alive
  // after that, even if load or close takes it out of the table.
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
  const std::string name = database_name(db);
  const fs::path& folder = env_.folders.app_data;
  if (folder.empty()) throw CommandError("No App config path was found!");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) throw CommandError("Couldn't create app config dir");

  const fs::path file = database_file(folder, name, db);
  if (!fs::exists(file)) create_database(file);
  // The new pool is built and tried before the table is touched, so a failing load throws and
  // leaves a pool stored earlier under the same text in place.
  auto fresh = std::make_shared<sql::Pool>(file, options_);
  fresh->acquire();  // opens and returns one connection: the file must be usable

  std::shared_ptr<sql::Pool> replaced;
  {
    std::unique_lock lock(table_mutex_);
    // The key is the text as given, not the file: "sqlite:app.db" and "sqlite:./app.db" get two
    // pools on one file. The old pool is moved out so that its destructor does not run under the
    // lock.
    auto& slot = pools_[db];
    replaced = std::move(slot);
    slot = fresh;
  }
  {
    std::lock_guard lock(opened_mutex_);
    // Entries of pools that are gone are cleared on each load, so the list does not grow with
    // every reload. The pointers are weak so that being listed does not keep a replaced pool
    // alive.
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

std::string SqlService::select(const std::string& db, const std::string& query, const json& values) {
  return on_connection(db, [&](sql::Session& s) { return sql::select(s, query, values); });
}

json SqlService::execute_batch(const std::string& db, const json& statements) {
  return on_connection(db, [&](sql::Session& s) { return sql::execute_batch(s, statements); });
}

std::string SqlService::select_batch(const std::string& db, const json& statements) {
  return on_connection(db, [&](sql::Session& s) { return sql::select_batch(s, statements); });
}

void SqlService::close(const std::optional<std::string>& db) {
  // Pools are taken out of the table under the lock but closed after its release, so that lookups
  // of other databases need not wait for a close. Naming a database that is not loaded throws,
  // while closing all when there are none does nothing.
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
  units_.end_all();  // an open unit holds a connection that the pool would wait for
  // Holds the pools until the function ends: with pools_ emptied, the weak pointers below could
  // otherwise expire before they are locked.
  std::map<std::string, std::shared_ptr<sql::Pool>> table;
  {
    std::unique_lock lock(table_mutex_);
    table.swap(pools_);
  }
  std::vector<std::shared_ptr<sql::Pool>> live;
  {
    std::lock_guard lock(opened_mutex_);
    // Going through opened_ rather than the table also finds replaced pools that a running command
    // still holds.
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
         return Payload::json_text(select(inv.arg_string("db"), inv.arg_string("query"), values_arg(inv)));
       }},
      {"execute_batch", true,
       [this](Invocation& inv) { return Payload::of(execute_batch(inv.arg_string("db"), statements_arg(inv))); }},
      {"select_batch", true,
       [this](Invocation& inv) { return Payload::json_text(select_batch(inv.arg_string("db"), statements_arg(inv))); }},
      {"unit_begin", true,
       [this](Invocation& inv) { return Payload::of(unit_begin(inv.arg_string("db"), bool_arg(inv, "write"))); }},
      {"unit_execute", true,
       [this](Invocation& inv) { return Payload::of(units_.execute(unit_arg(inv), statements_arg(inv))); }},
      {"unit_fetch", true,
       [this](Invocation& inv) {
         const json& max_bytes = inv.arg("maxBytes");
         // A limit of 0 would make fetch stop before its first step, so each reply would be empty
         // and not done.
         if (!max_bytes.is_number_unsigned() || max_bytes.get<uint64_t>() == 0)
           inv.invalid_arg("maxBytes", "invalid type: expected a positive integer");
         return Payload::json_text(
             units_.fetch(unit_arg(inv), inv.arg_string("query"), values_arg(inv), max_bytes.get<size_t>()));
       }},
      {"unit_end", true,
       [this](Invocation& inv) {
         units_.end(unit_arg(inv), bool_arg(inv, "commit"));
         return Payload::null();
       }},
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
