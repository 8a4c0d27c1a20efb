// SQL stays in its own file: every pooled connection refuses ATTACH, DETACH, VACUUM INTO and
// fts3_tokenizer(), while the statements the schema and the pages use still run.
#include <gtest/gtest.h>

#include "sql_fixture.hpp"

namespace qm::testing {
namespace {

class SqlHardeningTest : public SqlTest {};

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
  EXPECT_FALSE(fs::exists(other));
  EXPECT_FALSE(fs::exists(copy));
}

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
  EXPECT_EQ(rows("PRAGMA table_info(novels)").size(), 4u);
  exec("INSERT INTO novels (title, secondary_novels) VALUES ('Dos', '[7, 9]')");
  EXPECT_EQ(rows("SELECT n.title FROM novels n WHERE EXISTS (SELECT 1 FROM json_each(n.secondary_novels) "
                 "WHERE value = $1)",
                 {9})
                .size(),
            1u);
  json batch = call("execute_batch", {{"db", kDb},
                                      {"statements",
                                       {{{"query", "DELETE FROM novels"}},
                                        {{"query", "INSERT INTO novels (title) VALUES ($1)"}, {"values", {"Tres"}}}}}})
                   .value;
  EXPECT_EQ(batch.size(), 2u);
}

}  // namespace
}  // namespace qm::testing
