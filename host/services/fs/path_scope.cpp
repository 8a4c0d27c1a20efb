/*
 * Decides whether a path lies within a scope's patterns, and opens files below a folder without
 * following links. Path text is first parsed and cleared of "..", then folders are resolved to
 * where they physically lie, and patterns are matched component by component against such resolved
 * paths. Opening is a separate step that takes a root descriptor and the components below it.
 * Matching trusts its input to be resolved already; it looks up links only for the pattern's own
 * folder.
 */
#include "services/fs/path_scope.hpp"

#include <fcntl.h>
#include <fnmatch.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <cctype>
#include <deque>
#include <vector>

namespace qm::fs {
namespace {

// The leading slash, "." and the empty part after a trailing slash are dropped, so "/a/./b/" and
// "/a/b" compare as equal.
std::vector<std::string> components(const std::filesystem::path& p) {
  std::vector<std::string> out;
  for (const auto& part : p.relative_path()) {
    std::string s = part.string();
    if (!s.empty() && s != ".") out.push_back(std::move(s));
  }
  return out;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void not_a_path() { throw CommandError("URL is not a valid path"); }

std::filesystem::path file_url_to_path(const std::string& url) {
  std::string rest = url.substr(5);  // after "file:"
  if (rest.rfind("//", 0) == 0) {
    size_t slash = rest.find('/', 2);
    std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
    for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!host.empty() && host != "localhost") not_a_path();
    rest = slash == std::string::npos ? "/" : rest.substr(slash);
  }
  // The query and fragment are cut before decoding, so an encoded "%3F" or "%23" stays part of the
  // file name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.empty() || rest[0] != '/') not_a_path();
  std::string decoded = percent_decode(rest);
  if (decoded.find('\0') != std::string::npos) not_a_path();
  return decoded;
}

// The scheme of an address ("https" in "https://x"), or an empty text when there is none.
std::string scheme_of(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return {};
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == ':') return text.substr(0, i);
    // A slash ends the search too, so "dir/a:b" has no scheme.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  }
  return {};
}

// Literal text must be equal, Glob goes through fnmatch, and AnyDepth stands for any number of
// components, including none.
struct PatternPart {
  enum Kind { Literal, Glob, AnyDepth } kind;
  std::string text;
};

std::optional<std::filesystem::path> folder_variable(const std::string& name, const Folders& f) {
  if (name == "DOCUMENT") return f.documents;
  if (name == "APPDATA") return f.app_data;
  if (name == "APPLOCALDATA") return f.app_local;
  if (name == "APPCACHE") return f.app_cache;
  if (name == "DOWNLOAD") return f.downloads;
  return std::nullopt;
}

bool match_parts(const std::vector<PatternPart>& pat, size_t pi, const std::vector<std::string>& comps, size_t ci) {
  if (pi == pat.size()) return ci == comps.size();
  const auto& p = pat[pi];
  if (p.kind == PatternPart::AnyDepth) {
    for (size_t k = ci; k <= comps.size(); ++k)
      if (match_parts(pat, pi + 1, comps, k)) return true;
    return false;
  }
  if (ci == comps.size()) return false;
  // A "*" cannot cross a slash, since it sees one component at a time. With no flags set it also
  // matches names that begin with a dot.
  bool ok = p.kind == PatternPart::Literal ? p.text == comps[ci] : fnmatch(p.text.c_str(), comps[ci].c_str(), 0) == 0;
  return ok && match_parts(pat, pi + 1, comps, ci + 1);
}

}  // namespace

std::string percent_decode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must be present and valid, or the percent sign is kept as it stands: "100%" and
    // "%zz" come out unchanged. Decoding is done once, so "%2541" gives "%41". The result may hold
    // NUL or invalid UTF-8, which callers must check.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::filesystem::path parse_path_argument(const std::string& text) {
  std::filesystem::path path;
  std::string scheme = scheme_of(text);
  // A single letter before a colon is taken as part of a plain path. Longer ones are treated as
  // addresses, so a relative name such as "notes:a" is refused.
  if (scheme.size() > 1) {
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "file") not_a_path();
    path = file_url_to_path(text);
  } else {
    path = text;
  }
  // This runs after decoding, so "%2e%2e" in a file address is caught too. Only whole components
  // count: "a..b" is accepted.
  for (const auto& part : path)
    if (part == "..") throw CommandError(kTraversalRefusal);
  return path;
}

std::optional<std::filesystem::path> resolve_physical(const std::filesystem::path& absolute) {
  std::deque<std::string> todo;
  for (const auto& part : absolute.relative_path()) todo.push_back(part.string());
  std::filesystem::path current = "/";
  int links = 0;
  while (!todo.empty()) {
    std::string part = std::move(todo.front());
    todo.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Links before this point are already replaced, so the textual parent is the real one. The
      // parent of "/" is "/" itself.
      current = current.parent_path();
      continue;
    }
    std::filesystem::path next = current / part;
    struct stat st;
    // A failed lstat counts as "not a link", which keeps missing components as they are.
    if (::lstat(next.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      // The limit ends the walk when links point at each other in a circle.
      if (++links > 40) return std::nullopt;
      std::string target(PATH_MAX, '\0');
      ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
      if (n < 0) return std::nullopt;
      target.resize(static_cast<size_t>(n));
      std::filesystem::path target_path = target;
      std::vector<std::string> parts;
      for (const auto& t : target_path.relative_path()) parts.push_back(t.string());
      // The link's target goes in front of what remains. With /a/l linking to "../b", the path
      // /a/l/x leaves "..", "b", "x" to do from /a and ends as /b/x. An absolute target starts
      // over from the root.
      todo.insert(todo.begin(), parts.begin(), parts.end());
      if (target_path.is_absolute()) current = "/";
      continue;
    }
    current = std::move(next);
  }
  return current;
}

