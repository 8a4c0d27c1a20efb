// The application-information service (plugin:app|...): name, version, identifier and the
// host's own version, all read from the built-in configuration.
#pragma once

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm {

class AppService : public Service {
 public:
  explicit AppService(const Environment& env) : env_(env) {}
  std::string name() const override { return "app"; }
  std::vector<CommandSpec> commands() override;

 private:
  const Environment& env_;  // filled in by the app when it runs
};

}  // namespace qm
