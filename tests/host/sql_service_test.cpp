// Loading databases, statement replies, error texts, batches and closing.
#include <fstream>

#include "services/sql/query.hpp"
#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

using SqlServiceTest = SqlTest;

// Drives the SQL service from loading to exit, partly through its command handlers and partly by
// direct calls. Loading makes the folder and a pool for the database; execute, select and the
// batches then work on that pool until close or on_exit ends it. Replies are compared in full, as
// are nearly all error texts, because both reach the caller as they are. Several expected values
// rest on state kept by one SQLite connection, such as the last insert id, so the order of
// statements within a test matters.
TEST_F(SqlServiceTest, LoadCreatesFolderAndWriteAheadLogDatabase) {
  ASSERT_FALSE(fs::exists(env.folders.app_data));
  EXPECT_EQ(call("load", {{"db", kDb}}).value, kDb);
  const fs::path file = env.folders.app_data / "quillmere.db";
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(rows("PRAGMA journal_mode")[0]["journal_mode"], "wal");
  EXPECT_EQ(rows("PRAGMA foreign_keys")[0]["foreign_keys"], 1);
  EXPECT_TRUE(fs::exists(file.string() + "-wal"));
  EXPECT_TRUE(fs::exists(file.string() + "-shm"));
}

TEST_F(SqlServiceTest, SecondLoadReplacesThePoolAndKeepsTheData) {
  service->load(kDb);
  exec("CREATE TABLE k (v TEXT)");
  exec("INSERT INTO k VALUES ($1)", json::array({"kept"}));
  // A weak pointer, so that the test itself does not keep the first pool alive and spoil the
  // expired() check.
  std::weak_ptr<sql::Pool> first = service->pool(kDb);

  EXPECT_EQ(service->load(kDb), kDb);
  // If load had kept the old pool, lock() would return that same pointer and this would fail. With
  // the old pool gone lock() gives null, so the line also shows that a new pool is in place.
  EXPECT_NE(service->pool(kDb), first.lock());
  EXPECT_TRUE(first.expired());  // dropped: nothing held it any more
  EXPECT_EQ(rows("SELECT v FROM k")[0]["v"], "kept");
}

// Refusal must come before anything is opened, so the test checks both the error text and that no
// target file appeared.
TEST_F(SqlServiceTest, LoadRefusals) {
  using namespace std::string_literals;
  const fs::path& folder = env.folders.app_data;
  fs::create_directories(folder / "webview");
  // The targets of these links do not exist yet. Opening a link as a database could create the
  // file it points to, which is why the targets are looked for after the loop.
  fs::create_symlink(folder / "keyring.key", folder / "key-link.db");  // dangling until the key is made
  fs::create_symlink("keyring.store", folder / "marker-link.db");
  fs::create_symlink(root / "outside.db", folder / "out-link.db");
  // Entries containing \0 need the s suffix: as plain literals they would be cut at the NUL when
  // converted to std::string, and the case would test a different name.
  const std::string refused[] = {
      "quillmere.db",
      "postgres:quillmere",
      "sqlite:",
      "sqlite:../outside.db",
      "sqlite:/tmp/outside.db",
      "sqlite:sub/inner.db",
      "sqlite:webview",
      "sqlite:webview/.",
      // the key protection's own files, in every spelling that opens them
      "sqlite:keyring.key",
      "sqlite:./keyring.key",
      "sqlite:keyring.store",
      "sqlite:keyring.key\0.db"s,
      "sqlite:keyring.key/.",
      "sqlite:keyring.key/",
      "sqlite:.//keyring.key//",
      "sqlite:keyring.store\0"s,
      "sqlite:keyring.store/.",
      "sqlite:keyring.key\0/x"s,
      "sqlite:quillmere.db\0"s,
      "sqlite:key-link.db",
      "sqlite:marker-link.db",
      "sqlite:out-link.db",
      // the companions of a database are not databases
      "sqlite:quillmere.db-wal",
      "sqlite:quillmere.db-shm",
      "sqlite:quillmere.db-journal",
  };
  // For "sqlite:keyring.key\0.db" the expected text ends in "sqlite:keyring.key". Without a NUL,
  // find gives npos and substr keeps the whole string.
  for (const std::string& db : refused) {
    // The text as the page gets it ends at a NUL.
    EXPECT_EQ(rejection([&] { service->load(db); }), "invalid connection url: " + db.substr(0, db.find('\0'))) << db;
  }
  // This is where "sqlite:../outside.db" would lead from the application folder; the next line
  // covers the target of out-link.db.
  EXPECT_FALSE(fs::exists(root / "data" / "outside.db"));
  EXPECT_FALSE(fs::exists(root / "outside.db"));
  EXPECT_FALSE(fs::exists(folder / "keyring.key"));
  EXPECT_FALSE(fs::exists(folder / "keyring.store"));
  EXPECT_TRUE(fs::is_empty(folder / "webview"));
  // The same file under another spelling opens.
  EXPECT_EQ(service->load("sqlite:./quillmere.db/."), "sqlite:./quillmere.db/.");
  // The reply repeats the spelling it was given, while the file on disk has the plain name.
  EXPECT_TRUE(fs::is_regular_file(folder / "quillmere.db"));
}

