// The process service (plugin:process|...): restart and exit through the desktop.
#pragma once

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm {

class ProcessService : public Service {
 public:
  explicit ProcessService(const Environment& env) : env_(env) {}
  std::string name() const override { return "process"; }
  std::vector<CommandSpec> commands() override;

 private:
  const Environment& env_;  // filled in by the app when it runs
};

}  // namespace qm
