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

std::string installer_file_name(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  std::string name = path.substr(path.find_last_of('/') + 1);
  bool plain = !name.empty() && name.size() <= 200 && name[0] != '.';
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+')) plain = false;
  return plain ? name : "quillmere-update";
}

std::filesystem::path write_installer(const std::string& bytes, const std::string& file_name) {
  std::string folder = (std::filesystem::temp_directory_path() / "quillmere-update-XXXXXX").string();
  if (!::mkdtemp(folder.data()))
    throw CommandError(std::string("the update could not be saved: ") + std::strerror(errno));
  std::filesystem::path file = std::filesystem::path(folder) / file_name;
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0700);
  if (fd < 0) throw CommandError(std::string("the update could not be saved: ") + std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      throw CommandError(std::string("the update could not be saved: ") + std::strerror(err));
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) throw CommandError(std::string("the update could not be saved: ") + std::strerror(errno));
  return file;
}

void start_detached_and_exit(const std::filesystem::path& installer, const std::vector<std::string>& args) {
  std::vector<std::string> all{installer.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(all.size() + 1);
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid;
  int rc = posix_spawn(&pid, installer.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    std::fprintf(stderr, "quillmere: the update installer could not be started: %s\n", std::strerror(rc));
    _exit(1);
  }
  _exit(0);
}

}  // namespace qm::update
