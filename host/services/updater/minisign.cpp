/*
 * Checks minisign signatures with libsodium. Key and signature both arrive as base64 of a whole
 * text file whose own lines hold base64 again, so decoding happens twice: first the outer text,
 * then the single lines. The signature check compares the key id, verifies the update itself or
 * its hash, and last verifies the global signature over the first signature and the trusted
 * comment. A refusal is thrown as CommandError, so a normal return means that both signatures
 * held.
 */
#include "services/updater/minisign.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "framework/command.hpp"

namespace qm::minisign {
namespace {

constexpr size_t kSigLength = crypto_sign_BYTES;

// Trims white space at both ends and ignores line breaks inside. Empty text, a foreign character
// or anything left undecoded gives nullopt.
std::optional<std::string> base64_decode(const std::string& input) {
  size_t first = input.find_first_not_of(" \t\r\n"), last = input.find_last_not_of(" \t\r\n");
  const std::string text = first == std::string::npos ? std::string() : input.substr(first, last - first + 1);
  if (text.empty()) return std::nullopt;
  // Four characters give three bytes, and the extra 3 covers a length that is no multiple of four:
  // 10 characters get 10 / 4 * 3 + 3 = 9 bytes of room. The real length is set after decoding.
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

// Accepts both kinds of line ending, and a final line break adds no empty line: "a\r\nb\n" gives
// "a" and "b".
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
  // sodium_init returns 1 when the library is already running, so only a negative result is a
  // failure and repeated calls do no harm.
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
  // The key line holds 42 bytes: the two letters "Ed", 8 bytes of key id and 32 bytes of key. The
  // copies below rely on this size check.
  if (!raw || raw->size() != 2 + 8 + 32 || raw->compare(0, 2, "Ed") != 0) refuse(kBadKey);
  PublicKey key;
  std::memcpy(key.key_id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

namespace {

// A file opened for reading, closed with the object.
struct ReadFile {
  // Negative when the open failed; the constructor does not throw, so the user of the object has
  // to check it.
  int fd;
  explicit ReadFile(const std::filesystem::path& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ReadFile() {
    if (fd >= 0) ::close(fd);
  }
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;
};

[[noreturn]] void unreadable() { refuse("the downloaded update could not be read back to check its signature"); }

// The BLAKE2b-512 hash of the file, read in pieces.
void hash_file(const ReadFile& file, unsigned char (&hash)[crypto_generichash_BYTES_MAX]) {
  // No key, and a digest of 64 bytes; the length given here must equal the one given to the final
  // call.
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, sizeof hash);
  std::vector<unsigned char> piece(size_t{1} << 16);
  for (;;) {
    const ssize_t n = ::read(file.fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) unreadable();
    if (n == 0) break;
    crypto_generichash_update(&state, piece.data(), static_cast<size_t>(n));
  }
  crypto_generichash_final(&state, hash, sizeof hash);
}

// The legacy form signs the file's bytes themselves: they are checked through a read-only mapping
// (pages of the file, not a copy in memory).
int verify_mapped(const ReadFile& file, const unsigned char* signature, const PublicKey& key) {
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) unreadable();
  const auto size = static_cast<size_t>(st.st_size);
  // mmap refuses a length of 0, so an empty file is checked as an empty message without a mapping.
  if (size == 0) return crypto_sign_verify_detached(signature, nullptr, 0, key.key.data());
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
  if (mapped == MAP_FAILED) unreadable();
  const int result =
      crypto_sign_verify_detached(signature, static_cast<const unsigned char*>(mapped), size, key.key.data());
  ::munmap(mapped, size);
  return result;
}

}  // namespace

void verify_file(const PublicKey& key, const std::string& signature_base64, const std::filesystem::path& path) {
  ensure_sodium();
  auto file = base64_decode(signature_base64);
  if (!file) refuse("the signature is not valid base64");
  auto l = lines(*file);
  // The four lines are the untrusted comment, the signature, the trusted comment and the global
  // signature. The length test comes first, so that l[2] and l[3] exist when they are read.
  if (l.size() < 4 || !starts_with(l[0], "untrusted comment:") || !starts_with(l[2], "trusted comment: "))
    refuse("the signature is not a valid minisign signature");
  auto sig = base64_decode(l[1]);
  auto global = base64_decode(l[3]);
  // The signature line holds 2 + 8 + 64 = 74 bytes, the global one 64. The fixed offsets below
  // depend on these sizes.
  if (!sig || sig->size() != 2 + 8 + kSigLength || !global || global->size() != kSigLength)
    refuse("the signature is not a valid minisign signature");

  const std::string algorithm = sig->substr(0, 2);
  if (algorithm != "Ed" && algorithm != "ED") refuse("the signature uses an unsupported algorithm");
  // A foreign key would fail the signature check below as well; comparing the ids first lets the
  // error name the cause.
  if (std::memcmp(sig->data() + 2, key.key_id.data(), 8) != 0) refuse("the signature was made with another key");

  // Skips the two algorithm letters and the 8 bytes of key id.
  const auto* signature = bytes(*sig) + 10;
  const ReadFile update(path);
  if (update.fd < 0) unreadable();
  int result;
  if (algorithm == "ED") {
    unsigned char hash[crypto_generichash_BYTES_MAX];
    hash_file(update, hash);
    result = crypto_sign_verify_detached(signature, hash, sizeof hash, key.key.data());
  } else {
    result = verify_mapped(update, signature, key);
  }
  if (result != 0) refuse("the signature does not match the downloaded update");

  // The global signature covers the 64 signature bytes followed by the trusted comment without its
  // prefix: a comment "abc" makes a message of 67 bytes. The untrusted comment is covered by
  // neither signature.
  std::string signed_comment(reinterpret_cast<const char*>(signature), kSigLength);
  signed_comment += l[2].substr(std::strlen("trusted comment: "));
  if (crypto_sign_verify_detached(bytes(*global), bytes(signed_comment), signed_comment.size(), key.key.data()) != 0)
    refuse("the trusted comment of the signature does not match its signature");
}

}  // namespace qm::minisign
