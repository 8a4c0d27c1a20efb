// Helpers for the tests of the file, path, application, updater and key-protection services:
// a temporary folder, a desktop that records what it is asked, a page that records channel
// messages, and running a command through its handler as the dispatcher would.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sodium.h>

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm::testing {

// A fresh folder below the system's temporary folder, removed with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-svc-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

inline void write_text(const std::filesystem::path& p, const std::string& data) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << data;
}
inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Base64 in the standard alphabet with padding.
inline std::string base64(const std::string& data) {
  std::string out(sodium_base64_ENCODED_LEN(data.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();
  return out;
}

inline std::string unbase64(const std::string& text) {
  std::string out(text.size(), '\0');
  size_t len = 0;
  sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr, &len,
                    nullptr, sodium_base64_VARIANT_ORIGINAL);
  out.resize(len);
  return out;
}

class RecordingDesktop : public Desktop {
 public:
  std::vector<std::string> opened;
  bool open_result = true;
  std::map<std::string, bool> fullscreen;
  int restarts = 0, releases = 0;
  std::vector<int> exits;
  std::vector<std::vector<std::string>> spell_checking;

  bool open_external(const std::string& url) override {
    opened.push_back(url);
    return open_result;
  }
  void set_fullscreen(const std::string& label, bool on) override {
    if (label != "main") throw CommandError("window not found");
    fullscreen[label] = on;
  }
  bool is_fullscreen(const std::string& label) override {
    if (label != "main") throw CommandError("window not found");
    return fullscreen[label];
  }
  void start_spell_checking(const std::vector<std::string>& languages) override { spell_checking.push_back(languages); }
  void request_restart() override { ++restarts; }
  void request_exit(int code) override { exits.push_back(code); }
  void release_windows() override { ++releases; }
};

// Collects the messages posted to channels, in order.
class RecordingPage : public PageLink {
 public:
  struct Message {
    uint32_t channel;
    uint64_t index;
    json message;
    bool end;
  };
  void post_channel(uint32_t channel_id, uint64_t index, const json& message, bool end) override {
    std::lock_guard lock(mutex);
    messages.push_back({channel_id, index, message, end});
  }
  std::mutex mutex;
  std::vector<Message> messages;
};

// The request of a command as the dispatcher hands it over.
inline Invocation invocation(const std::string& service, const std::string& command, json args = json::object()) {
  Invocation inv;
  inv.key = "plugin:" + service + "|" + command;
  inv.service = service;
  inv.command = command;
  inv.args = std::move(args);
  return inv;
}

inline const CommandSpec& find_command(const std::vector<CommandSpec>& specs, const std::string& name) {
  for (const auto& s : specs)
    if (s.name == name) return s;
  throw std::logic_error("no command " + name);
}

// Runs the invocation through the service's handler for it.
inline Payload run(Service& service, Invocation& inv) {
  auto specs = service.commands();
  return find_command(specs, inv.command).run(inv);
}
inline Payload run(Service& service, const std::string& command, json args = json::object()) {
  Invocation inv = invocation(service.name(), command, std::move(args));
  return run(service, inv);
}

// The text a call is rejected with, or "" when it succeeds.
inline std::string rejection(const std::function<void()>& call) {
  try {
    call();
  } catch (const CommandError& e) {
    return e.what();
  }
  return "";
}

}  // namespace qm::testing