TEST_F(SqlServiceTest, LoadWithoutUsableFolder) {
  env.folders.app_data.clear();
  EXPECT_EQ(rejection([&] { service->load(kDb); }), "No App config path was found!");

  std::ofstream(root / "blocker") << "a file where a folder should be";
  // The parent of this path is a regular file, so the folder cannot be created. That gives a
  // different error from the empty path above.
  env.folders.app_data = root / "blocker" / "com.tolvane.quillmere";
  EXPECT_EQ(rejection([&] { service->load(kDb); }), "Couldn't create app config dir");
}

TEST_F(SqlServiceTest, CommandsBeforeLoadAreRefused) {
  const std::string expected = "database sqlite:quillmere.db not loaded";
  EXPECT_EQ(rejection([&] { exec("SELECT 1"); }), expected);
  EXPECT_EQ(rejection([&] { rows("SELECT 1"); }), expected);
  // Even an empty batch, which has nothing to run, needs a loaded database.
  EXPECT_EQ(rejection([&] { service->execute_batch(kDb, json::array()); }), expected);
  EXPECT_FALSE(fs::exists(env.folders.app_data));  // nothing opened before the first load
}

TEST_F(SqlServiceTest, ExecuteRepliesRowsAffectedAndLastInsertId) {
  service->load(kDb);
  // The reply is the pair of rows affected and last insert id. SQLite keeps that id per
  // connection, so the pairs below also rely on these one-after-another calls getting the same
  // pooled connection.
  EXPECT_EQ(exec("CREATE TABLE n (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"), json::array({0, 0}));
  EXPECT_EQ(exec("INSERT INTO n (v) VALUES ($1)", json::array({"a"})), json::array({1, 1}));
  // One statement inserts two rows, ids 2 and 3, and the later id is reported.
  EXPECT_EQ(exec("INSERT INTO n (v) VALUES ($1), ($2)", json::array({"b", "c"})), json::array({2, 3}));
  // Ids 1 and 2 match, so two rows change. An UPDATE does not touch the last insert id, which
  // stays 3 from the insert before.
  EXPECT_EQ(exec("UPDATE n SET v = 'z' WHERE id < $1", json::array({3})), json::array({2, 3}));
  // A statement that changes no row reports 0, not the previous statement's count.
  EXPECT_EQ(exec("CREATE TABLE other (x)"), json::array({0, 3}));
  EXPECT_EQ(exec("UPDATE n SET v = 'y' WHERE id > 100"), json::array({0, 3}));
  // Several statements in one text run in order; bare ? continue across them.
  EXPECT_EQ(exec("INSERT INTO other VALUES (?); INSERT INTO other VALUES (?)", json::array({"p", "q"})),
            json::array({2, 2}));
  EXPECT_EQ(rows("SELECT x FROM other ORDER BY rowid").dump(), R"([{"x":"p"},{"x":"q"}])");
}

TEST_F(SqlServiceTest, DatabaseErrorsCarryTheExtendedCode) {
  service->load(kDb);
  // The default applies when v is left out, as in the insert of 'a'. An explicit NULL still breaks
  // NOT NULL, and one of the cases uses that.
  exec("CREATE TABLE parent (id INTEGER PRIMARY KEY, k TEXT UNIQUE, v TEXT NOT NULL DEFAULT '')");
  exec("CREATE TABLE child (pid INTEGER REFERENCES parent(id))");
  exec("INSERT INTO parent (id, k) VALUES (1, 'a')");
  struct Case {
    const char* query;
    const char* error;
  } cases[] = {
      {"SELECT * FROM nope", "error returned from database: (code: 1) no such table: nope"},
      {"SELEC 1", "error returned from database: (code: 1) near \"SELEC\": syntax error"},
      {"INSERT INTO parent (k) VALUES ('a')",
       "error returned from database: (code: 2067) UNIQUE constraint failed: parent.k"},
      {"INSERT INTO parent (k, v) VALUES ('b', NULL)",
       "error returned from database: (code: 1299) NOT NULL constraint failed: parent.v"},
      {"INSERT INTO child VALUES (42)", "error returned from database: (code: 787) FOREIGN KEY constraint failed"},
  };
  // The constraint codes are extended ones: the primary code 19 plus a detail number times 256.
  // UNIQUE is 19 + 8 * 256 = 2067, NOT NULL 19 + 5 * 256 = 1299 and FOREIGN KEY 19 + 3 * 256 =
  // 787. Each text runs through execute and then select, which must report the same error.
  for (const auto& c : cases) {
    EXPECT_EQ(rejection([&] { exec(c.query); }), c.error) << c.query;
    EXPECT_EQ(rejection([&] { rows(c.query); }), c.error) << c.query;
  }
}

