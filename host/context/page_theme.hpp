// The author's colour theme before any page script runs: the window and the root element of
// every served page carry the stored theme's colours, so the very first frame is already in
// them. The pages' theme service still reads and applies the theme itself afterwards.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "context/asset_table.hpp"

namespace qm {

// The database the pages open ("sqlite:quillmere.db"), inside the application-data folder.
inline constexpr const char* kPagesDatabase = "quillmere.db";
// The pages' own list of themes, written by their build: the style sheet's default colours and,
// per theme, its colour variables ({"defaults": {...}, "themes": [{"id", "variables"}]}).
inline constexpr const char* kThemeTableKey = "/themes.json";

struct PageColours {
  std::string theme;                             // the stored theme's id; empty: the style sheet's defaults
  std::map<std::string, std::string> variables;  // "--background" -> "#0f1115"
  std::string background() const;
};

// The theme id stored in the settings row, or nothing when the database, the
// row or the theme is missing, empty or cannot be read at once.
std::optional<std::string> stored_theme_id(const std::filesystem::path& database);

// The colours the pages show first: the stored theme resolved against the pages' list (an
// unknown id gives the first theme, as the theme service does), else the style sheet's
// defaults. Nothing when the pages ship no list.
std::optional<PageColours> page_colours(const AssetTable& assets, const std::optional<std::string>& stored);

// The page with the theme's variables and id on its root element (unchanged without a theme).
std::string with_page_colours(std::string html, const PageColours& colours);

// serve_asset, with every page carrying the theme stored in the database at that path.
AssetResponse serve_themed_asset(const AssetTable& table, std::string_view uri, const std::filesystem::path& database);

}  // namespace qm
