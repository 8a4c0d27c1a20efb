// Key protection (plugin:keyring|protect / unprotect): texts sealed under a per-user master key
// with XChaCha20-Poly1305, as "qmk1:" + base64 of nonce and ciphertext. Nothing it handles is
// ever written to a log.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/command.hpp"
#include "framework/environment.hpp"
#include "services/keyring/key_store.hpp"

namespace qm {

class KeyringService : public Service {
 public:
  static constexpr const char* kPrefix = "qmk1:";
  static constexpr const char* kUnreadable = "the protected value could not be read";

  // The Secret Service first, then the file keyring.key, with the marker beside it, in the
  // application-data folder; the stores are made on first use, once the folders are known.
  explicit KeyringService(const Environment& env);
  // The given stores, with the marker in the given folder.
  KeyringService(std::filesystem::path folder, std::vector<std::unique_ptr<KeyStore>> stores);
  ~KeyringService() override;

  std::string name() const override { return "keyring"; }
  std::vector<CommandSpec> commands() override;
  void on_exit() override;

  std::string protect(const std::string& text);
  std::string unprotect(const std::string& sealed);

 private:
  // The raw master key, fetched once; throws CommandError when no store can give one.
  const std::string& master_key();
  void forget_key();

  const Environment* env_ = nullptr;
  std::filesystem::path folder_;
  std::vector<std::unique_ptr<KeyStore>> stores_;
  std::mutex mutex_;
  std::string key_;
};

}  // namespace qm
