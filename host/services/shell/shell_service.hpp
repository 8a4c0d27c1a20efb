// The shell service (plugin:shell|open): opens mail, phone and web addresses in the desktop's
// default handler; its page-start script routes the pages' outward links here.
#pragma once

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm {

class ShellService : public Service {
 public:
  explicit ShellService(const Environment& env) : env_(env) {}
  std::string name() const override { return "shell"; }
  std::vector<CommandSpec> commands() override;
  std::string page_start_script() const override;

 private:
  const Environment& env_;  // filled in by the app when it runs
};

}  // namespace qm
