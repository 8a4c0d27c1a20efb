// Chapter autosave cost inside the host process: the same UPDATE with 50 KB of HTML run
//   (a) on raw SQLite with one prepared statement,
//   (b) as a plugin:sql|execute request through the dispatcher (JSON text in, JSON text out),
//   (c) through the SQL service object directly (for reference).
// Prints statements per second and the ratio b/a. Usage: bench_sql [seconds per run, default 2]
// bench_sql --read FILE QUERY reads every row of QUERY on FILE as text, three times, and prints
// the bytes and the fastest time (the in-process floor of a large select reply).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "context/permissions.hpp"
#include "framework/dispatcher.hpp"
#include "framework/environment.hpp"
#include "framework/worker_pool.hpp"
#include "services/sql/sql_service.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* kUpdate = "UPDATE chapters SET content = ?, word_count = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?";
const char* kDb = "sqlite:quillmere.db";

std::string chapter_html(size_t bytes) {
  const std::string para =
      "<p>La lluvia golpeaba los cristales de la torre mientras <em>Ilvana</em> repasaba el mapa, "
      "contando en silencio los pasos que la separaban del puerto.</p>\n";
  std::string html;
  while (html.size() < bytes) html += para;
  html.resize(bytes);
  return html;
}

// Runs step() repeatedly for the given time after a short warm-up; returns calls per second.
double per_second(double seconds, const std::function<void(long)>& step) {
  for (long i = 0; i < 20; ++i) step(i);
  long n = 0;
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) step(n++);
  return n / std::chrono::duration<double>(Clock::now() - start).count();
}

void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE) {
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
  }
}

int read_rows(const char* file, const char* query) {
  sqlite3* db = nullptr;
  check(sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
  double best = 1e30;
  size_t bytes = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, query, -1, &stmt, nullptr), db, "prepare");
    bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        sqlite3_column_text(stmt, c);
        bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c));
      }
    sqlite3_finalize(stmt);
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  sqlite3_close(db);
  std::printf("read %zu bytes in %.3f ms\n", bytes, best);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--read") return read_rows(argv[2], argv[3]);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  std::string pattern = (fs::temp_directory_path() / "qm-bench-sql-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;

  qm::Environment env;
  env.folders.app_data = root / "com.tolvane.quillmere";
  qm::SqlService service(env);
  service.load(kDb);
  service.execute(kDb,
                  "CREATE TABLE chapters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, title TEXT, "
                  "content TEXT, word_count INTEGER DEFAULT 0, updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)",
                  qm::json::array());
  service.execute(kDb, "INSERT INTO chapters (novel_id, title, content) VALUES (1, 'Uno', '')", qm::json::array());

  // Two texts of different length, alternated: SQLite skips unchanged bytes of a record whose
  // size stays the same, and an autosave after typing changes the size.
  const std::string texts[2] = {chapter_html(50 * 1024), chapter_html(50 * 1024 + 1)};
  const size_t words = 50 * 1024 / 6;

  // (a) raw SQLite on the same file, with the connection settings the service uses.
  sqlite3* db = nullptr;
  check(sqlite3_open_v2((env.folders.app_data / "quillmere.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), db,
        "open");
  sqlite3_busy_timeout(db, 5000);
  check(sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr), db, "pragma");
  sqlite3_stmt* stmt = nullptr;
  check(sqlite3_prepare_v3(db, kUpdate, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr), db, "prepare");
  const double raw = per_second(seconds, [&](long i) {
    const std::string& html = texts[i % 2];
    sqlite3_bind_text64(stmt, 1, html.data(), html.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    sqlite3_bind_double(stmt, 2, static_cast<double>(words + i % 2));
    sqlite3_bind_double(stmt, 3, 1.0);
    check(sqlite3_step(stmt), db, "step");
    sqlite3_reset(stmt);
  });
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  // (b) the page's request through the dispatcher: parse, check, run on a worker, serialise.
  qm::PermissionSet permissions = qm::PermissionSet::main_window();
  qm::WorkerPool workers;
  qm::Dispatcher dispatcher(permissions, qm::Dispatcher::random_key(), workers);
  dispatcher.add_service(service);
  std::vector<qm::json> values;
  std::vector<std::string> bodies;
  for (size_t k = 0; k < 2; ++k) {
    values.push_back(qm::json::array({texts[k], words + k, 1}));
    bodies.push_back(qm::json{{"db", kDb}, {"query", kUpdate}, {"values", values[k]}}.dump());
  }
  size_t reply_bytes = 0;
  const double bridged = per_second(seconds, [&](long i) {
    qm::CommandRequest request;
    request.key = "plugin:sql|execute";
    request.bridge_key = dispatcher.bridge_key();
    request.content_type = "application/json";
    request.body = bodies[i % 2];
    auto reply = std::make_shared<std::promise<qm::Reply>>();
    auto done = reply->get_future();
    dispatcher.dispatch(std::move(request), [reply](qm::Reply r) { reply->set_value(std::move(r)); });
    qm::Reply r = done.get();
    if (!r.ok) {
      std::fprintf(stderr, "execute failed: %s\n", r.body.serialized().c_str());
      std::exit(1);
    }
    reply_bytes = r.body.serialized().size();
  });

  // (c) the service object without the dispatcher.
  const double direct = per_second(seconds, [&](long i) { service.execute(kDb, kUpdate, values[i % 2]); });

  service.on_exit();
  fs::remove_all(root);

  std::printf("chapter UPDATE with %zu bytes of HTML, %.1f s per run\n", texts[0].size(), seconds);
  std::printf("(a) raw SQLite, prepared statement      %10.1f statements/s\n", raw);
  std::printf("(b) plugin:sql|execute via dispatcher   %10.1f statements/s  (reply %zu bytes)\n", bridged, reply_bytes);
  std::printf("(c) SqlService::execute directly        %10.1f statements/s\n", direct);
  std::printf("ratio b/a                               %10.3f\n", bridged / raw);
  std::printf("ratio c/a                               %10.3f\n", direct / raw);
  return 0;
}