bool pattern_matches(const std::string& pattern, const Folders& folders, const std::filesystem::path& resolved) {
  std::vector<PatternPart> parts;
  std::string rest = pattern;
  if (!rest.empty() && rest[0] == '$') {
    size_t end = 1;
    while (end < rest.size() && (std::isupper(static_cast<unsigned char>(rest[end])) || rest[end] == '_')) ++end;
    auto folder = folder_variable(rest.substr(1, end - 1), folders);
    if (!folder || folder->empty()) return false;
    auto physical = resolve_physical(std::filesystem::absolute(*folder));
    if (!physical) return false;
    // The folder's own components are compared literally, so a "*" or "[" in a user's folder name
    // is not a wildcard. They are resolved first because the path to match is resolved too.
    for (auto& c : components(*physical)) parts.push_back({PatternPart::Literal, std::move(c)});
    rest = rest.substr(end);
  } else if (rest.empty() || rest[0] != '/') {
    return false;  // only absolute patterns can match an absolute path
  }
  for (const auto& c : components(rest)) {
    if (c == "**")
      parts.push_back({PatternPart::AnyDepth, c});
    else
      parts.push_back({PatternPart::Glob, c});
  }
  return match_parts(parts, 0, components(resolved), 0);
}

// The folder is returned as configured, with its links unresolved, so the caller can compare it
// with the path as the page wrote it.
std::optional<std::filesystem::path> pattern_root(const std::string& pattern, const Folders& folders) {
  if (pattern.empty() || pattern[0] != '$') return std::nullopt;
  size_t end = 1;
  while (end < pattern.size() && (std::isupper(static_cast<unsigned char>(pattern[end])) || pattern[end] == '_')) ++end;
  auto folder = folder_variable(pattern.substr(1, end - 1), folders);
  if (!folder || folder->empty() || !folder->is_absolute()) return std::nullopt;
  return folder;
}

namespace {

// Opens one component at a time from the folder before it, refusing links at each step. The parts
// must hold no "..", which is not looked for here.
int walk_components(int root, const std::vector<std::string>& parts, int flags, mode_t mode) {
  // A descriptor of its own for the root, so the loop can close each folder it leaves without
  // closing the caller's.
  int fd = ::openat(root, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (size_t i = 0; fd >= 0 && i + 1 < parts.size(); ++i) {
    int next = ::openat(fd, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int err = errno;
    struct stat st {};
    // A link where a folder should be reads as "not a directory" here: report it as the link it is.
    if (next < 0 && err == ENOTDIR && ::fstatat(fd, parts[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
      err = ELOOP;
    ::close(fd);
    // errno is restored after close, which may change it, because the caller reads the reason from
    // it.
    errno = err;
    fd = next;
  }
  if (fd < 0 || parts.empty()) return fd;
  int last = ::openat(fd, parts.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  int err = errno;
  ::close(fd);
  struct stat st {};
  // With O_PATH, O_NOFOLLOW opens the link itself instead of failing, so it has to be recognised
  // here and reported as ELOOP like the others.
  if (last >= 0 && (flags & O_PATH) && ::fstat(last, &st) == 0 && S_ISLNK(st.st_mode)) {
    ::close(last);
    errno = ELOOP;
    return -1;
  }
  errno = err;
  return last;
}

}  // namespace

int open_beneath(int root, const std::vector<std::string>& parts, int flags, mode_t mode, Walk walk) {
  if (walk == Walk::Kernel) {
    std::string relative = ".";
    // Parts a and b give "./a/b"; no parts leave ".", the root itself.
    for (const auto& p : parts) relative += "/" + p;
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    // openat2 rejects a mode that is given without a creating flag.
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    long fd = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
    // ENOSYS means the kernel lacks the call, and EPERM is what some sandboxes answer for it; both
    // lead to the walk. Other errors are final, so a refused link is not tried a second time.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
  }
  return walk_components(root, parts, flags, mode);
}

bool scope_allows(const PathScope& scope, const Folders& folders, const std::filesystem::path& resolved) {
  bool allowed = false;
  for (const auto& p : scope.allow)
    if (pattern_matches(p, folders, resolved)) {
      allowed = true;
      break;
    }
  if (!allowed) return false;
  // A deny match wins over any allow match. An empty allow list permits nothing.
  for (const auto& p : scope.deny)
    if (pattern_matches(p, folders, resolved)) return false;
  return true;
}

}  // namespace qm::fs
