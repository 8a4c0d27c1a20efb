// File names for downloads handed over by the pages.
#pragma once

#include <filesystem>
#include <string>

namespace qm {

// A plain base name made from a suggested file name (no separators, no "..", never empty).
std::string safe_download_name(const std::string& suggested);
// The first of name, "name (1).ext", "name (2).ext", ... that does not exist in the folder.
std::filesystem::path unique_download_path(const std::filesystem::path& folder, const std::string& name);

}  // namespace qm
