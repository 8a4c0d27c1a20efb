// Verification of update signatures in the minisign format: Ed25519 over the file itself
// ("Ed") or over its BLAKE2b-512 hash ("ED"), plus the global signature that binds the
// trusted comment to it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qm::minisign {

struct PublicKey {
  std::array<uint8_t, 8> key_id{};
  std::array<uint8_t, 32> key{};
};

// Reads base64 text of a two-line public-key file (comment line, key line).
// Throws CommandError when it is no such key.
PublicKey parse_public_key(const std::string& base64_file);

// Checks base64 text of a signature file against the file at path, read in pieces (or mapped, for
// the legacy form); throws CommandError saying why it does not hold (not base64, malformed,
// another key, other bytes, altered comment).
void verify_file(const PublicKey& key, const std::string& signature_base64, const std::filesystem::path& path);

}  // namespace qm::minisign
