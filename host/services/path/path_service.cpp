/*
 * Answers path commands by text alone: join_paths never looks at the disk, so symbolic links are
 * not considered and the result need not exist. The command handlers check the JSON types before
 * using the values.
 */
#include "services/path/path_service.hpp"

namespace qm {
namespace {
constexpr int kDocumentDir = 6;
}

// Works in two passes, first gluing the parts and then splitting at "/". For example "a", "/b",
// "../c" become "a//b/../c/", whose components reduce to "a/c".
std::string join_paths(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& p : parts) {
    if (p.empty()) continue;  // an empty part adds nothing (it must not turn into the root)
    joined += p;
    if (p.back() != '/') joined += '/';
  }
  if (joined.rfind("\\\\?\\", 0) == 0) joined.erase(0, 4);

  const bool absolute = !joined.empty() && joined[0] == '/';
  std::vector<std::string> components;
  size_t start = 0;
  // Runs once more at the very end, so the last component is handled with or without a trailing
  // slash; empty pieces are dropped.
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A kept ".." is never removed by the next one: "../../x" stays as it is, while "/../x"
      // becomes "/x".
      if (!components.empty() && components.back() != "..")
        components.pop_back();
      else if (!absolute)
        components.push_back(part);  // nothing above the root to remove
      continue;
    }
    components.push_back(std::move(part));
  }

  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < components.size(); ++i) {
    if (i) out += '/';
    out += components[i];
  }
  return out.empty() ? "." : out;
}

std::vector<CommandSpec> PathService::commands() {
  return {
      {"resolve_directory", false,
       [this](Invocation& inv) {
         const json& dir = inv.arg("directory");
         if (!dir.is_number_integer()) inv.invalid_arg("directory", "invalid type: expected a number");
         if (dir.get<int64_t>() != kDocumentDir) throw CommandError("unsupported base directory: " + dir.dump());
         // Read through the environment reference at call time, since the folders may be filled in
         // after construction.
         return Payload::of(env_.folders.documents.string());
       }},
      {"join", false,
       [](Invocation& inv) {
         const json& paths = inv.arg("paths");
         if (!paths.is_array()) inv.invalid_arg("paths", "invalid type: expected a sequence");
         std::vector<std::string> parts;
         for (const auto& p : paths) {
           if (!p.is_string()) inv.invalid_arg("paths", "invalid type: expected a string");
           parts.push_back(p.get<std::string>());
         }
         return Payload::of(join_paths(parts));
       }},
  };
}

}  // namespace qm
