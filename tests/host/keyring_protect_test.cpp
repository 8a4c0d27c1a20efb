// Key protection: sealing under the per-user master key and where that key is kept.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "services/keyring/keyring_service.hpp"
#include "support_services.hpp"

namespace qm::testing {
namespace {

const std::string kUnreadable = "the protected value could not be read";

// A key store in memory, answering as told.
class MemoryStore : public KeyStore {
 public:
  explicit MemoryStore(Status status, bool accepts = true, std::string name = "secret-service")
      : status_(status), accepts_(accepts), name_(std::move(name)) {}
  std::string name() const override { return name_; }
  Lookup load() override { return {status_, status_ == Status::Found ? key_ : std::string()}; }
  bool save(const std::string& key) override {
    ++saves;
    if (!accepts_) return false;
    key_ = key;
    status_ = Status::Found;
    return true;
  }
  int saves = 0;

 private:
  Status status_;
  bool accepts_;
  std::string name_;
  std::string key_;
};

class KeyringTest : public ::testing::Test {
 protected:
  template <class... Stores>
  std::unique_ptr<KeyringService> service_with(const std::filesystem::path& folder, std::unique_ptr<Stores>... given) {
    std::vector<std::unique_ptr<KeyStore>> stores;
    (stores.push_back(std::move(given)), ...);
    return std::make_unique<KeyringService>(folder, std::move(stores));
  }
  std::unique_ptr<KeyringService> file_service(const std::filesystem::path& file) {
    return service_with(file.parent_path(), std::make_unique<FileKeyStore>(file));
  }

