/*
 * Builds real SQLite files and checks that the theme text stored in them decides both the
 * attributes on a served page's html element and the first background colour. store_theme writes
 * the settings row into a temporary folder; stored_theme_id reads it back for page_colours, and
 * serve_themed_asset gets the same path. Without a theme the page must equal the embedded asset,
 * with one it is searched for the expected attributes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

#include "context/page_theme.hpp"
#include "support_services.hpp"

namespace qm {
namespace {

using testing::TempDir;

// A database like the pages leave it: the settings row holding the theme text (or none).
void store_theme(const std::filesystem::path& file, const std::optional<std::string>& theme, bool with_row = true) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; CREATE TABLE settings (id INTEGER PRIMARY KEY, theme TEXT DEFAULT 'dark')",
               nullptr, nullptr, nullptr);
  if (with_row) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO settings (id, theme) VALUES (1, ?1)", -1, &insert, nullptr);
    // With no theme the parameter stays unbound, which SQLite stores as NULL. The column default
    // 'dark' does not step in, because the INSERT names the column.
    if (theme) sqlite3_bind_text(insert, 1, theme->c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // The statement has to be finalized first: sqlite3_close refuses with SQLITE_BUSY while one is
    // still open.
    sqlite3_finalize(insert);
  }
  sqlite3_close(db);
}

struct Case {
  const char* what;
  bool database;
  bool row;
  std::optional<std::string> stored;
  const char* theme;       // the theme put on the pages ("" for the style sheet's own colours)
  const char* background;  // the window's first colour
};

TEST(PageTheme, TheStoredThemeIsWhatThePagesAndTheWindowStartWith) {
  // A missing file, a missing row, NULL and empty text all mean no theme. Non-empty text such as
  // "dark" or the quoted markup gives quillmere-azure instead.
  const Case cases[] = {
      {"no database yet (first start)", false, false, std::nullopt, "", "#1a202b"},
      {"no settings row", true, false, std::nullopt, "", "#1a202b"},
      {"a NULL theme", true, true, std::nullopt, "", "#1a202b"},
      {"an empty theme", true, true, std::string(), "", "#1a202b"},
      {"the column default", true, true, std::string("dark"), "quillmere-azure", "#0f1115"},
      {"a stored theme", true, true, std::string("midnight-nebula"), "midnight-nebula", "#0d0b14"},
      {"a text that is no theme", true, true, std::string("x\" onload=\"alert(1)"), "quillmere-azure", "#0f1115"},
  };
  for (const Case& c : cases) {
    // Each case needs its own folder: a second CREATE TABLE in the same file would fail, and the
    // row of the case before would still be there.
    TempDir tmp;
    const auto file = tmp / kPagesDatabase;
    if (c.database) store_theme(file, c.stored, c.row);
    const std::optional<PageColours> colours = page_colours(embedded_assets(), stored_theme_id(file));
    ASSERT_TRUE(colours) << c.what;
    EXPECT_EQ(colours->theme, c.theme) << c.what;
    EXPECT_EQ(colours->background(), c.background) << c.what;

    const std::string page = serve_themed_asset(embedded_assets(), "/novelas", file).body;
    const std::string plain = *embedded_assets().get("/novelas.html");
    if (*c.theme == '\0') {
      EXPECT_EQ(page, plain) << c.what;
    } else {
      const std::string root = std::string("<html data-theme=\"") + c.theme + "\" style=\"";
      EXPECT_NE(page.find(root), std::string::npos) << c.what << ": " << page;
      EXPECT_NE(page.find(std::string("--background: ") + c.background + ";"), std::string::npos) << page;
      // The last case stores a quote followed by an onload attribute; none of that text may reach
      // the markup.
      EXPECT_EQ(page.find("onload"), std::string::npos) << c.what;
    }
  }
}

TEST(PageTheme, OnlyPagesCarryTheTheme) {
  TempDir tmp;
  const auto file = tmp / kPagesDatabase;
  store_theme(file, std::string("midnight-nebula"));
  const std::string page = serve_themed_asset(embedded_assets(), "/", file).body;
  EXPECT_NE(page.find("style=\"--background: #0d0b14; --brand: #a855f7; --glass-border: rgba(168, 85, 247, 0.15);\""),
            std::string::npos)
      << page;
  // The database holds a valid theme here, so equality shows that these assets ignore it.
  for (const char* other : {"/novelas.txt", "/assets/app.js", "/themes.json"})
    EXPECT_EQ(serve_themed_asset(embedded_assets(), other, file).body, *embedded_assets().get(other)) << other;
}

}  // namespace
}  // namespace qm
