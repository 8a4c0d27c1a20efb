// plugin:resources|close: drops a host-held object the page no longer needs.
#pragma once

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm {

class ResourcesService : public Service {
 public:
  explicit ResourcesService(const Environment& env) : env_(env) {}
  std::string name() const override { return "resources"; }
  std::vector<CommandSpec> commands() override;

 private:
  const Environment& env_;
};

}  // namespace qm
