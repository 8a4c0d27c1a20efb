#include "services/updater/minisign.hpp"

#include <sodium.h>

#include <cstring>
#include <optional>
#include <vector>

#include "framework/command.hpp"

namespace qm::minisign {
namespace {

constexpr size_t kSigLength = crypto_sign_BYTES;

std::optional<std::string> base64_decode(const std::string& input) {
  size_t first = input.find_first_not_of(" \t\r\n"), last = input.find_last_not_of(" \t\r\n");
  const std::string text = first == std::string::npos ? std::string() : input.substr(first, last - first + 1);
  if (text.empty()) return std::nullopt;
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), "\r\n",
                        &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(len);
  return out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

[[noreturn]] void refuse(const char* why) { throw CommandError(why); }

void ensure_sodium() {
  if (sodium_init() < 0) refuse("the signature could not be checked: the crypto library failed to start");
}

}  // namespace

PublicKey parse_public_key(const std::string& base64_file) {
  ensure_sodium();
  constexpr const char* kBadKey = "the update public key is not a valid minisign public key";
  auto file = base64_decode(base64_file);
  if (!file) refuse(kBadKey);
  auto l = lines(*file);
  if (l.size() < 2 || !starts_with(l[0], "untrusted comment:")) refuse(kBadKey);
  auto raw = base64_decode(l[1]);
  if (!raw || raw->size() != 2 + 8 + 32 || raw->compare(0, 2, "Ed") != 0) refuse(kBadKey);
  PublicKey key;
  std::memcpy(key.key_id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

void verify(const PublicKey& key, const std::string& signature_base64, const std::string& data) {
  ensure_sodium();
  auto file = base64_decode(signature_base64);
  if (!file) refuse("the signature is not valid base64");
  auto l = lines(*file);
  if (l.size() < 4 || !starts_with(l[0], "untrusted comment:") || !starts_with(l[2], "trusted comment: "))
    refuse("the signature is not a valid minisign signature");
  auto sig = base64_decode(l[1]);
  auto global = base64_decode(l[3]);
  if (!sig || sig->size() != 2 + 8 + kSigLength || !global || global->size() != kSigLength)
    refuse("the signature is not a valid minisign signature");

  const std::string algorithm = sig->substr(0, 2);
  if (algorithm != "Ed" && algorithm != "ED") refuse("the signature uses an unsupported algorithm");
  if (std::memcmp(sig->data() + 2, key.key_id.data(), 8) != 0) refuse("the signature was made with another key");

  const auto* signature = bytes(*sig) + 10;
  int result;
  if (algorithm == "ED") {
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, bytes(data), data.size(), nullptr, 0);
    result = crypto_sign_verify_detached(signature, hash, sizeof hash, key.key.data());
  } else {
    result = crypto_sign_verify_detached(signature, bytes(data), data.size(), key.key.data());
  }
  if (result != 0) refuse("the signature does not match the downloaded update");

  std::string signed_comment(reinterpret_cast<const char*>(signature), kSigLength);
  signed_comment += l[2].substr(std::strlen("trusted comment: "));
  if (crypto_sign_verify_detached(bytes(*global), bytes(signed_comment), signed_comment.size(), key.key.data()) != 0)
    refuse("the trusted comment of the signature does not match its signature");
}

}  // namespace qm::minisign
