// Handing over to a verified update installer: a private temporary copy, then a detached start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::update {

// A file name for the installer taken from the last segment of its address, or a fixed one
// when that segment is not a plain file name.
std::string installer_file_name(const std::string& url);

// Writes the bytes as an executable file named file_name inside a new temporary folder that
// only this user can enter; returns the file's path. Throws CommandError.
std::filesystem::path write_installer(const std::string& bytes, const std::string& file_name);

// Starts the installer in a session of its own with the arguments, then ends this process with
// status 0 at once (status 1, with a line on the error stream, when it could not be started).
[[noreturn]] void start_detached_and_exit(const std::filesystem::path& installer, const std::vector<std::string>& args);

}  // namespace qm::update
