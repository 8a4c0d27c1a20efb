/*
 * Carries out file commands from pages within the folders that the caller's scope allows. Each
 * handler first turns its arguments into a Target, which is where the path text, the base folder
 * and the scope are checked. It then opens the target relative to the allowed root and works on
 * the descriptor, so a path swapped after the check cannot redirect it. Failures leave as
 * CommandError, except that exists turns a failed open into false.
 */
#include "services/fs/fs_service.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "framework/json_limits.hpp"
#include "framework/utf8.hpp"

namespace qm {
namespace {

constexpr int kDocumentDir = 6;

std::string system_text(int err) { return std::generic_category().message(err); }

// Callers pass errno straight in; it is copied as an argument before the message is built, so
// string allocation cannot change it.
[[noreturn]] void fail(const char* what, const std::string& path, int err) {
  throw CommandError(std::string(what) + path + " with error: " + system_text(err));
}

// Owns one descriptor. A negative value stands for a failed open and is not closed, which lets
// handlers wrap the result first and test it afterwards. Copying is ruled out because two owners
// would close the same number twice.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

CommandError forbidden(const std::string& shown) { return CommandError("forbidden path: " + shown); }

// Components of an absolute path below a folder, when the path lies below it (or is it).
std::optional<std::vector<std::string>> below(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto p = path.begin(), f = folder.begin();
  for (; f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator of the folder
    // Whole components are compared, so "/a/bc" does not count as below "/a/b" as it would with a
    // text prefix.
    if (p == path.end() || *p != *f) return std::nullopt;
  }
  // An empty list means the path is the folder itself, which differs from no value at all, meaning
  // it lies elsewhere.
  std::vector<std::string> parts;
  for (; p != path.end(); ++p)
    if (!p->empty() && *p != ".") parts.push_back(p->string());
  return parts;
}

// Reads a regular file to its end. A FIFO or device is never waited on: the file is opened
// without blocking and refused unless it is a regular file.
std::string read_regular(int fd, const std::string& shown) {
  // The open descriptor is examined, not the path, so the type checked belongs to the very file
  // that is read.
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("failed to open file at path: ", shown, errno);
  if (S_ISDIR(st.st_mode)) fail("failed to read file as text at path: ", shown, EISDIR);
  if (!S_ISREG(st.st_mode))
    throw CommandError("failed to open file at path: " + shown + " with error: not a regular file");
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("failed to read file as text at path: ", shown, errno);
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  return data;
}

}  // namespace

std::vector<CommandSpec> FsService::commands() {
  // The handlers keep a pointer to this service, so it must outlive the command list.
  auto bind = [this](Payload (FsService::*fn)(Invocation&)) {
    return [this, fn](Invocation& inv) { return (this->*fn)(inv); };
  };
  return {
      {"exists", false, bind(&FsService::exists)},        {"mkdir", false, bind(&FsService::mkdir)},
      {"read_file", true, bind(&FsService::read_file)},   {"read_text_file", false, bind(&FsService::read_text_file)},
      {"write_file", true, bind(&FsService::write_file)}, {"read_dir", false, bind(&FsService::read_dir)},
  };
}

FsService::Target FsService::target(const std::string& path_text, const json* options, const PathScope& scope) const {
  // This throws on any ".." component, which is what lets the steps below compare and join paths
  // by their text alone.
  std::filesystem::path path = fs::parse_path_argument(path_text);
  const json* base = options && options->is_object() && options->contains("baseDir") && !(*options)["baseDir"].is_null()
                         ? &(*options)["baseDir"]
                         : nullptr;
  if (base) {
    if (!base->is_number_integer() || base->get<int64_t>() != kDocumentDir)
      throw CommandError("unsupported base directory: " + base->dump());
    // An absolute path replaces the base folder in this join instead of going below it; the scope
    // check below still applies to the result.
    path = env_.folders.documents / path;
  }
  Target t{path.string(), {}, {}};
  // A NUL would end the path early in the system calls, so the name opened would differ from the
  // name checked.
  if (!path.is_absolute() || t.shown.find('\0') != std::string::npos) throw forbidden(t.shown);
  // The folder an allow pattern is anchored at, reached as configured or where it really lies.
  for (const auto& pattern : scope.allow) {
    auto root = fs::pattern_root(pattern, env_.folders);
    // Only patterns that start with a known folder variable give a root. A pattern written as a
    // plain absolute path cannot supply the folder to open from.
    if (!root) continue;
    auto physical = fs::resolve_physical(*root);
    if (!physical) continue;
    // The page may name the folder by its configured or its real path. If /home/u/Documents links
    // to /data/docs, both /home/u/Documents/a.txt and /data/docs/a.txt give the single part
    // "a.txt", and the scope is asked about /data/docs/a.txt.
    auto parts = below(path, *root);
    if (!parts) parts = below(path, *physical);
    if (!parts) continue;
    // Nothing below the root is followed when opening, so this path is where the file lies.
    std::filesystem::path lying = *physical;
    for (const auto& p : *parts) lying /= p;
    // The whole scope is asked, deny patterns included. A refusal only moves on to the next
    // pattern, whose root may split the path differently.
    if (!fs::scope_allows(scope, env_.folders, lying)) continue;
    t.root = *physical;
    t.parts = std::move(*parts);
    return t;
  }
  throw forbidden(t.shown);
}

FsService::Target FsService::target_from_args(const Invocation& inv) const {
  return target(inv.arg_string("path"), inv.arg_optional("options"), inv.scope);
}

// Callers must test for -1 and read errno before making another call. A root that cannot be opened
// also ends here as -1, so exists answers false for it.
int FsService::open_target(const Target& t, int flags, mode_t mode) const {
  Fd root(::open(t.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (root.fd < 0) return -1;
  int fd = fs::open_beneath(root.fd, t.parts, flags, mode, walk);
  // These two codes report a link on the way or a step out of the root. They become a refusal, so
  // a page sees the same error as for a path outside its scope.
  if (fd < 0 && (errno == ELOOP || errno == EXDEV)) throw forbidden(t.shown);
  return fd;
}

Payload FsService::exists(Invocation& inv) {
  Target t = target_from_args(inv);
  // O_PATH needs no read permission on the file and does not wait on a FIFO. Any failure other
  // than a refusal counts as "does not exist".
  Fd f(open_target(t, O_PATH));
  return Payload::of(f.fd >= 0);
}

Payload FsService::mkdir(Invocation& inv) {
  Target t = target_from_args(inv);
  const json* options = inv.arg_optional("options");
  bool recursive = false;
  if (options && options->is_object())
    if (auto r = options->find("recursive"); r != options->end() && r->is_boolean()) recursive = r->get<bool>();
  const char* what = "failed to create directory at path: ";
  // There is no parent below the root to open here, so the root is made by its path. Without
  // recursive, an existing folder fails with EEXIST; with it, that is a success.
  if (t.parts.empty()) {  // the allowed folder itself
    std::error_code ec;
    if (recursive)
      std::filesystem::create_directories(t.root, ec);
    else if (::mkdir(t.root.c_str(), 0777) != 0)
      ec.assign(errno, std::generic_category());
    if (ec) fail(what, t.shown, ec.value());
    return Payload::null();
  }
  if (recursive) {
    // The error is not read here: if the root is still missing, the first open in the loop fails
    // and reports it.
    std::error_code ec;
    std::filesystem::create_directories(t.root, ec);
  }
  // Each folder is made inside the one opened before it; none is reached through a link.
  Target parent = t;
  parent.parts.pop_back();
  // For parts a, b, c a plain call starts at index 2 and makes only c, so a and b must exist. A
  // recursive call starts at 0 and makes a, b and c in turn.
  size_t from = recursive ? 0 : parent.parts.size();
  for (size_t i = from; i < t.parts.size(); ++i) {
    Target at = t;
    at.parts.resize(i);
    // The parent is reopened from the root in each round, with the first i parts; at i = 0 this is
    // the root itself.
    Fd dir(open_target(at, O_PATH | O_DIRECTORY));
    if (dir.fd < 0) fail(what, t.shown, errno);
    if (::mkdirat(dir.fd, t.parts[i].c_str(), 0777) != 0) {
      int err = errno;
      // In a recursive call an existing entry is acceptable, but only if the open below shows that
      // it is a folder.
      if (!recursive || err != EEXIST) fail(what, t.shown, err);
      at.parts.push_back(t.parts[i]);
      Fd existing(open_target(at, O_PATH | O_DIRECTORY));
      if (existing.fd < 0) fail(what, t.shown, errno == ENOTDIR ? ENOTDIR : err);
    }
  }
  return Payload::null();
}

Payload FsService::read_file(Invocation& inv) {
  Target t = target_from_args(inv);
  // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal from
  // becoming the controlling one. read_regular then refuses both kinds.
  Fd f(open_target(t, O_RDONLY | O_NONBLOCK | O_NOCTTY));
  if (f.fd < 0) fail("failed to open file at path: ", t.shown, errno);
  return Payload::bytes(read_regular(f.fd, t.shown));
}

Payload FsService::read_text_file(Invocation& inv) {
  Target t = target_from_args(inv);
  Fd f(open_target(t, O_RDONLY | O_NONBLOCK | O_NOCTTY));
  if (f.fd < 0) fail("failed to open file at path: ", t.shown, errno);
  return Payload::text(read_regular(f.fd, t.shown));
}

Payload FsService::write_file(Invocation& inv) {
  // The file's content takes up the whole body, so the path and the options travel in headers.
  if (!inv.raw) throw CommandError("unexpected invoke body");
  auto path_header = inv.headers.find("path");
  if (path_header == inv.headers.end()) throw CommandError("missing file path");
  std::string path_text = fs::percent_decode(path_header->second);
  // Decoding can yield arbitrary bytes, so the check has to come after it.
  if (!is_valid_utf8(path_text)) throw CommandError("path is not a valid UTF-8");

  json options;
  if (auto h = inv.headers.find("options"); h != inv.headers.end() && !h->second.empty()) {
    // Depth is checked before parsing, so deeply nested text never reaches the parser.
    if (json_nested_deeper_than(h->second)) inv.invalid_arg("options", "the options are " + too_deep_text());
    options = json::parse(h->second, nullptr, false);
    if (options.is_discarded() || !(options.is_object() || options.is_null()))
      inv.invalid_arg("options", "expected a JSON object");
  }
  Target t = target(path_text, &options, inv.scope);

  // Truncated only once it is known to be a regular file.
  Fd f(open_target(t, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666));
  if (f.fd < 0) fail("failed to open file at path: ", t.shown, errno);
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) fail("failed to open file at path: ", t.shown, errno);
  if (!S_ISREG(st.st_mode))
    throw CommandError("failed to open file at path: " + t.shown + " with error: not a regular file");
  if (::ftruncate(f.fd, 0) != 0) fail("failed to write bytes to file at path: ", t.shown, errno);
  const std::string& data = *inv.raw;
  size_t done = 0;
  // A write may take only part of the data, so the loop goes on from what was written. A failure
  // midway leaves the file truncated with the bytes written so far.
  while (done < data.size()) {
    ssize_t n = ::write(f.fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      fail("failed to write bytes to file at path: ", t.shown, errno);
    }
    done += static_cast<size_t>(n);
  }
  return Payload::null();
}

Payload FsService::read_dir(Invocation& inv) {
  Target t = target_from_args(inv);
  int fd = open_target(t, O_RDONLY | O_DIRECTORY);
  if (fd < 0) fail("failed to read directory at path: ", t.shown, errno);
  struct CloseDir {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  // On success the stream owns the descriptor and closedir closes it; on failure it is still ours
  // to close.
  std::unique_ptr<DIR, CloseDir> dir(::fdopendir(fd));
  if (!dir) {
    int err = errno;
    ::close(fd);
    fail("failed to read directory at path: ", t.shown, err);
  }
  json entries = json::array();
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // The entry itself is examined, so a link is listed as a link whatever it points to. If the
    // entry has vanished meanwhile, its name is still listed with all three flags false.
    bool known = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    entries.push_back({{"name", name},
                       {"isDirectory", known && S_ISDIR(st.st_mode)},
                       {"isFile", known && S_ISREG(st.st_mode)},
                       {"isSymlink", known && S_ISLNK(st.st_mode)}});
  }
  return Payload::of(std::move(entries));
}

}  // namespace qm
