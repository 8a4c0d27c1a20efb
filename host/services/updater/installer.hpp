// Handing over to a verified update installer: a private temporary copy, then a detached start.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::update {

// A file name for the installer taken from the last segment of its address, or a fixed one
// when that segment is not a plain file name.
std::string installer_file_name(const std::string& url);

// An installer written as it arrives: an executable file named file_name inside a new temporary
// folder that only this user can enter. File and folder are removed again unless kept.
// Every failure throws CommandError ("the update could not be saved: " and the system's text).
class InstallerFile {
 public:
  explicit InstallerFile(const std::string& file_name);
  ~InstallerFile();
  InstallerFile(const InstallerFile&) = delete;
  InstallerFile& operator=(const InstallerFile&) = delete;

  void append(std::string_view bytes);
  // Closes the file once the whole installer is in it.
  void finish();
  const std::filesystem::path& path() const { return file_; }
  // The installer stays for its hand-over; returns its path.
  std::filesystem::path keep();

 private:
  std::filesystem::path folder_, file_;
  int fd_ = -1;
  bool kept_ = false;
};

// Writes the bytes as an InstallerFile and keeps it; returns the file's path.
std::filesystem::path write_installer(const std::string& bytes, const std::string& file_name);

// Starts the installer in a session of its own with the arguments, then ends this process with
// status 0 at once (status 1, with a line on the error stream, when it could not be started).
[[noreturn]] void start_detached_and_exit(const std::filesystem::path& installer, const std::vector<std::string>& args);

}  // namespace qm::update
