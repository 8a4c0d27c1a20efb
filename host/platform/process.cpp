/*
 * Reads the process's own argument list from procfs and uses it in two ways: handed out without
 * the program name, or passed whole to a new process running the same executable. Each call reads
 * the list afresh.
 */
#include "platform/process.hpp"

#include <spawn.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace qm {
namespace {

std::vector<std::string> command_line() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  // Each argument ends in a NUL, so "app\0-x\0\0" gives "app", "-x" and an empty third argument.
  // An unreadable file gives no arguments.
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

}  // namespace

std::vector<std::string> own_arguments() {
  std::vector<std::string> args = command_line();
  if (!args.empty()) args.erase(args.begin());
  return args;
}

void start_again() {
  std::vector<std::string> args = command_line();
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
}

}  // namespace qm
