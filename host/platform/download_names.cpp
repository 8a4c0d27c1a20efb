/*
 * Turns a suggested name into a bare file name, then finds a free path for it by counting up.
 */
#include "platform/download_names.hpp"

namespace qm {

namespace fs = std::filesystem;

std::string safe_download_name(const std::string& suggested) {
  std::string name = suggested;
  // Both kinds of slash separate: "a/b\c.txt" gives "c.txt", and a name ending in a slash becomes
  // empty and takes the fallback below.
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
  std::string out;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) continue;
    out += c;
  }
  while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(0, 1);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out.empty() ? std::string("descarga") : out;
}

fs::path unique_download_path(const fs::path& folder, const std::string& name) {
  fs::path candidate = folder / name;
  std::error_code ec;
  if (!fs::exists(candidate, ec)) return candidate;
  // Only the last extension is split off: "a.tar.gz" becomes "a.tar (1).gz".
  fs::path stem = fs::path(name).stem();
  std::string ext = fs::path(name).extension().string();
  for (int i = 1;; ++i) {
    candidate = folder / (stem.string() + " (" + std::to_string(i) + ")" + ext);
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

}  // namespace qm
