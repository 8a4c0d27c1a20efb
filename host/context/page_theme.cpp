/*
 * Writes the user's stored theme into a page before it is sent, so the markup arrives with its
 * colours already set. serve_themed_asset takes the finished response from serve_asset, reads the
 * theme id from the settings database, looks up its variables in the theme table among the assets,
 * and inserts them into the html tag. A failed database read or an absent theme table leaves the
 * page as it was.
 */
#include "context/page_theme.hpp"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

namespace qm {

namespace {

using json = nlohmann::json;

// Colour texts and theme ids go into an attribute: anything beyond these characters is refused.
bool attribute_safe(const std::string& text) {
  // The limit of 64 bytes and the character list apply to ids, names and values alike. Quotes,
  // angle brackets, colons and semicolons are not in the list, so a value can end neither the
  // attribute nor its own declaration.
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain && std::string_view("#(),.%- ").find(c) == std::string_view::npos) return false;
  }
  return true;
}

std::map<std::string, std::string> variables_of(const json& object) {
  std::map<std::string, std::string> variables;
  if (!object.is_object()) return variables;
  for (const auto& [name, value] : object.items()) {
    // An unsuitable entry is skipped by itself; the rest of the object is still used.
    if (name.rfind("--", 0) != 0 || !attribute_safe(name) || !value.is_string()) continue;
    const auto text = value.get<std::string>();
    if (attribute_safe(text)) variables[name] = text;
  }
  return variables;
}

bool is_page(const std::string& key) { return key.size() > 5 && key.compare(key.size() - 5, 5, ".html") == 0; }

}  // namespace

std::string PageColours::background() const {
  auto it = variables.find("--background");
  return it == variables.end() ? std::string() : it->second;
}

std::optional<std::string> stored_theme_id(const std::filesystem::path& database) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(database, ec)) return std::nullopt;
  sqlite3* db = nullptr;
  std::optional<std::string> theme;
  // The page's own connections may be writing: a read that cannot start at once is not waited for.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    // A locked database is retried for about 100 ms; after that the query fails and no theme is
    // returned, which bounds the delay to the page.
    sqlite3_busy_timeout(db, 100);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT theme FROM settings WHERE id = 1", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
      if (!text.empty()) theme = std::move(text);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db);
  return theme;
}

std::optional<PageColours> page_colours(const AssetTable& assets, const std::optional<std::string>& stored) {
  const std::optional<std::string> text = assets.get(kThemeTableKey);
  if (!text) return std::nullopt;
  const json table = json::parse(*text, nullptr, false);
  if (!table.is_object()) return std::nullopt;
  PageColours colours;
  // The table is const, where indexing an absent key is undefined, so contains has to come first.
  const json& themes = table.contains("themes") ? table["themes"] : json();
  if (stored && themes.is_array() && !themes.empty()) {
    // The first theme stands in when the stored id matches none.
    const json* chosen = &themes[0];
    for (const json& theme : themes)
      if (theme.is_object() && theme.value("id", std::string()) == *stored) chosen = &theme;
    colours.variables = variables_of(chosen->value("variables", json::object()));
    colours.theme = chosen->value("id", std::string());
    if (!attribute_safe(colours.theme) || colours.variables.empty()) colours = PageColours();
  }
  // Reached without a stored id or after a refused theme. theme stays empty here, so
  // with_page_colours leaves the html alone, yet background() can still answer from the defaults.
  if (colours.theme.empty()) colours.variables = variables_of(table.value("defaults", json::object()));
  if (colours.variables.empty()) return std::nullopt;
  return colours;
}

std::string with_page_colours(std::string html, const PageColours& colours) {
  if (colours.theme.empty()) return html;
  const std::string tag = "<html";
  const size_t at = html.find(tag);
  if (at == std::string::npos) return html;
  std::string style;
  for (const auto& [name, value] : colours.variables) {
    style += name;
    style += ": ";
    style += value;
    style += "; ";
  }
  if (!style.empty()) style.pop_back();
  // With theme dusk and one variable, <html lang="es"> becomes <html data-theme="dusk"
  // style="--background: #111;" lang="es">.
  html.insert(at + tag.size(), " data-theme=\"" + colours.theme + "\" style=\"" + style + "\"");
  return html;
}

AssetResponse serve_themed_asset(const AssetTable& table, std::string_view uri, const std::filesystem::path& database) {
  AssetResponse response = serve_asset(table, uri);
  // Tests the served key, not the URI, so a page reached through a fallback, such as /notes giving
  // /notes.html, is themed too.
  if (response.status != 200 || !is_page(response.key)) return response;
  if (auto colours = page_colours(table, stored_theme_id(database)))
    response.body = with_page_colours(std::move(response.body), *colours);
  return response;
}

}  // namespace qm