  TempDir tmp;
  std::filesystem::path key_file = tmp / "data" / "com.tolvane.quillmere" / "keyring.key";
};

TEST_F(KeyringTest, TextsComeBackAsTheyWere) {
  auto keyring = file_service(key_file);
  const std::string texts[] = {"", "sk-proj-abc123XYZ", "clave ñandú — 秘密の鍵 🔑", std::string(20000, 'k'),
                               std::string("a\0b", 3)};
  for (const auto& text : texts) {
    SCOPED_TRACE(text.substr(0, 20));
    std::string sealed = keyring->protect(text);
    EXPECT_EQ(sealed.rfind("qmk1:", 0), 0u);
    if (text.size() > 3) {
      EXPECT_EQ(sealed.find(text), std::string::npos);
    }
    EXPECT_NE(keyring->protect(text), sealed);  // a fresh nonce every time
    EXPECT_EQ(keyring->unprotect(sealed), text);
  }
}

TEST_F(KeyringTest, DamagedOrForeignValuesAreRefusedWithOneText) {
  auto keyring = file_service(key_file);
  const std::string secret = "sk-live-0123456789";
  const std::string sealed = keyring->protect(secret);
  const std::string raw = unbase64(sealed.substr(5));
  auto flipped = [&](size_t at) {
    std::string r = raw;
    r[at] = static_cast<char>(r[at] ^ 0x01);
    return "qmk1:" + base64(r);
  };
  auto other = file_service(tmp / "other" / "keyring.key");
  const std::string values[] = {
      flipped(0),                                       // nonce
      flipped(30),                                      // ciphertext
      flipped(raw.size() - 1),                          // tag
      "qmk1:" + base64(raw.substr(0, raw.size() - 1)),  // cut short
      "qmk1:" + base64(raw.substr(0, 20)),              // shorter than nonce and tag
      sealed.substr(5),                                 // without its mark
      "qmk2:" + sealed.substr(5),
      sealed + "A",
      "qmk1:***",
      "qmk1:",
      "",
      secret,
      other->protect(secret),  // sealed under another key
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v);
    std::string error = rejection([&] { keyring->unprotect(v); });
    EXPECT_EQ(error, kUnreadable);
  }
  EXPECT_EQ(rejection([&] { other->unprotect(sealed); }), kUnreadable);
}

TEST_F(KeyringTest, KeyFileIsPrivateAndOutlivesTheService) {
  std::string sealed = file_service(key_file)->protect("persist");
  struct stat st {};
  ASSERT_EQ(stat(key_file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(file_service(key_file)->unprotect(sealed), "persist");

  // A key file whose mode was widened is narrowed again when read.
  chmod(key_file.c_str(), 0644);
  EXPECT_EQ(file_service(key_file)->unprotect(sealed), "persist");
  ASSERT_EQ(stat(key_file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(KeyringTest, StoresAreAskedInOrderAndAKeyIsNeverReplaced) {
  using Status = KeyStore::Status;
  {  // Secret Service silent: the key goes to the file.
    auto silent = std::make_unique<MemoryStore>(Status::Unavailable);
    auto* s = silent.get();
    auto keyring = service_with(key_file.parent_path(), std::move(silent), std::make_unique<FileKeyStore>(key_file));
    keyring->protect("x");
    EXPECT_EQ(s->saves, 0);
    EXPECT_TRUE(std::filesystem::exists(key_file));
  }
  {  // Secret Service answers but is empty, while the file already holds the key: the file's key is used.
    std::string sealed = file_service(key_file)->protect("earlier");
    auto empty = std::make_unique<MemoryStore>(Status::Missing);
    auto* s = empty.get();
    auto keyring = service_with(key_file.parent_path(), std::move(empty), std::make_unique<FileKeyStore>(key_file));
    EXPECT_EQ(keyring->unprotect(sealed), "earlier");
    EXPECT_EQ(s->saves, 0);
  }
  {  // Nothing stored anywhere: the new key goes to the first store that answered.
    auto first = std::make_unique<MemoryStore>(Status::Missing);
    auto* s = first.get();
    const auto fresh_file = tmp / "fresh" / "keyring.key";
    auto keyring = service_with(fresh_file.parent_path(), std::move(first), std::make_unique<FileKeyStore>(fresh_file));
    EXPECT_EQ(keyring->unprotect(keyring->protect("y")), "y");
    EXPECT_EQ(s->saves, 1);
    EXPECT_FALSE(std::filesystem::exists(fresh_file));
  }
  {  // No store can give or keep a key; a damaged key file is not overwritten.
    write_text(tmp / "bad" / "keyring.key", "not a key");
    auto keyring = service_with(tmp / "bad", std::make_unique<MemoryStore>(Status::Missing, false),
                                std::make_unique<FileKeyStore>(tmp / "bad" / "keyring.key"));
    EXPECT_EQ(rejection([&] { keyring->protect("z"); }), "the key store could not be opened");
    EXPECT_EQ(read_text(tmp / "bad" / "keyring.key"), "not a key");
  }
}

TEST_F(KeyringTest, TheStoreThatHoldsTheKeyIsRememberedAndNeverSwitched) {
  using Status = KeyStore::Status;
  const auto folder = tmp / "remembered";
  const auto file = folder / "keyring.key";
  std::string sealed;
  {  // First start: the Secret Service takes the new key, and the marker names it.
    auto keyring =
        service_with(folder, std::make_unique<MemoryStore>(Status::Missing), std::make_unique<FileKeyStore>(file));
    sealed = keyring->protect("clave");
    EXPECT_EQ(read_text(folder / "keyring.store"), "secret-service\n");
  }
  {  // A later start where it does not answer: no key is made in the file, both commands fail.
    auto keyring =
        service_with(folder, std::make_unique<MemoryStore>(Status::Unavailable), std::make_unique<FileKeyStore>(file));
    const std::string silent = std::string(kKeyStoreSilent) + " (secret-service)";
    EXPECT_EQ(rejection([&] { keyring->protect("otra"); }), silent);
    EXPECT_EQ(rejection([&] { keyring->unprotect(sealed); }), silent);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(read_text(folder / "keyring.store"), "secret-service\n");
  }
  {  // It answers without a key (the key was removed): a new key goes to the same store.
    auto store = std::make_unique<MemoryStore>(Status::Missing);
    auto* s = store.get();
    auto keyring = service_with(folder, std::move(store), std::make_unique<FileKeyStore>(file));
    EXPECT_EQ(keyring->unprotect(keyring->protect("nueva")), "nueva");
    EXPECT_EQ(s->saves, 1);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

// The service as the host builds it: before the folders are known; the key file then lands in
// the application-data folder (no session bus here, so no Secret Service).
TEST_F(KeyringTest, DefaultStoresLiveInTheApplicationDataFolder) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string saved_bus = bus ? bus : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (tmp / "no-bus").string()).c_str(), 1);
  Environment env;
  KeyringService keyring(env);
  env.folders.app_data = tmp / "appdata" / "com.tolvane.quillmere";
  EXPECT_EQ(keyring.unprotect(keyring.protect("sk-ant-123")), "sk-ant-123");
  struct stat st {};
  ASSERT_EQ(stat((env.folders.app_data / "keyring.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(read_text(env.folders.app_data / "keyring.store"), "file\n");
  bus ? setenv("DBUS_SESSION_BUS_ADDRESS", saved_bus.c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(KeyringTest, CommandsTakeAndGiveTexts) {
  auto keyring = file_service(key_file);
  json sealed = run(*keyring, "protect", {{"text", "clave"}}).value;
  ASSERT_TRUE(sealed.is_string());
  EXPECT_EQ(run(*keyring, "unprotect", {{"text", sealed}}).value, "clave");
  EXPECT_EQ(rejection([&] { run(*keyring, "protect", json::object()); }),
            "invalid args `text` for command `protect`: command protect missing required key text");
  EXPECT_EQ(rejection([&] { run(*keyring, "unprotect", {{"text", "qmk1:AAAA"}}); }), kUnreadable);
}

}  // namespace
}  // namespace qm::testing
