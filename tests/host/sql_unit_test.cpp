// Units: one transaction on one connection across several commands (unit_begin, unit_execute,
// unit_fetch, unit_end).
#include <chrono>
#include <thread>

#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

// Fixture for units, with a short time limit and one committed row to compare against. Its members
// are public because the table of cases below calls them through a SqlUnitTest reference, and a
// derived test class cannot reach protected members that way.
class SqlUnitTest : public SqlTest {
 public:
  void SetUp() override {
    SqlTest::SetUp();
    // Replaces the service with one that has a 300 ms limit, so that the test of an abandoned unit
    // need not wait long. The load and the tables come after it because they must go through the
    // new service.
    service = std::make_unique<SqlService>(env, sql::PoolOptions{}, std::chrono::milliseconds(300));
    service->load(kDb);
    exec("CREATE TABLE parent (id INTEGER PRIMARY KEY, name TEXT)");
    exec("CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL REFERENCES parent(id))");
    // This row is the committed state that must come back whenever a unit is rolled back.
    exec("INSERT INTO parent VALUES (1, 'antes')");
  }
  static json stmt(const std::string& query, json values = json::array()) {
    return {{"query", query}, {"values", std::move(values)}};
  }
  // Returns the number by which the later commands name the unit.
  uint32_t begin(bool write) { return call("unit_begin", {{"db", kDb}, {"write", write}}).value.get<uint32_t>(); }
  Payload run_in(uint32_t unit, json statements) {
    return call("unit_execute", {{"unit", unit}, {"statements", std::move(statements)}});
  }
  // The reply is an object with the rows of this piece and a done flag, which turns true with the
  // last piece.
  json fetch(uint32_t unit, const std::string& query, size_t max_bytes) {
    return json::parse(
        call("unit_fetch", {{"unit", unit}, {"query", query}, {"values", json::array()}, {"maxBytes", max_bytes}})
            .data);
  }
  void end(uint32_t unit, bool commit) { call("unit_end", {{"unit", unit}, {"commit", commit}}); }
  // Reads outside the unit, so it shows what is committed. dump keeps the JSON quotes, which is
  // why the expected texts contain escaped ones.
  std::string names() { return rows("SELECT group_concat(name) AS n FROM parent")[0]["n"].dump(); }
};

TEST_F(SqlUnitTest, WritesSentInPiecesAppearOnlyAtTheCommit) {
  const uint32_t unit = begin(true);
  run_in(unit, json::array({stmt("DELETE FROM parent"), stmt("INSERT INTO parent VALUES (2, $1)", {"uno"})}));
  EXPECT_EQ(names(), "\"antes\"");  // another connection still sees the old rows
  const json results = run_in(unit, json::array({stmt("INSERT INTO parent VALUES (3, 'dos')")})).value;
  // One inner list per statement: 1 row changed, and 3 as the id of the inserted row.
  EXPECT_EQ(results, json::parse("[[1,3]]"));
  end(unit, true);
  EXPECT_EQ(names(), "\"uno,dos\"");
  EXPECT_EQ(service->units().open_units(), 0u);
}

TEST_F(SqlUnitTest, AnythingThatFailsLeavesTheDatabaseAsItWas) {
  struct Case {
    const char* name;
    // The fixture and the unit come in as parameters, so the lambdas capture nothing and can stand
    // in a constant table.
    std::function<void(SqlUnitTest&, uint32_t)> act;
    // Null when no error text is looked for, as for the requested rollback.
    const char* error;
  };
  const std::vector<Case> cases = {
      {"a failing statement",
       [](SqlUnitTest& t, uint32_t u) { t.run_in(u, json::array({stmt("INSERT INTO child VALUES (1, 99)")})); },
       "FOREIGN KEY constraint failed"},
      {"a statement that commits by itself",
       [](SqlUnitTest& t, uint32_t u) { t.run_in(u, json::array({stmt("SELECT 1; /* x */ commit")})); },
       "opens, ends or names a transaction"},
      {"a rollback asked for", [](SqlUnitTest& t, uint32_t u) { t.end(u, false); }, nullptr},
  };
  for (const auto& c : cases) {
    const uint32_t unit = begin(true);
    // These writes succeed first, so that there is something to undo when act ends the unit.
    run_in(unit, json::array({stmt("DELETE FROM parent"), stmt("INSERT INTO parent VALUES (5, 'otra')")}));
    const std::string error = rejection([&] { c.act(*this, unit); });
    if (c.error) {
      // A part of the message is enough, since the full text may carry more around it.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_EQ(names(), "\"antes\"") << c.name;
    // The unit is gone, whatever ended it.
    EXPECT_NE(rejection([&] { run_in(unit, json::array()); }).find("is not open"), std::string::npos) << c.name;
    EXPECT_EQ(service->units().open_units(), 0u) << c.name;
  }
}

TEST_F(SqlUnitTest, AnAbandonedUnitIsRolledBackAndFreesTheWriteLock) {
  const uint32_t unit = begin(true);
  run_in(unit, json::array({stmt("DELETE FROM parent")}));
  // Five times the 300 ms limit, which leaves room for a slow machine.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(service->units().open_units(), 0u);
  exec("INSERT INTO parent VALUES (9, 'después')");  // would wait for the lock, then fail as busy
  EXPECT_EQ(names(), "\"antes,después\"");
  // A commit that comes too late has to be refused, or the caller would believe that its lost
  // writes were stored.
  EXPECT_NE(rejection([&] { end(unit, true); }).find("is not open"), std::string::npos);
}

TEST_F(SqlUnitTest, AReadUnitFetchesInPiecesFromOneSnapshot) {
  // Adds ids 2 to 50 with names of 100 characters, which makes 50 rows together with 'antes'.
  exec(
      "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
      "INSERT INTO parent SELECT i, printf('%.100c', 'x') FROM n");
  const uint32_t unit = begin(false);
  exec("DELETE FROM parent WHERE id > 10");  // after the snapshot: not seen
  size_t seen = 0, pieces = 0;
  for (bool done = false; !done; ++pieces) {
    // The same query is sent again for each piece, and the unit goes on where the previous piece
    // stopped.
    const json piece = fetch(unit, "SELECT * FROM parent", 1000);
    // seen runs on across the pieces, so a row skipped or repeated at a border between two pieces
    // breaks the match with the ids.
    for (const json& row : piece["rows"]) EXPECT_EQ(row["id"], ++seen);
    done = piece["done"].get<bool>();
  }
  EXPECT_EQ(seen, 50u);
  // The 49 long rows take about 118 bytes each as JSON, some 5800 in all, so pieces of about 1000
  // bytes must number more than 5.
  EXPECT_GT(pieces, 5u);  // about 1000 bytes a piece
  EXPECT_NE(rejection([&] { fetch(unit, "DELETE FROM parent", 10); }).find("may only read"), std::string::npos);
  EXPECT_EQ(service->units().open_units(), 0u);  // a refused fetch ends the unit
}

TEST_F(SqlUnitTest, TheExitEventEndsOpenUnits) {
  const uint32_t unit = begin(true);
  run_in(unit, json::array({stmt("DELETE FROM parent")}));
  service->on_exit();  // would wait for ever on the unit's connection
  // The database is read back through a new service, as after a restart, to show that the open
  // DELETE was not stored.
  service = std::make_unique<SqlService>(env);
  service->load(kDb);
  EXPECT_EQ(names(), "\"antes\"");
}

}  // namespace
}  // namespace qm::testing
