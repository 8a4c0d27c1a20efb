/*
 * Decides whether the extension folder beside the executable may be used, and moves bytes through
 * sealed memory files. The folder check stops at the first condition that fails and leaves its
 * reason in the caller's string. The two memory file functions are counterparts: one writes and
 * then seals, the other refuses a descriptor without those seals before it reads.
 */
#include "platform/bridge_transport.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

namespace {

// A file or folder only its owner may change, owned by who owns the executable or by root.
bool held_by(const struct stat& st, uid_t owner) {
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && (st.st_uid == owner || st.st_uid == 0);
}

}  // namespace

std::optional<std::filesystem::path> bridge_extension_folder(const std::filesystem::path& executable,
                                                             std::string& why) {
  namespace fs = std::filesystem;
  struct stat program {};
  if (stat(executable.c_str(), &program) != 0) {
    why = "the executable cannot be found";
    return std::nullopt;
  }
  const fs::path folder = executable.parent_path() / kBridgeExtensionFolder;
  struct stat st {};
  // lstat does not follow links, so a symbolic link in the folder's place fails the directory test
  // even when it points to a real folder.
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = "there is no folder " + folder.string();
    return std::nullopt;
  }
  if (!held_by(st, program.st_uid)) {
    why = folder.string() + " may be changed by others";
    return std::nullopt;
  }
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().filename() != kBridgeExtensionFile) {
      why = folder.string() + " holds more than the extension";
      return std::nullopt;
    }
  }
  const fs::path module = folder / kBridgeExtensionFile;
  // A folder that cannot be opened gives a loop with no rounds, so the error is tested here before
  // the listing counts as checked.
  if (error || lstat(module.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "there is no extension in " + folder.string();
    return std::nullopt;
  }
  if (!held_by(st, program.st_uid)) {
    why = module.string() + " may be changed by others";
    return std::nullopt;
  }
  return folder;
}

// The caller owns the returned descriptor and must close it; on failure it is already closed here.
int sealed_memory_file(std::string_view data) {
  int fd = memfd_create("quillmere-reply", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  // Sealing has to follow the last write, because F_SEAL_WRITE makes further writes fail.
  // F_SEAL_SEAL then fixes the set of seals.
  if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

std::optional<std::string> read_memory_file(int fd) {
  // Only a sealed memory file: what is read cannot change meanwhile, and no pipe or device
  // handed over instead can hold the reader up.
  constexpr int kSealed = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
  const int seals = fcntl(fd, F_GET_SEALS);
  struct stat st {};
  if (seals < 0 || (seals & kSealed) != kSealed || fstat(fd, &st) != 0 || st.st_size < 0) return std::nullopt;
  std::string out(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < out.size()) {
    // pread names its own position: the descriptor's offset may stand at the end after writing,
    // where a plain read would find nothing.
    ssize_t n = pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<size_t>(n);
  }
  return out;
}

}  // namespace qm
