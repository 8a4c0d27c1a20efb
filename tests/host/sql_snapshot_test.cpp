// Reading several tables together in one snapshot (select_batch) while others write.
#include <atomic>
#include <chrono>
#include <thread>

#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

// Fixture that gives each test an empty parent table and a child table that refers to it. Tests
// build statements with stmt and send them in one batch with read_together, while exec and rows go
// to the same database outside that batch.
class SqlSnapshotTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    service->load(kDb);
    exec("CREATE TABLE parent (id INTEGER PRIMARY KEY, name TEXT)");
    exec("CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER REFERENCES parent(id))");
  }
  // The values are bound to $1, $2 and so on in the query; the default empty array suits a query
  // without placeholders.
  static json stmt(const std::string& query, json values = json::array()) {
    return {{"query", query}, {"values", std::move(values)}};
  }
  // The reply as sent to the page.
  std::string read_together(const json& statements) {
    return call("select_batch", {{"db", kDb}, {"statements", statements}}).data;
  }
};

TEST_F(SqlSnapshotTest, RepliesTheRowsOfEachSelectInOrder) {
  exec("INSERT INTO parent VALUES (1, 'uno'), (2, 'dos')");
  exec("INSERT INTO child VALUES (7, 2)");
  // The first select binds 1, so id > 1 drops 'uno' and keeps row 2. The second names its columns
  // in the reverse of the table's order, to show that the reply follows the select. The third
  // matches no row and must still hold its place as an empty list.
  std::string reply =
      read_together(json::array({stmt("SELECT * FROM parent WHERE id > $1", json::array({1})),
                                 stmt("SELECT parent_id, id FROM child"), stmt("SELECT * FROM child WHERE 0")}));
  // Keys stay in column order, as for select.
  EXPECT_EQ(reply, R"([[{"id":2,"name":"dos"}],[{"parent_id":2,"id":7}],[]])");
}

TEST_F(SqlSnapshotTest, SeesOneStateWhileAnotherConnectionCommitsBetweenItsSelects) {
  // The middle select runs for a good while; a parent and its child are committed together on
  // another connection meanwhile, after the first select and before the last one.
  const std::string slow =
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3000000) "
      "SELECT count(*) AS n FROM c";
  // The slow select stands between the two counts so that the commit lands between them. With a
  // snapshot per select, the last count would give 1 while the first gave 0.
  const json statements =
      json::array({stmt("SELECT count(*) AS n FROM parent"), stmt(slow), stmt("SELECT count(*) AS n FROM child")});
  // These are atomic because the writer thread and the test thread signal each other through
  // reading and committed without a lock.
  std::atomic<bool> reading{false}, committed{false}, committed_before_reply{false};
  std::thread writer([&] {
    while (!reading) std::this_thread::yield();
    // The pause gives the batch time to get past its first select and into the slow one before the
    // write starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    service->execute_batch(
        kDb, json::array({stmt("INSERT INTO parent VALUES (1, 'nueva')"), stmt("INSERT INTO child VALUES (1, 1)")}));
    // Set after execute_batch has returned, so true means that the commit is done and not merely
    // begun.
    committed = true;
  });
  reading = true;
  const json reply = json::parse(read_together(statements));
  // Sampled before the join: once the writer has been joined the flag would be true however late
  // the commit came, and would prove nothing.
  committed_before_reply = committed.load();
  // The join comes before the ASSERT below, which returns from the test when it fails; destroying
  // a thread that is still joinable would terminate the process.
  writer.join();

  // Without this check the zeros below could come from a commit that simply arrived after the
  // batch.
  ASSERT_TRUE(committed_before_reply) << "the slow select ended before the other connection committed";
  EXPECT_EQ(reply[0][0]["n"], 0);
  EXPECT_EQ(reply[2][0]["n"], 0);  // the child committed meanwhile is not seen: one state
  // The next read sees both.
  EXPECT_EQ(
      read_together(json::array({stmt("SELECT count(*) AS n FROM parent"), stmt("SELECT count(*) AS n FROM child")})),
      R"([[{"n":1}],[{"n":1}]])");
}

