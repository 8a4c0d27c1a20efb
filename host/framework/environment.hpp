// What the host services may ask of the running application and the desktop.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm {

struct Context;
class ResourceTable;

// Per-user folders, as the platform gives them.
struct Folders {
  std::filesystem::path app_data;   // roaming application data named after the identifier (database)
  std::filesystem::path app_local;  // web view profile
  std::filesystem::path app_cache;  // web view caches
  std::filesystem::path documents;
  std::filesystem::path downloads;
};

// Operations on the running application's windows and process, implemented by the platform
// layer (and by a headless stand-in in the test host).
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Opens an address in the desktop's default handler; false when nothing could be started.
  virtual bool open_external(const std::string& url) = 0;
  // Full-screen state of the window with this label; throws CommandError for an unknown label.
  virtual void set_fullscreen(const std::string& label, bool on) = 0;
  virtual bool is_fullscreen(const std::string& label) = 0;
  // Spell checking in the web views with these dictionaries (the first one's suggestions first).
  // Loading them takes a while; the platform does it once the requests waiting now are served.
  virtual void start_spell_checking(const std::vector<std::string>& languages) = 0;
  // Ends the event loop; the exit event reaches the services, then the executable is started
  // again with the same arguments and the process ends with status 0.
  virtual void request_restart() = 0;
  // Ends the event loop with the given status after the exit event.
  virtual void request_exit(int code) = 0;
  // Before an update install, which skips the exit event: gives each page the bounded time of a
  // window close to store what is pending (waiting at most that long), then releases the windows.
  virtual void release_windows() = 0;
};

struct Environment {
  const Context* context = nullptr;
  Folders folders;
  Desktop* desktop = nullptr;
  ResourceTable* resources = nullptr;  // host-held objects the pages refer to by rid
};

}  // namespace qm
