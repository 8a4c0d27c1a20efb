/*
 * Stores an installer in a temporary folder of its own and hands the process over to it. An
 * InstallerFile goes through construction, append, finish and keep in that order; until keep is
 * called, its destructor deletes the folder, so an exception on the way leaves nothing to tidy up
 * by hand. The start function then spawns the kept file and ends this process without returning.
 */
#include "services/updater/installer.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/command.hpp"

extern char** environ;

namespace qm::update {

// Query and fragment are cut off first: "a/b/app-1.2.run?x=1" gives "app-1.2.run". An empty name,
// a leading dot, more than 200 characters or a character such as "%" leads to the fixed name.
std::string installer_file_name(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  std::string name = path.substr(path.find_last_of('/') + 1);
  bool plain = !name.empty() && name.size() <= 200 && name[0] != '.';
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+')) plain = false;
  return plain ? name : "quillmere-update";
}

namespace {

[[noreturn]] void not_saved(int err) {
  throw CommandError(std::string("the update could not be saved: ") + std::strerror(err));
}

}  // namespace

InstallerFile::InstallerFile(const std::string& file_name) {
  std::string folder = (std::filesystem::temp_directory_path() / "quillmere-update-XXXXXX").string();
  if (!::mkdtemp(folder.data())) not_saved(errno);
  folder_ = folder;
  file_ = folder_ / file_name;
  // O_EXCL makes the open fail if the name already exists, and mode 0700 lets the owner execute
  // the file later.
  fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0700);
  if (fd_ < 0) {
    // errno is saved before the clean-up can change it. The folder is removed here because the
    // destructor does not run when the constructor throws.
    const int err = errno;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    not_saved(err);
  }
}

InstallerFile::~InstallerFile() {
  if (fd_ >= 0) ::close(fd_);
  if (kept_) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void InstallerFile::append(std::string_view bytes) {
  while (!bytes.empty()) {
    // One write may take only part of the bytes; the loop goes on with the rest.
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) not_saved(errno);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void InstallerFile::finish() {
  const int fd = fd_;
  // Cleared before the close, so that the destructor does not close the same number again when
  // close reports an error.
  fd_ = -1;
  if (::close(fd) != 0) not_saved(errno);
}

std::filesystem::path InstallerFile::keep() {
  kept_ = true;
  return file_;
}

std::filesystem::path write_installer(const std::string& bytes, const std::string& file_name) {
  InstallerFile file(file_name);
  file.append(bytes);
  file.finish();
  return file.keep();
}

void start_detached_and_exit(const std::filesystem::path& installer, const std::vector<std::string>& args) {
  std::vector<std::string> all{installer.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of all, which must stay unchanged until the spawn.
  argv.reserve(all.size() + 1);
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid;
  // posix_spawn returns its error number and does not report it through errno.
  int rc = posix_spawn(&pid, installer.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    std::fprintf(stderr, "quillmere: the update installer could not be started: %s\n", std::strerror(rc));
    _exit(1);
  }
  _exit(0);
}

}  // namespace qm::update
