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

class KeyStore {
 public:
  enum class Status { Found, Missing, Unavailable };
  struct Lookup {
    Status status = Status::Unavailable;
    std::string key;  // the stored text when Found
  };
  virtual ~KeyStore() = default;
  virtual Lookup load() = 0;
  // Stores the key; false when this store cannot keep it.
  virtual bool save(const std::string& key) = 0;
};

// A file with mode 0600; its folder is created when missing. Never replaces an existing key.
class FileKeyStore : public KeyStore {
 public:
  explicit FileKeyStore(std::filesystem::path file) : file_(std::move(file)) {}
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
  Lookup load() override;
  bool save(const std::string& key) override;

 private:
  std::chrono::milliseconds timeout_;
};

// Asks the stores in order: the first that holds a key gives it. When none does, a new random
// key is made and kept in the first store that answered and takes it. Returns the key text
// (base64 of 32 bytes), or nullopt when no store could provide or keep one.
std::optional<std::string> obtain_master_key(const std::vector<KeyStore*>& stores);

}  // namespace qm
