// The spelling service (plugin:spelling|start): the spell checker is set up when a page first
// needs it (an editable field or the writing session), not when the app starts.
#pragma once

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm {

class SpellingService : public Service {
 public:
  explicit SpellingService(const Environment& env) : env_(env) {}
  std::string name() const override { return "spelling"; }
  std::vector<CommandSpec> commands() override;

  // The dictionaries to check with, the given language (a tag such as "es-MX") first.
  static std::vector<std::string> languages_for(const std::string& language);

 private:
  const Environment& env_;  // filled in by the app when it runs
};

}  // namespace qm