TEST_F(SqlSnapshotTest, RefusesStatementsThatWriteAndLeavesNoTransactionOpen) {
  exec("INSERT INTO parent VALUES (1, 'uno')");
  exec("CREATE VIRTUAL TABLE words USING fts4(w)");
  exec("INSERT INTO words VALUES ('uno')");
  exec("INSERT INTO words VALUES ('dos')");  // a second segment, which an optimize would merge
  const char* only_read = "a read batch may only read";
  // Several cases hide the write: behind a semicolon, in a DELETE that returns rows like a select,
  // or in the optimize function called from a SELECT. COMMIT, END and ROLLBACK would end the
  // transaction the batch reads in. The last case does only read, and fails with the database's
  // own error.
  struct Case {
    json statements;
    std::string error;
  } cases[] = {
      {json::array({stmt("SELECT * FROM parent"), stmt("DELETE FROM parent")}), only_read},
      {json::array({stmt("SELECT 1; INSERT INTO parent VALUES (5, 'x')")}), only_read},
      {json::array({stmt("DELETE FROM parent RETURNING id")}), only_read},
      {json::array({stmt("SELECT * FROM parent"), stmt("COMMIT"), stmt("SELECT 1")}), only_read},
      {json::array({stmt("COMMIT; PRAGMA synchronous=OFF; BEGIN")}), only_read},
      {json::array({stmt("SELECT optimize(words) FROM words LIMIT 1")}), only_read},
      {json::array({stmt("SELECT * FROM parent"), stmt("REINDEX")}), only_read},
      {json::array({stmt("PRAGMA optimize")}), only_read},
      {json::array({stmt("PRAGMA user_version = 7")}), only_read},
      {json::array({stmt("PRAGMA wal_checkpoint(TRUNCATE)")}), only_read},
      {json::array({stmt("ANALYZE")}), only_read},
      {json::array({stmt("VACUUM")}), only_read},
      {json::array({stmt("CREATE TEMP TABLE scratch (x)")}), only_read},
      {json::array({stmt("SAVEPOINT s")}), only_read},
      {json::array({stmt("SELECT 1"), stmt("ROLLBACK; BEGIN")}), only_read},
      {json::array({stmt("END")}), only_read},
      {json::array({stmt("SELECT * FROM nope")}), "error returned from database: (code: 1) no such table: nope"},
  };
  // The cases share one database, so a change let through by one of them would also show in the
  // checks after the next.
  for (const Case& c : cases) {
    EXPECT_EQ(rejection([&] { read_together(c.statements); }), c.error) << c.statements.dump();
    // Nothing changed, and a write on the same pool goes through at once (no read left open).
    EXPECT_EQ(rows("SELECT id FROM parent").dump(), R"([{"id":1}])");
    // Setting the name it already has counts as one changed row yet leaves the data the same for
    // the next case.
    EXPECT_EQ(exec("UPDATE parent SET name = 'uno' WHERE id = 1").at(0), 1);
  }
  // FTS4 keeps a row per segment in words_segdir, so 2 means that optimize did not merge the two
  // inserts.
  EXPECT_EQ(rows("SELECT count(*) AS n FROM words_segdir")[0]["n"], 2);
  EXPECT_EQ(rows("PRAGMA user_version")[0]["user_version"], 0);
  // ANALYZE stores its results in sqlite_stat tables, so finding none shows that it did not run.
  EXPECT_EQ(rows("SELECT count(*) AS n FROM sqlite_master WHERE name LIKE 'sqlite_stat%'")[0]["n"], 0);
  EXPECT_EQ(rejection([&] {
              call("select_batch", {{"db", kDb}, {"statements", "SELECT 1"}});
            }),
            "invalid args `statements` for command `select_batch`: invalid type: expected a sequence");
}

TEST_F(SqlSnapshotTest, ReadsOfEveryKindPass) {
  exec("INSERT INTO parent VALUES (1, 'uno'), (2, 'dos')");
  exec("CREATE VIRTUAL TABLE words USING fts4(w)");
  exec("INSERT INTO words VALUES ('uno dos')");
  exec("CREATE VIEW named AS SELECT name FROM parent");
  const json reply = json::parse(read_together(json::array({
      stmt("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3) SELECT sum(x) AS s FROM c"),
      stmt("WITH p AS (SELECT * FROM parent) SELECT name FROM p WHERE id = $1", json::array({2})),
      stmt("SELECT value FROM json_each($1)", json::array({"[7]"})),
      stmt("SELECT count(*) AS n FROM named WHERE name LIKE 'UNO'"),
      stmt("SELECT snippet(words) AS s FROM words WHERE words MATCH 'dos'"),
      stmt("SELECT name FROM pragma_table_info('parent')"),
      stmt("PRAGMA foreign_keys"),
      stmt("EXPLAIN QUERY PLAN SELECT * FROM child WHERE parent_id = 1"),
  })));
  // The recursion yields 1, 2 and 3, which add up to 6.
  EXPECT_EQ(reply[0][0]["s"], 6);
  EXPECT_EQ(reply[1][0]["name"], "dos");
  // The bound value is the text [7]; json_each parses it and gives back its element as a number.
  EXPECT_EQ(reply[2][0]["value"], 7);
  // LIKE ignores the case of ASCII letters by default, so 'UNO' finds the row 'uno'.
  EXPECT_EQ(reply[3][0]["n"], 1);
  EXPECT_EQ(reply[4][0]["s"], "uno <b>dos</b>");
  // One row per column of parent: id and name.
  EXPECT_EQ(reply[5].size(), 2u);
  EXPECT_EQ(reply[6][0]["foreign_keys"], 1);
  // The wording of a plan depends on the SQLite version, so it is enough that there are rows.
  EXPECT_FALSE(reply[7].empty());
}

}  // namespace
}  // namespace qm::testing
