/*
 * Obtains the master key text from one of several stores and records which store holds it.
 * obtain_master_key reads the marker first: a marked store is the sole one consulted, while
 * without a marker the stores are tried in order and the chosen one is written to the marker
 * before the key is returned. The decisions rest on the difference between Missing, which permits
 * making a new key, and Unavailable, which does not. Both stores pass loaded text through the same
 * validity check, and key text is wiped on the failure paths.
 */
#include "services/keyring/key_store.hpp"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/command.hpp"

namespace qm {
namespace {

constexpr size_t kKeyBytes = 32;

std::string to_base64(const unsigned char* data, size_t len) {
  // The length macro counts the NUL too: 32 bytes need 45 characters here, 44 of text and one
  // terminator.
  std::string out(sodium_base64_ENCODED_LEN(len, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), data, len, sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

bool valid_key_text(const std::string& text) {
  // The spare byte lets a 33-byte value decode and then fail the length check; anything longer
  // already fails to decode.
  unsigned char raw[kKeyBytes + 1];
  size_t len = 0;
  const char* end = nullptr;
  // Because an end pointer is passed, decoding stops at the first foreign character and still
  // succeeds, so end must be compared with the end of the text to refuse trailing characters.
  bool ok = sodium_base642bin(raw, sizeof raw, text.data(), text.size(), nullptr, &len, &end,
                              sodium_base64_VARIANT_ORIGINAL) == 0 &&
            end == text.data() + text.size() && len == kKeyBytes;
  sodium_memzero(raw, sizeof raw);
  return ok;
}

const SecretSchema* schema() {
  static const SecretSchema s = {
      "com.tolvane.quillmere.keyring",
      SECRET_SCHEMA_NONE,
      {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &s;
}

// Runs a blocking Secret Service call, cancelling it when it takes longer than the timeout.
template <class Call>
auto with_deadline(std::chrono::milliseconds timeout, Call call) {
  g_autoptr(GCancellable) cancellable = g_cancellable_new();
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  // Waits until done is set or the timeout passes, and cancels in the second case. The predicate
  // also covers a call that finishes before this thread starts waiting: done is already true, so
  // no wakeup is missed.
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    if (!cv.wait_for(lock, timeout, [&] { return done; })) g_cancellable_cancel(cancellable);
  });
  auto result = call(cancellable);
  {
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_one();
  // The watchdog uses locals of this function by reference, so it must have ended before they go
  // away.
  watchdog.join();
  return result;
}

}  // namespace

KeyStore::Lookup FileKeyStore::load() {
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  // Just ENOENT counts as Missing. A symbolic link (refused by O_NOFOLLOW) or a permission error
  // is Unavailable, so it never leads to a new key.
  if (fd < 0) return {errno == ENOENT ? Status::Missing : Status::Unavailable, {}};
  struct stat st;
  std::string text;
  // A file that fails any of these tests leaves text empty, which then fails the key check and
  // ends as Unavailable.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size < 4096) {
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);  // keep it to the user alone
    text.resize(static_cast<size_t>(st.st_size));
    ssize_t n = ::read(fd, text.data(), text.size());
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  }
  ::close(fd);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!valid_key_text(text)) {
    sodium_memzero(text.data(), text.size());
    return {Status::Unavailable, {}};
  }
  return {Status::Found, std::move(text)};
}

bool FileKeyStore::save(const std::string& key) {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return false;
  // Written under a temporary name and linked into place, so an existing key is never replaced
  // and no half-written key is ever seen.
  std::string temp = (file_.parent_path() / ".keyring-XXXXXX").string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
            ::fsync(fd) == 0;
  // close comes first in the expression so that the descriptor is released even when an earlier
  // step failed.
  ok = ::close(fd) == 0 && ok;
  // link fails when the name already exists, so of two processes saving at once one gets false and
  // its key is not used.
  ok = ok && ::link(temp.c_str(), file_.c_str()) == 0;
  ::unlink(temp.c_str());
  return ok;
}

KeyStore::Lookup SecretServiceKeyStore::load() {
  return with_deadline(timeout_, [](GCancellable* cancellable) {
    g_autoptr(GError) error = nullptr;
    std::unique_ptr<gchar, decltype(&secret_password_free)> secret(
        secret_password_lookup_sync(schema(), cancellable, &error, "purpose", "master-key", nullptr),
        &secret_password_free);
    // A null secret means both failure and absence; the error has to be checked first to tell them
    // apart.
    if (error) return Lookup{Status::Unavailable, {}};
    if (!secret) return Lookup{Status::Missing, {}};
    Lookup found{Status::Found, secret.get()};
    if (!valid_key_text(found.key)) {
      sodium_memzero(found.key.data(), found.key.size());
      return Lookup{Status::Unavailable, {}};
    }
    return found;
  });
}

bool SecretServiceKeyStore::save(const std::string& key) {
  return with_deadline(timeout_, [&](GCancellable* cancellable) {
    g_autoptr(GError) error = nullptr;
    gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Quillmere key protection",
                                             key.c_str(), cancellable, &error, "purpose", "master-key", nullptr);
    return ok == TRUE && !error;
  });
}

