#include "services/fs/fs_service.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "framework/json_limits.hpp"
#include "services/fs/path_scope.hpp"

namespace qm {
namespace {

constexpr int kDocumentDir = 6;

std::string system_text(int err) { return std::generic_category().message(err); }

[[noreturn]] void fail(const char* what, const std::string& path, int err) {
  throw CommandError(std::string(what) + path + " with error: " + system_text(err));
}

struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

std::string read_whole(const std::string& shown, const std::filesystem::path& physical) {
  Fd f(::open(physical.c_str(), O_RDONLY | O_CLOEXEC));
  if (f.fd < 0) fail("failed to open file at path: ", shown, errno);
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(f.fd, buf, sizeof buf);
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
  std::filesystem::path path = fs::parse_path_argument(path_text);
  const json* base = options && options->is_object() && options->contains("baseDir") && !(*options)["baseDir"].is_null()
                         ? &(*options)["baseDir"]
                         : nullptr;
  if (base) {
    if (!base->is_number_integer() || base->get<int64_t>() != kDocumentDir)
      throw CommandError("unsupported base directory: " + base->dump());
    path = env_.folders.documents / path;
  }
  Target t{path.string(), {}};
  auto forbidden = [&]() { return CommandError("forbidden path: " + t.shown); };
  if (!path.is_absolute() || t.shown.find('\0') != std::string::npos) throw forbidden();
  auto physical = fs::resolve_physical(path);
  if (!physical || !fs::scope_allows(scope, env_.folders, *physical)) throw forbidden();
  t.physical = std::move(*physical);
  return t;
}

FsService::Target FsService::target_from_args(const Invocation& inv) const {
  return target(inv.arg_string("path"), inv.arg_optional("options"), inv.scope);
}

Payload FsService::exists(Invocation& inv) {
  Target t = target_from_args(inv);
  std::error_code ec;
  return Payload::of(std::filesystem::exists(t.physical, ec));
}

Payload FsService::mkdir(Invocation& inv) {
  Target t = target_from_args(inv);
  const json* options = inv.arg_optional("options");
  bool recursive = false;
  if (options && options->is_object())
    if (auto r = options->find("recursive"); r != options->end() && r->is_boolean()) recursive = r->get<bool>();
  if (recursive) {
    std::error_code ec;
    std::filesystem::create_directories(t.physical, ec);
    if (ec) fail("failed to create directory at path: ", t.shown, ec.value());
  } else if (::mkdir(t.physical.c_str(), 0777) != 0) {
    fail("failed to create directory at path: ", t.shown, errno);
  }
  return Payload::null();
}

Payload FsService::read_file(Invocation& inv) {
  Target t = target_from_args(inv);
  return Payload::bytes(read_whole(t.shown, t.physical));
}

Payload FsService::read_text_file(Invocation& inv) {
  Target t = target_from_args(inv);
  return Payload::text(read_whole(t.shown, t.physical));
}

Payload FsService::write_file(Invocation& inv) {
  if (!inv.raw) throw CommandError("unexpected invoke body");
  auto path_header = inv.headers.find("path");
  if (path_header == inv.headers.end()) throw CommandError("missing file path");
  std::string path_text = fs::percent_decode(path_header->second);
  if (!fs::is_valid_utf8(path_text)) throw CommandError("path is not a valid UTF-8");

  json options;
  if (auto h = inv.headers.find("options"); h != inv.headers.end() && !h->second.empty()) {
    if (json_nested_deeper_than(h->second)) inv.invalid_arg("options", "the options are " + too_deep_text());
    options = json::parse(h->second, nullptr, false);
    if (options.is_discarded() || !(options.is_object() || options.is_null()))
      inv.invalid_arg("options", "expected a JSON object");
  }
  Target t = target(path_text, &options, inv.scope);

  Fd f(::open(t.physical.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (f.fd < 0) fail("failed to open file at path: ", t.shown, errno);
  const std::string& data = *inv.raw;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(f.fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("failed to write bytes to file at path: ", t.shown, errno);
    }
    done += static_cast<size_t>(n);
  }
  return Payload::null();
}

Payload FsService::read_dir(Invocation& inv) {
  Target t = target_from_args(inv);
  std::error_code ec;
  std::filesystem::directory_iterator it(t.physical, ec), end;
  json entries = json::array();
  while (!ec && it != end) {
    const auto& entry = *it;
    std::error_code e;
    entries.push_back({{"name", entry.path().filename().string()},
                       {"isDirectory", entry.is_directory(e)},
                       {"isFile", entry.is_regular_file(e)},
                       {"isSymlink", entry.is_symlink(e)}});
    it.increment(ec);
  }
  if (ec) fail("failed to read directory at path: ", t.shown, ec.value());
  return Payload::of(std::move(entries));
}

}  // namespace qm