TEST_F(SqlServiceTest, ArgumentsAreChecked) {
  service->load(kDb);
  EXPECT_EQ(rejection([&] {
              call("execute", {{"db", kDb}, {"query", "SELECT 1"}});
            }),
            "invalid args `values` for command `execute`: command execute missing required key values");
  EXPECT_EQ(rejection([&] {
              call("select", {{"db", kDb}, {"query", 3}, {"values", json::array()}});
            }),
            "invalid args `query` for command `select`: invalid type: expected a string");
  EXPECT_EQ(
      rejection([&] {
        // The entry has values but no query. The position in the error counts from 1, so the first
        // entry is statement 1.
        call("execute_batch", {{"db", kDb}, {"statements", json::array({{{"values", json::array()}}})}});
      }),
      "invalid args `statements` for command `execute_batch`: statement 1 needs a query text and a values sequence");
}

// Adds a loaded database with a table whose NOT NULL column gives the batches an easy way to fail,
// and a helper that builds one batch entry. The base SetUp has to run first, since it creates the
// service that load is called on.
class SqlBatchTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    service->load(kDb);
    exec("CREATE TABLE b (id INTEGER PRIMARY KEY, v TEXT NOT NULL)");
  }
  static json stmt(const std::string& query, json values = json::array()) {
    return {{"query", query}, {"values", std::move(values)}};
  }
};

TEST_F(SqlBatchTest, RunsInOrderAndRepliesEachPair) {
  exec("INSERT INTO b (id, v) VALUES (10, 'old')");
  Payload reply = call(
      "execute_batch",
      {{"db", kDb},
       {"statements", json::array({stmt("DELETE FROM b"), stmt("INSERT INTO b (v) VALUES ($1)", json::array({"x"})),
                                   stmt("INSERT INTO b (v) VALUES ($1)", json::array({"y"}))})}});
  // The DELETE removes one row and still shows id 10, left from the insert before the batch. The
  // table is then empty and has no AUTOINCREMENT, so numbering starts again and the inserts get
  // ids 1 and 2.
  EXPECT_EQ(reply.value, json::parse("[[1,10],[1,1],[1,2]]"));
  EXPECT_EQ(rows("SELECT v FROM b ORDER BY id").dump(), R"([{"v":"x"},{"v":"y"}])");
}

TEST_F(SqlBatchTest, FailingStatementRollsEverythingBack) {
  exec("INSERT INTO b (v) VALUES ('before')");
  // The DELETE and the first insert succeed before the NULL fails. Rolling back must therefore
  // bring 'before' back as well as remove 'new', and the fourth statement must leave nothing.
  const json statements =
      json::array({stmt("DELETE FROM b"), stmt("INSERT INTO b (v) VALUES ($1)", json::array({"new"})),
                   stmt("INSERT INTO b (v) VALUES (NULL)"), stmt("INSERT INTO b (v) VALUES ('after')")});
  EXPECT_EQ(rejection([&] { service->execute_batch(kDb, statements); }),
            "error returned from database: (code: 1299) NOT NULL constraint failed: b.v");
  EXPECT_EQ(rows("SELECT v FROM b").dump(), R"([{"v":"before"}])");
  // The connection is usable again and not left inside a transaction.
  EXPECT_EQ(service->execute_batch(kDb, json::array({stmt("INSERT INTO b (v) VALUES ('next')")})).size(), 1u);
  // The restored 'before' and the newly added 'next'.
  EXPECT_EQ(rows("SELECT count(*) AS c FROM b")[0]["c"], 2);
}

