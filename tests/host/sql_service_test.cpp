// Loading databases, statement replies, error texts, batches and closing.
#include <fstream>

#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

using SqlServiceTest = SqlTest;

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
  std::weak_ptr<sql::Pool> first = service->pool(kDb);

  EXPECT_EQ(service->load(kDb), kDb);
  EXPECT_NE(service->pool(kDb), first.lock());
  EXPECT_TRUE(first.expired());  // dropped: nothing held it any more
  EXPECT_EQ(rows("SELECT v FROM k")[0]["v"], "kept");
}

TEST_F(SqlServiceTest, LoadRefusals) {
  struct Case {
    const char* db;
    const char* error;
  } cases[] = {
      {"quillmere.db", "invalid connection url: quillmere.db"},
      {"postgres:quillmere", "invalid connection url: postgres:quillmere"},
      {"sqlite:", "invalid connection url: sqlite:"},
      {"sqlite:../outside.db", "invalid connection url: sqlite:../outside.db"},
      {"sqlite:/tmp/outside.db", "invalid connection url: sqlite:/tmp/outside.db"},
      // the key protection's own files
      {"sqlite:keyring.key", "invalid connection url: sqlite:keyring.key"},
      {"sqlite:./keyring.key", "invalid connection url: sqlite:./keyring.key"},
      {"sqlite:keyring.store", "invalid connection url: sqlite:keyring.store"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rejection([&] { service->load(c.db); }), c.error) << c.db;
  }
  EXPECT_FALSE(fs::exists(root / "data" / "outside.db"));
}

TEST_F(SqlServiceTest, LoadWithoutUsableFolder) {
  env.folders.app_data.clear();
  EXPECT_EQ(rejection([&] { service->load(kDb); }), "No App config path was found!");

  std::ofstream(root / "blocker") << "a file where a folder should be";
  env.folders.app_data = root / "blocker" / "com.tolvane.quillmere";
  EXPECT_EQ(rejection([&] { service->load(kDb); }), "Couldn't create app config dir");
}

TEST_F(SqlServiceTest, CommandsBeforeLoadAreRefused) {
  const std::string expected = "database sqlite:quillmere.db not loaded";
  EXPECT_EQ(rejection([&] { exec("SELECT 1"); }), expected);
  EXPECT_EQ(rejection([&] { rows("SELECT 1"); }), expected);
  EXPECT_EQ(rejection([&] { service->execute_batch(kDb, json::array()); }), expected);
  EXPECT_FALSE(fs::exists(env.folders.app_data));  // nothing opened before the first load
}

TEST_F(SqlServiceTest, ExecuteRepliesRowsAffectedAndLastInsertId) {
  service->load(kDb);
  EXPECT_EQ(exec("CREATE TABLE n (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"), json::array({0, 0}));
  EXPECT_EQ(exec("INSERT INTO n (v) VALUES ($1)", json::array({"a"})), json::array({1, 1}));
  EXPECT_EQ(exec("INSERT INTO n (v) VALUES ($1), ($2)", json::array({"b", "c"})), json::array({2, 3}));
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
        call("execute_batch", {{"db", kDb}, {"statements", json::array({{{"values", json::array()}}})}});
      }),
      "invalid args `statements` for command `execute_batch`: statement 1 needs a query text and a values sequence");
}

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
  EXPECT_EQ(reply.value, json::parse("[[1,10],[1,1],[1,2]]"));
  EXPECT_EQ(rows("SELECT v FROM b ORDER BY id").dump(), R"([{"v":"x"},{"v":"y"}])");
}

TEST_F(SqlBatchTest, FailingStatementRollsEverythingBack) {
  exec("INSERT INTO b (v) VALUES ('before')");
  const json statements =
      json::array({stmt("DELETE FROM b"), stmt("INSERT INTO b (v) VALUES ($1)", json::array({"new"})),
                   stmt("INSERT INTO b (v) VALUES (NULL)"), stmt("INSERT INTO b (v) VALUES ('after')")});
  EXPECT_EQ(rejection([&] { service->execute_batch(kDb, statements); }),
            "error returned from database: (code: 1299) NOT NULL constraint failed: b.v");
  EXPECT_EQ(rows("SELECT v FROM b").dump(), R"([{"v":"before"}])");
  // The connection is usable again and not left inside a transaction.
  EXPECT_EQ(service->execute_batch(kDb, json::array({stmt("INSERT INTO b (v) VALUES ('next')")})).size(), 1u);
  EXPECT_EQ(rows("SELECT count(*) AS c FROM b")[0]["c"], 2);
}

TEST_F(SqlBatchTest, TransactionEndedInsideTheBatchStopsIt) {
  const json statements = json::array(
      {stmt("INSERT INTO b (v) VALUES ('one')"), stmt("COMMIT"), stmt("INSERT INTO b (v) VALUES ('unguarded')")});
  EXPECT_EQ(rejection([&] { service->execute_batch(kDb, statements); }),
            "transaction ended before the batch finished, at statement 2");
  EXPECT_EQ(rows("SELECT count(*) AS c FROM b WHERE v = 'unguarded'")[0]["c"], 0);
}

TEST_F(SqlServiceTest, CloseAndExitCloseEveryConnection) {
  service->load(kDb);
  const fs::path wal = env.folders.app_data / "quillmere.db-wal";
  exec("CREATE TABLE c (v)");
  EXPECT_EQ(call("close", {{"db", kDb}}).value, true);
  EXPECT_FALSE(fs::exists(wal));  // the last connection to close removes the log
  EXPECT_EQ(rejection([&] { exec("SELECT 1"); }), "database sqlite:quillmere.db not loaded");
  EXPECT_EQ(rejection([&] { call("close", {{"db", kDb}}); }), "database sqlite:quillmere.db not loaded");

  service->load(kDb);
  auto held = service->pool(kDb);
  service->load(kDb);  // the first pool is replaced but still held
  service->on_exit();
  EXPECT_EQ(held->open_connections(), 0u);
  EXPECT_FALSE(fs::exists(wal));
  EXPECT_EQ(rejection([&] { exec("SELECT 1"); }), "database sqlite:quillmere.db not loaded");
}

}  // namespace
}  // namespace qm::testing
