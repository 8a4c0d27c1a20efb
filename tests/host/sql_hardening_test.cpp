// SQL stays in its own file: every pooled connection refuses ATTACH, DETACH, VACUUM INTO and
// fts3_tokenizer(), and every setting that would outlive the command, while the statements the
// schema and the pages use still run.
#include <gtest/gtest.h>

#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

class SqlHardeningTest : public SqlTest {};

// Each text is tried first with execute, whose error must start with the database prefix, and then
// with select, where it is enough that some error comes back. The entries that bind a path as $1
// matter as much as the literal ones, because there the file name is not part of the SQL text.
TEST_F(SqlHardeningTest, FilesOutsideAndRawPointersAreRefused) {
  service->load(kDb);
  const std::string other = (root / "other.db").string();
  const std::string copy = (root / "copy.db").string();
  struct Case {
    std::string query;
    json values;
  } cases[] = {
      {"ATTACH DATABASE '" + other + "' AS other", json::array()},
      {"ATTACH DATABASE $1 AS other", {other}},
      {"ATTACH ':memory:' AS scratch", json::array()},
      {"ATTACH 'file:' || $1 AS other", {other}},
      {"DETACH DATABASE main", json::array()},
      {"VACUUM INTO '" + copy + "'", json::array()},
      {"VACUUM INTO $1", {copy}},
      {"SELECT hex(fts3_tokenizer('simple'))", json::array()},
      {"SELECT FTS3_TOKENIZER('simple', $1)", {"AAAAAAAA"}},
      {"SELECT load_extension('libc.so.6')", json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    std::string error = rejection([&] { service->execute(kDb, c.query, c.values); });
    EXPECT_EQ(error.rfind("error returned from database: ", 0), 0u) << error;
    // Every connection of the pool, not only the first.
    EXPECT_NE(rejection([&] { service->select(kDb, c.query, c.values); }), "");
  }
  // An error alone would not show that nothing was written: ATTACH and VACUUM INTO can both create
  // their target file, so the two paths must still be absent.
  EXPECT_FALSE(fs::exists(other));
  EXPECT_FALSE(fs::exists(copy));
}

// The statements depend on each other and must stay in this order. The chapter refers to novel 1,
// which is the id the first insert into the new table gets, and deleting that novel is what sets
// off the cascade checked afterwards.
TEST_F(SqlHardeningTest, TheSchemaAndThePagesStatementsStillRun) {
  service->load(kDb);
  const char* statements[] = {
      "PRAGMA foreign_keys = ON",
      "CREATE TABLE IF NOT EXISTS novels (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, "
      "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)",
      "CREATE TABLE IF NOT EXISTS chapters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER NOT NULL, "
      "content TEXT, FOREIGN KEY (novel_id) REFERENCES novels(id) ON DELETE CASCADE)",
      "CREATE INDEX IF NOT EXISTS idx_chapters_novel ON chapters(novel_id)",
      "ALTER TABLE novels ADD COLUMN secondary_novels TEXT DEFAULT '[]'",
      "INSERT INTO novels (title, secondary_novels) VALUES ('Uno', '[2]')",
      "INSERT INTO chapters (novel_id, content) VALUES (1, '<p>a</p>')",
      "DELETE FROM novels WHERE id = 1",
      "VACUUM",
  };
  for (const char* s : statements) {
    SCOPED_TRACE(s);
    EXPECT_EQ(rejection([&] { exec(s); }), "");
  }
  EXPECT_EQ(rows("SELECT count(*) AS n FROM chapters")[0]["n"], 0);  // the cascade ran
  // Three columns come from CREATE TABLE and the fourth, secondary_novels, from ALTER TABLE.
  EXPECT_EQ(rows("PRAGMA table_info(novels)").size(), 4u);
  exec("INSERT INTO novels (title, secondary_novels) VALUES ('Dos', '[7, 9]')");
  // The page's 9 is bound as a real, 9.0, while json_each yields the integer 9 from '[7, 9]'.
  // SQLite compares the two by numeric value, so the row is found.
  EXPECT_EQ(rows("SELECT n.title FROM novels n WHERE EXISTS (SELECT 1 FROM json_each(n.secondary_novels) "
                 "WHERE value = $1)",
                 {9})
                .size(),
            1u);
  // The first entry has no values key and is still accepted; the two reply entries show that both
  // statements ran.
  json batch = call("execute_batch", {{"db", kDb},
                                      {"statements",
                                       {{{"query", "DELETE FROM novels"}},
                                        {{"query", "INSERT INTO novels (title) VALUES ($1)"}, {"values", {"Tres"}}}}}})
                   .value;
  EXPECT_EQ(batch.size(), 2u);
}

// What one command does stays with that command: no statement may leave a pooled connection (or
// the process) set up differently for the commands that come after it on it.
TEST_F(SqlHardeningTest, SettingsThatOutliveTheCommandAreRefusedEverywhere) {
  service->load(kDb);
  // The CHECK and the row 'abc' are probes for the end of the test. Text of five or more
  // characters must still be refused, and LIKE 'ABC' must still find the lower-case row.
  exec("CREATE TABLE t (v TEXT CHECK (length(v) < 5))");
  exec("INSERT INTO t VALUES ('abc')");
  const char* settings[] = {
      "PRAGMA hard_heap_limit=200000",
      "PRAGMA soft_heap_limit = 1000",
      "PRAGMA query_only=ON",
      "PRAGMA max_page_count=3",
      "PRAGMA ignore_check_constraints=ON",
      "PRAGMA locking_mode=EXCLUSIVE",
      "PRAGMA case_sensitive_like=ON",
      "PRAGMA synchronous=OFF",
      "PRAGMA main.synchronous = 0",
      "PRAGMA foreign_keys=OFF",
      "PRAGMA journal_mode=DELETE",
      "PRAGMA cache_size=1",
      "PRAGMA temp_store=MEMORY",
      "PRAGMA busy_timeout=0",
      "PRAGMA writable_schema=ON",
      "PRAGMA recursive_triggers=ON",
      "PRAGMA defer_foreign_keys=ON",
      "PRAGMA mmap_size=268435456",
      "PRAGMA threads=4",
      "PRAGMA reverse_unordered_selects=ON",
      "PRAGMA trusted_schema=ON",
      "PRAGMA legacy_alter_table=ON",
      "PRAGMA automatic_index=OFF",
      "PRAGMA cell_size_check(1)",
      "PRAGMA schema_version=99",
      "PRAGMA secure_delete=OFF",
      "PRAGMA auto_vacuum=FULL",
  };
  const json s = {{"query", ""}, {"values", json::array()}};
  // Every setting is tried by five routes: execute, select, the two batch commands, and as the
  // middle statement of a longer text. The last one would get through if just the first statement
  // of a text were checked.
  for (const char* setting : settings) {
    SCOPED_TRACE(setting);
    for (const char* command : {"execute", "select"}) {
      EXPECT_NE(rejection([&] { call(command, {{"db", kDb}, {"query", setting}, {"values", json::array()}}); }), "");
    }
    json one = json::array({{{"query", setting}, {"values", json::array()}}});
    EXPECT_NE(rejection([&] { service->execute_batch(kDb, one); }), "");
    EXPECT_NE(rejection([&] { service->select_batch(kDb, one); }), "");
    // Inside a text of several statements too.
    EXPECT_NE(rejection([&] { exec(std::string("SELECT 1; ") + setting + "; SELECT 2"); }), "");
  }
  // Every connection of the pool is still as the host set it up.
  for (int i = 0; i < 12; ++i) {
    // The values '0' to '11' satisfy the CHECK, so a reply of one changed row shows that writing
    // still works. 'too long' has eight characters and would be stored if ignore_check_constraints
    // had taken hold.
    EXPECT_EQ(exec("INSERT INTO t VALUES ($1)", {std::to_string(i)}).at(0), 1);
    EXPECT_NE(rejection([&] { exec("INSERT INTO t VALUES ('too long')"); }), "");
    EXPECT_EQ(rows("SELECT count(*) AS n FROM t WHERE v LIKE 'ABC'")[0]["n"], 1);
    EXPECT_EQ(rows("PRAGMA foreign_keys")[0]["foreign_keys"], 1);
    // 2 is SQLite's FULL level; the list above tried to set it to OFF, which reads back as 0.
    EXPECT_EQ(rows("PRAGMA synchronous")[0]["synchronous"], 2);
    EXPECT_EQ(rows("PRAGMA query_only")[0]["query_only"], 0);
  }
}

// The pages' own pragmas: the layout version stamped and read, and the columns of a table.
TEST_F(SqlHardeningTest, ThePagesPragmasStillRun) {
  service->load(kDb);
  exec("CREATE TABLE novels (id INTEGER PRIMARY KEY, title TEXT)");
  EXPECT_EQ(rejection([&] { exec("PRAGMA user_version = 1"); }), "");
  // The stamp must work inside a batch as well as alone. It goes from 1 to 2 so that the read
  // below can tell the batch's write from the earlier one.
  const json stamp = json::array({{{"query", "PRAGMA user_version = 2"}, {"values", json::array()}}});
  EXPECT_EQ(rejection([&] { service->execute_batch(kDb, stamp); }), "");
  EXPECT_EQ(rows("PRAGMA user_version")[0]["user_version"], 2);
  EXPECT_EQ(rows("PRAGMA table_info(novels)").size(), 2u);
  const json columns =
      json::array({{{"query", "SELECT name FROM pragma_table_info('novels')"}, {"values", json::array()}},
                   {{"query", "PRAGMA user_version"}, {"values", json::array()}},
                   {{"query", "PRAGMA table_info(novels)"}, {"values", json::array()}}});
  // select_batch replies with one JSON text: an outer array holding one array of rows per
  // statement, in the order given. Comparing the text rather than parsed values also fixes the
  // order of the keys.
  EXPECT_EQ(service->select_batch(kDb, columns),
            R"([[{"name":"id"},{"name":"title"}],[{"user_version":2}],)"
            R"([{"cid":0,"name":"id","type":"INTEGER","notnull":0,"dflt_value":null,"pk":1},)"
            R"({"cid":1,"name":"title","type":"TEXT","notnull":0,"dflt_value":null,"pk":0}]])");
}

}  // namespace
}  // namespace qm::testing
