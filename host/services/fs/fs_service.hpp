// The file service (plugin:fs|...): exists, mkdir, read_file, write_file, read_dir and
// read_text_file, each confined to the paths its grants' scope allows.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/command.hpp"
#include "framework/environment.hpp"
#include "services/fs/path_scope.hpp"

namespace qm {

class FsService : public Service {
 public:
  explicit FsService(const Environment& env) : env_(env) {}
  std::string name() const override { return "fs"; }
  std::vector<CommandSpec> commands() override;

 private:
  // A path the command may touch: as the page named it (after joining the base folder), the
  // folder its scope allows below, and the components below that folder. The file is opened
  // relative to that folder without following any link, so what was checked is what is opened.
  struct Target {
    std::string shown;
    std::filesystem::path root;
    std::vector<std::string> parts;
  };
  Target target(const std::string& path_text, const json* options, const PathScope& scope) const;
  Target target_from_args(const Invocation& inv) const;
  // A descriptor of the target (see open_beneath), or -1 with errno; a link on the way, or a
  // root that is gone, is refused as a forbidden path.
  int open_target(const Target& t, int flags, mode_t mode = 0) const;

  Payload exists(Invocation& inv);
  Payload mkdir(Invocation& inv);
  Payload read_file(Invocation& inv);
  Payload read_text_file(Invocation& inv);
  Payload write_file(Invocation& inv);
  Payload read_dir(Invocation& inv);

  const Environment& env_;  // filled in by the app when it runs

 public:
  // How targets are opened (the component walk is what older kernels get; tests use both).
  fs::Walk walk = fs::Walk::Kernel;
};

}  // namespace qm
