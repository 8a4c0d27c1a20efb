/*
 * Works out the per-user folders from environment variables, the password database and the
 * user-dirs.dirs file, with a fixed fallback at each step. It only builds paths: no folder is
 * created or checked for existence here.
 */
#include "platform/xdg_folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace qm {

namespace fs = std::filesystem;

namespace {

// Unset and empty variables look the same to the callers, so both lead to the fallback.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

fs::path home() {
  std::string h = env("HOME");
  if (!h.empty()) return h;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

fs::path base(const char* variable, const char* fallback) {
  std::string v = env(variable);
  // A relative value is ignored, as it would depend on the current directory.
  if (!v.empty() && fs::path(v).is_absolute()) return v;
  return home() / fallback;
}

// Reads XDG_<NAME>_DIR from user-dirs.dirs ("$HOME/Documents" or an absolute path).
fs::path user_dir(const std::string& name, const char* fallback) {
  std::ifstream in(base("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_" + name + "_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      // Joining a path that starts with a slash would discard the home folder: "$HOME/Docs" leaves
      // "/Docs", which must become "Docs" first. A bare "$HOME/" means the home folder itself.
      std::string rest = value.substr(5);
      while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
      return rest.empty() ? home() : home() / rest;
    }
    if (!value.empty() && value.front() == '/') return value;
  }
  return home() / fallback;
}

}  // namespace

Folders xdg_folders(const std::string& identifier) {
  Folders f;
  f.app_data = base("XDG_DATA_HOME", ".local/share") / identifier;
  f.app_local = f.app_data / "webview";
  f.app_cache = base("XDG_CACHE_HOME", ".cache") / identifier;
  f.documents = user_dir("DOCUMENTS", "Documents");
  f.downloads = user_dir("DOWNLOAD", "Downloads");
  return f;
}

}  // namespace qm
