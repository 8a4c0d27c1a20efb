// The path service (plugin:path|...): the Documents folder and lexical joining.
#pragma once

#include <string>
#include <vector>

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm {

// Joins the parts with "/" (a part that already ends in "/" gets none), then normalises
// lexically: "." dropped, ".." removes the previous component, a part that begins with "/"
// stays below what came before it. An empty result is "."; no trailing separator.
std::string join_paths(const std::vector<std::string>& parts);

class PathService : public Service {
 public:
  explicit PathService(const Environment& env) : env_(env) {}
  std::string name() const override { return "path"; }
  std::vector<CommandSpec> commands() override;

 private:
  const Environment& env_;  // filled in by the app when it runs
};

}  // namespace qm
