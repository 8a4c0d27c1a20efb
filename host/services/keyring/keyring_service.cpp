/*
 * Seals and opens texts with an authenticated cipher under a master key that is fetched on first
 * use and then cached. protect and unprotect both go through master_key, which builds the stores
 * if needed, has obtain_master_key choose one, and keeps the decoded bytes in key_ under the
 * mutex. The cached key is wiped on exit and on destruction.
 */
#include "services/keyring/keyring_service.hpp"

#include <sodium.h>

#include <cstring>

namespace qm {
namespace {

// A sealed value is nonce, then ciphertext as long as the text, then tag. With a 24-byte nonce and
// a 16-byte tag, a 5-byte text seals to 45 bytes, or 60 base64 characters after the prefix.
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Bound to every sealed value so that a value of another format version never opens.
const unsigned char kAssociated[] = {'q', 'm', 'k', '1'};

const unsigned char* u8(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* u8(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

KeyringService::KeyringService(const Environment& env) : env_(&env) {}

KeyringService::KeyringService(std::filesystem::path folder, std::vector<std::unique_ptr<KeyStore>> stores)
    : folder_(std::move(folder)), stores_(std::move(stores)) {}

KeyringService::~KeyringService() { forget_key(); }

void KeyringService::forget_key() {
  std::lock_guard lock(mutex_);
  sodium_memzero(key_.data(), key_.size());
  key_.clear();
}

void KeyringService::on_exit() { forget_key(); }

const std::string& KeyringService::master_key() {
  std::lock_guard lock(mutex_);
  if (!key_.empty()) return key_;
  if (stores_.empty() && env_) {
    const std::filesystem::path& folder = env_->folders.app_data;
    // A relative or empty folder would place the key file and marker under the current working
    // directory, so it is refused.
    if (folder.empty() || !folder.is_absolute()) throw CommandError(kNoKeyStoreText);
    folder_ = folder;
    stores_.push_back(std::make_unique<SecretServiceKeyStore>());
    stores_.push_back(std::make_unique<FileKeyStore>(folder / kKeyFileName));
  }
  std::vector<KeyStore*> stores;
  stores.reserve(stores_.size());
  for (auto& s : stores_) stores.push_back(s.get());
  std::string text = obtain_master_key(stores, folder_ / kKeyStoreMarkerName);
  std::string raw(crypto_aead_xchacha20poly1305_ietf_KEYBYTES, '\0');
  size_t len = 0;
  int rc = sodium_base642bin(u8(raw), raw.size(), text.data(), text.size(), nullptr, &len, nullptr,
                             sodium_base64_VARIANT_ORIGINAL);
  // Wiped before the result is checked, so the text form does not linger when the check throws.
  sodium_memzero(text.data(), text.size());
  if (rc != 0 || len != raw.size()) throw CommandError(kNoKeyStoreText);
  key_ = std::move(raw);
  return key_;
}

std::string KeyringService::protect(const std::string& text) {
  const std::string& key = master_key();
  std::string sealed(kNonce + text.size() + kTag, '\0');
  // A fresh random nonce for each call, stored in front because unprotect needs it; equal texts
  // therefore give different sealed values.
  randombytes_buf(u8(sealed), kNonce);
  unsigned long long written = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(u8(sealed) + kNonce, &written, u8(text), text.size(), kAssociated,
                                             sizeof kAssociated, nullptr, u8(sealed), u8(key));
  std::string out(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), u8(sealed), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return kPrefix + out;
}

std::string KeyringService::unprotect(const std::string& value) {
  const size_t prefix = std::strlen(kPrefix);
  if (value.compare(0, prefix, kPrefix) != 0) throw CommandError(kUnreadable);
  // Decoded base64 is shorter than its text, so the length of the value is always room enough.
  std::string sealed(value.size(), '\0');
  size_t len = 0;
  const char* end = nullptr;
  // Trailing characters are refused, and the minimum length keeps the subtraction below from
  // wrapping around. A value of exactly nonce plus tag is valid and opens to an empty text.
  if (sodium_base642bin(u8(sealed), sealed.size(), value.data() + prefix, value.size() - prefix, nullptr, &len, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != value.data() + value.size() || len < kNonce + kTag)
    throw CommandError(kUnreadable);
  sealed.resize(len);
  // Fetched after the format checks, so a malformed value fails without touching the key stores.
  const std::string& key = master_key();
  std::string text(len - kNonce - kTag, '\0');
  unsigned long long opened = 0;
  // Fails when the nonce, ciphertext or tag was altered, or when the value was sealed under
  // another key.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(u8(text), &opened, nullptr, u8(sealed) + kNonce, len - kNonce,
                                                 kAssociated, sizeof kAssociated, u8(sealed), u8(key)) != 0)
    throw CommandError(kUnreadable);
  return text;
}

std::vector<CommandSpec> KeyringService::commands() {
  return {
      // The first use may wait on the desktop's Secret Service: never on the main thread.
      {"protect", true, [this](Invocation& inv) { return Payload::of(protect(inv.arg_string("text"))); }},
      {"unprotect", true, [this](Invocation& inv) { return Payload::of(unprotect(inv.arg_string("text"))); }},
  };
}

}  // namespace qm
