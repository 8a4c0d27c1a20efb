// The file service (plugin:fs|...): exists, mkdir, read_file, write_file, read_dir and
// read_text_file, each confined to the paths its grants' scope allows.
#pragma once

#include <filesystem>

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm {

class FsService : public Service {
 public:
  explicit FsService(const Environment& env) : env_(env) {}
  std::string name() const override { return "fs"; }
  std::vector<CommandSpec> commands() override;

 private:
  // A path the command may touch: as the page named it (after joining the base folder)
  // and as it lies on disk (every link followed).
  struct Target {
    std::string shown;
    std::filesystem::path physical;
  };
  Target target(const std::string& path_text, const json* options, const PathScope& scope) const;
  Target target_from_args(const Invocation& inv) const;

  Payload exists(Invocation& inv);
  Payload mkdir(Invocation& inv);
  Payload read_file(Invocation& inv);
  Payload read_text_file(Invocation& inv);
  Payload write_file(Invocation& inv);
  Payload read_dir(Invocation& inv);

  const Environment& env_;  // filled in by the app when it runs
};

}  // namespace qm