namespace {

// Needs sodium_init to have run, which obtain_master_key does before anything else.
std::string new_key_text() {
  unsigned char raw[kKeyBytes];
  randombytes_buf(raw, sizeof raw);
  std::string key = to_base64(raw, sizeof raw);
  sodium_memzero(raw, sizeof raw);
  return key;
}

// No marker gives nullopt, meaning no store was chosen yet; other failures throw, since treating
// them as absence could lead to a second key. An empty file gives an empty name, which matches no
// store.
std::optional<std::string> read_marker(const std::filesystem::path& marker) {
  int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw CommandError(kKeyStoreUnreadable);
  }
  char text[64];
  ssize_t n = ::read(fd, text, sizeof text);
  ::close(fd);
  if (n < 0) throw CommandError(kKeyStoreUnreadable);
  std::string name(text, static_cast<size_t>(n));
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
  return name;
}

// Written under a temporary name and renamed into place.
bool write_marker(const std::filesystem::path& marker, const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(marker.parent_path(), ec);
  std::string temp = (marker.parent_path() / ".keyring-XXXXXX").string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const std::string text = name + "\n";
  bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  // Unlike link in FileKeyStore::save, rename replaces a marker that is already there.
  ok = ok && ::rename(temp.c_str(), marker.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

// Normalising first makes "./keyring.key" and "a/../keyring.key" match as well. The ".keyring-"
// prefix covers the temporary files that both writers create through mkstemp.
bool is_key_store_file(const std::filesystem::path& relative) {
  const std::string name = relative.lexically_normal().string();
  return name == kKeyFileName || name == kKeyStoreMarkerName || name.rfind(".keyring-", 0) == 0;
}

std::string obtain_master_key(const std::vector<KeyStore*>& stores, const std::filesystem::path& marker) {
  if (sodium_init() < 0) throw CommandError(kNoKeyStoreText);
  if (std::optional<std::string> marked = read_marker(marker)) {
    KeyStore* holder = nullptr;
    for (KeyStore* store : stores)
      if (store->name() == *marked) holder = store;
    if (!holder) throw CommandError(kKeyStoreUnreadable);
    KeyStore::Lookup found = holder->load();
    if (found.status == KeyStore::Status::Found) return std::move(found.key);
    if (found.status == KeyStore::Status::Unavailable)
      throw CommandError(std::string(kKeyStoreSilent) + " (" + holder->name() + ")");
    // The marked store answered but has no key. The marker already names it, so it needs no
    // rewriting.
    std::string key = new_key_text();
    if (holder->save(key)) return key;
    sodium_memzero(key.data(), key.size());
    throw CommandError(kNoKeyStoreText);
  }

  std::vector<KeyStore*> answering;
  for (KeyStore* store : stores) {
    KeyStore::Lookup found = store->load();
    if (found.status == KeyStore::Status::Found) {
      // A key is not handed out without its marker: values sealed now could otherwise meet a
      // different store's key later.
      if (!write_marker(marker, store->name())) {
        sodium_memzero(found.key.data(), found.key.size());
        throw CommandError(kNoKeyStoreText);
      }
      return std::move(found.key);
    }
    // Unavailable stores are left out. With the Secret Service silent and the key file absent,
    // just the file store is listed; it takes the new key and the marker becomes "file".
    if (found.status == KeyStore::Status::Missing) answering.push_back(store);
  }
  std::string key = new_key_text();
  for (KeyStore* store : answering) {
    if (store->save(key)) {
      if (write_marker(marker, store->name())) return key;
      // The key is stored but could not be recorded, so stop here instead of leaving copies in
      // further stores.
      break;
    }
  }
  sodium_memzero(key.data(), key.size());
  throw CommandError(kNoKeyStoreText);
}

}  // namespace qm
