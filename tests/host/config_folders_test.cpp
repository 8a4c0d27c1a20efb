/*
 * Checks the values built into the host, the lookup of per-user folders, and the naming of
 * downloaded files. The configuration tests compare the defaults with literals and with
 * package.json in the source tree. The folder and download tests each work in a scratch folder
 * under the system's temporary directory, cleared before use and removed at the end. ScopedEnv
 * points the environment at that folder while the lookup runs, so the results do not depend on the
 * user's real home.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "context/config.hpp"
#include "platform/download_names.hpp"
#include "platform/xdg_folders.hpp"

namespace qm {
namespace {

namespace fs = std::filesystem;

TEST(Config, BuiltInValues) {
  AppConfig c = default_app_config();
  EXPECT_EQ(c.product_name, "Quillmere");
  EXPECT_EQ(c.version, kVersion);
  EXPECT_EQ(c.identifier, "com.tolvane.quillmere");
  ASSERT_EQ(c.windows.size(), 1u);
  EXPECT_EQ(c.windows[0].label, "main");
  EXPECT_EQ(c.windows[0].url, "index.html");
  EXPECT_EQ(c.windows[0].title, "Quillmere");
  EXPECT_EQ(c.windows[0].width, 800);
  EXPECT_EQ(c.windows[0].height, 600);
  ASSERT_EQ(c.updater.endpoints.size(), 1u);
  EXPECT_EQ(c.updater.endpoints[0].find("{{"), std::string::npos);
  EXPECT_NE(c.updater.endpoints[0].find("/Tolvanworks/quillmere/releases/latest/download/latest.json"),
            std::string::npos);
  EXPECT_EQ(c.updater.pubkey.size(), 152u);
  EXPECT_EQ(default_window_icon().rgba.size(), 4096u);
}

// The pages' package and the host carry one version: the project version of CMakeLists.txt.
TEST(Config, PackageJsonCarriesTheHostVersion) {
  std::ifstream in(fs::path(QM_SOURCE_DIR) / "package.json");
  ASSERT_TRUE(in) << "no package.json in " << QM_SOURCE_DIR;
  // With exceptions turned off, malformed JSON gives a discarded value, which the is_object()
  // check below turns into an ordinary test failure.
  auto package = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(package.is_object());
  EXPECT_EQ(package.value("version", ""), kVersion);
  EXPECT_EQ(PackageInfo{}.version, kVersion);
}

// Sets one environment variable for as long as the object lives. An absent old value is kept apart
// from an empty one, because the first must be unset again and the second set back to "".
struct ScopedEnv {
  std::string name;
  std::optional<std::string> old;
  ScopedEnv(const char* n, const std::string& v) : name(n) {
    // The old value is copied into a string before setenv, which may invalidate the pointer that
    // getenv returned.
    if (const char* o = std::getenv(n)) old = o;
    setenv(n, v.c_str(), 1);
  }
  ~ScopedEnv() { old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str()); }
};

TEST(XdgFolders, FollowTheBaseAndUserDirectoryRules) {
  fs::path home = fs::temp_directory_path() / "qm-xdg-test";
  fs::remove_all(home);
  fs::create_directories(home / "cfg");
  ScopedEnv h("HOME", home.string()), d("XDG_DATA_HOME", (home / "data").string()),
      c("XDG_CACHE_HOME", (home / "cache").string()), k("XDG_CONFIG_HOME", (home / "cfg").string());
  Folders f = xdg_folders("com.tolvane.quillmere");
  EXPECT_EQ(f.app_data, home / "data" / "com.tolvane.quillmere");
  EXPECT_EQ(f.app_local, home / "data" / "com.tolvane.quillmere" / "webview");
  EXPECT_EQ(f.app_cache, home / "cache" / "com.tolvane.quillmere");
  EXPECT_EQ(f.documents, home / "Documents");  // no user-dirs.dirs: the fallback
  EXPECT_EQ(f.downloads, home / "Downloads");
  std::ofstream(home / "cfg" / "user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n"
                                                    "XDG_DOWNLOAD_DIR=\"/srv/descargas\"\n";
  // The same call must now see the new file: $HOME is expanded in the first entry, and the
  // absolute path of the second is taken as it stands.
  f = xdg_folders("com.tolvane.quillmere");
  EXPECT_EQ(f.documents, home / "Documentos");
  EXPECT_EQ(f.downloads, fs::path("/srv/descargas"));
  fs::remove_all(home);
}

TEST(DownloadNames, AreReducedToABaseNameAndMadeUnique) {
  const std::pair<const char*, const char*> names[] = {
      {"Mi_Novela.pdf", "Mi_Novela.pdf"},
      {"../../etc/passwd", "passwd"},
      {"a/b\\c.docx", "c.docx"},
      {"..", "descarga"},
      {"", "descarga"},
      {"  .oculto.txt", "oculto.txt"},
      {"tab\there.md", "tabhere.md"},
  };
  // Both slash and backslash count as separators, leading blanks and dots are dropped, and a name
  // with nothing left becomes "descarga".
  for (auto [in, out] : names) EXPECT_EQ(safe_download_name(in), out) << in;

  fs::path dir = fs::temp_directory_path() / "qm-dl-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  EXPECT_EQ(unique_download_path(dir, "copia.zip"), dir / "copia.zip");
  std::ofstream(dir / "copia.zip") << "1";
  // The number goes before the extension. Asking for a path creates no file, so the test writes
  // each one itself before the next number can be expected.
  EXPECT_EQ(unique_download_path(dir, "copia.zip"), dir / "copia (1).zip");
  std::ofstream(dir / "copia (1).zip") << "2";
  EXPECT_EQ(unique_download_path(dir, "copia.zip"), dir / "copia (2).zip");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
