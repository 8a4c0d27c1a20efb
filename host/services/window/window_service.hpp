// The window service (plugin:window|...): the full-screen state of a window by label.
#pragma once

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm {

class WindowService : public Service {
 public:
  explicit WindowService(const Environment& env) : env_(env) {}
  std::string name() const override { return "window"; }
  std::vector<CommandSpec> commands() override;

 private:
  const Environment& env_;  // filled in by the app when it runs
};

}  // namespace qm
