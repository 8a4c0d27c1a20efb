// The permission set of the main window: which command keys a window may call, and which
// paths the file commands may touch. Built once into the Context and never changed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Path patterns a file command may touch, taken from the matching grants' scopes.
struct PathScope {
  std::vector<std::string> allow;  // patterns such as "$DOCUMENT/**"
  std::vector<std::string> deny;
};

struct Grant {
  bool local_only = true;                    // only application content served by the asset protocol
  std::vector<std::string> windows{"main"};  // glob patterns over the window label
  std::optional<int> scope;                  // index into the scope table
};

struct ScopeEntry {
  std::vector<std::string> allow;  // `path` patterns
  std::vector<std::string> deny;
};

class PermissionSet {
 public:
  // The matching grants for a command from a window; empty when refused.
  std::vector<const Grant*> check(const std::string& key, const std::string& window, bool local) const;
  // The union of the scopes of the given grants joined with the service's global scope.
  PathScope scope_for(const std::string& key, const std::vector<const Grant*>& grants) const;

  const std::map<std::string, std::vector<Grant>>& commands() const { return commands_; }
  const std::map<int, ScopeEntry>& scopes() const { return scopes_; }

  static PermissionSet main_window();  // the built-in set

  // Text of a refusal for a key without a matching grant.
  static std::string refusal(const std::string& key) { return "Command " + key + " not allowed by ACL"; }
  static std::string not_found(const std::string& key) { return "Command " + key + " not found"; }

 private:
  std::map<std::string, std::vector<Grant>> commands_;
  std::map<int, ScopeEntry> scopes_;
  std::map<std::string, ScopeEntry> global_scopes_;
};

// Glob match of a window label ("*" any run, "?" one character).
bool glob_match(const std::string& pattern, const std::string& text);

}  // namespace qm