// A batch is one transaction of its own: nothing inside it may end, open or name another, and a
// failure at any position leaves nothing of it.
TEST_F(SqlBatchTest, TransactionControlIsRefusedAndAFailureAnywhereChangesNothing) {
  exec("INSERT INTO b (id, v) VALUES (1, 'before')");
  exec("CREATE TABLE guarded (v)");
  // RAISE(ROLLBACK) makes SQLite end the transaction itself in the middle of the batch. The batch
  // must still report the trigger's error, code 19 + 7 * 256 = 1811, and not one about a
  // transaction that is already gone.
  exec("CREATE TRIGGER undo BEFORE INSERT ON guarded BEGIN SELECT RAISE(ROLLBACK, 'no'); END");
  // Explicit ids make a leftover row easy to trace to the case that wrote it.
  const auto ins = [](int id) { return stmt("INSERT INTO b (id, v) VALUES (" + std::to_string(id) + ", 'x')"); };
  const json fails = stmt("INSERT INTO b (v) VALUES (NULL)");
  // The number is the position of the batch entry, not of the statement inside its text: for an
  // INSERT followed by RELEASE in the second entry it is 2.
  const auto control = [](int at) {
    return "statement " + std::to_string(at) +
           " of the batch opens, ends or names a transaction, which the batch does itself";
  };
  const std::string not_null = "error returned from database: (code: 1299) NOT NULL constraint failed: b.v";
  struct Case {
    json statements;
    std::string error;
  } cases[] = {
      {json::array({ins(92), stmt("COMMIT"), fails}), control(2)},
      {json::array({ins(93), stmt("ROLLBACK; INSERT INTO b (id, v) VALUES (94, 'x'); BEGIN"), fails}), control(2)},
      {json::array({stmt("BEGIN")}), control(1)},
      {json::array({stmt("BEGIN IMMEDIATE; INSERT INTO b (id, v) VALUES (95, 'x')")}), control(1)},
      {json::array({ins(95), stmt("END")}), control(2)},
      {json::array({stmt("SAVEPOINT s"), ins(95), stmt("RELEASE s")}), control(1)},
      {json::array({ins(95), stmt("INSERT INTO b (id, v) VALUES (96, 'x'); RELEASE s")}), control(2)},
      {json::array({ins(95), stmt("ROLLBACK TO s")}), control(2)},
      {json::array(
           {ins(95), stmt("INSERT INTO b (id, v) VALUES (96, 'x'); COMMIT; INSERT INTO b (id, v) VALUES (97, 'x')")}),
       control(2)},
      {json::array({fails, ins(97), ins(98)}), not_null},
      {json::array({ins(97), fails, ins(98)}), not_null},
      {json::array({ins(97), ins(98), fails}), not_null},
      {json::array({ins(97), stmt("INSERT INTO guarded VALUES (1)"), ins(98)}),
       "error returned from database: (code: 1811) no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements.dump());
    EXPECT_EQ(rejection([&] { service->execute_batch(kDb, c.statements); }), c.error);
    // The cases share one table, so a row that survives one of them would also fail every later
    // case.
    EXPECT_EQ(rows("SELECT id FROM b").dump(), R"([{"id":1}])");
  }
  // No connection of the pool was left inside a transaction: each write commits on its own.
  for (int i = 0; i < 12; ++i) exec("INSERT INTO b (v) VALUES ('next')");
  // A separate connection sees just committed rows. The first row and the twelve inserts make 13;
  // an insert caught in a transaction left open on a pooled connection would be missing from the
  // count.
  auto other = sql::Connection(env.folders.app_data / "quillmere.db", {});
  EXPECT_EQ(sql::ordered_json::parse(other.run(
                [](sql::Session& s) { return sql::select(s, "SELECT count(*) AS n FROM b", json::array()); }))[0]["n"],
            13);
}

TEST_F(SqlServiceTest, CloseAndExitCloseEveryConnection) {
  service->load(kDb);
  const fs::path wal = env.folders.app_data / "quillmere.db-wal";
  exec("CREATE TABLE c (v)");
  EXPECT_EQ(call("close", {{"db", kDb}}).value, true);
  EXPECT_FALSE(fs::exists(wal));  // the last connection to close removes the log
  EXPECT_EQ(rejection([&] { exec("SELECT 1"); }), "database sqlite:quillmere.db not loaded");
  // Closing twice is an error rather than a second true, because the first close has already
  // removed the database from the service.
  EXPECT_EQ(rejection([&] { call("close", {{"db", kDb}}); }), "database sqlite:quillmere.db not loaded");

  service->load(kDb);
  // Holding the pointer keeps the first pool from being destroyed when the second load replaces
  // it. on_exit must then close that pool as well as the current one.
  auto held = service->pool(kDb);
  service->load(kDb);  // the first pool is replaced but still held
  // TearDown calls on_exit again after this, so a second call has to be harmless.
  service->on_exit();
  EXPECT_EQ(held->open_connections(), 0u);
  // SQLite removes the log when the last connection closes, so its absence shows that neither pool
  // kept one open.
  EXPECT_FALSE(fs::exists(wal));
  EXPECT_EQ(rejection([&] { exec("SELECT 1"); }), "database sqlite:quillmere.db not loaded");
}

}  // namespace
}  // namespace qm::testing
