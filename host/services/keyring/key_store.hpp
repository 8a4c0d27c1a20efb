// Where the per-user master key of the key protection lives: the desktop's Secret Service
// when it answers, otherwise a file that only the user can read.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Files of the key protection in the application-data folder: the key file (when the key lives
// in a file) and the marker that remembers which store holds the master key (no secret in it).
inline constexpr const char* kKeyFileName = "keyring.key";
inline constexpr const char* kKeyStoreMarkerName = "keyring.store";

// Failures of the key store, as the page sees them.
inline constexpr const char* kNoKeyStoreText = "the key store could not be opened";
inline constexpr const char* kKeyStoreSilent =
    "the key store that holds the master key does not answer, so protected values can be neither read nor made";
inline constexpr const char* kKeyStoreUnreadable = "the record of which key store holds the master key cannot be read";

// True for a name (relative to the application-data folder) that belongs to the key protection.
bool is_key_store_file(const std::filesystem::path& relative);

class KeyStore {
 public:
  enum class Status { Found, Missing, Unavailable };
  struct Lookup {
    Status status = Status::Unavailable;
    std::string key;  // the stored text when Found
  };
  virtual ~KeyStore() = default;
  // Names the store in the marker: "secret-service" or "file".
  virtual std::string name() const = 0;
  virtual Lookup load() = 0;
  // Stores the key; false when this store cannot keep it.
  virtual bool save(const std::string& key) = 0;
};

// A file with mode 0600; its folder is created when missing. Never replaces an existing key.
class FileKeyStore : public KeyStore {
 public:
  explicit FileKeyStore(std::filesystem::path file) : file_(std::move(file)) {}
  std::string name() const override { return "file"; }
  Lookup load() override;
  bool save(const std::string& key) override;

 private:
  std::filesystem::path file_;
};

// The desktop's Secret Service (libsecret), given up on when it does not answer in time.
class SecretServiceKeyStore : public KeyStore {
 public:
  explicit SecretServiceKeyStore(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000))
      : timeout_(timeout) {}
  std::string name() const override { return "secret-service"; }
  Lookup load() override;
  bool save(const std::string& key) override;

 private:
  std::chrono::milliseconds timeout_;
};

// The master key text (base64 of 32 bytes). Once a store has given or kept a key, the marker file
// names it and only that store is asked from then on: when it does not answer, this fails rather
// than make a key elsewhere (values sealed under one key never open under another). A marked
// store that answers without a key gets a new one. Without a marker the stores are asked in order:
// the first that holds a key gives it; when none does, a new random key is kept in the first store
// that answered and takes it. Throws CommandError with a text that names no secret.
std::string obtain_master_key(const std::vector<KeyStore*>& stores, const std::filesystem::path& marker);

}  // namespace qm
