/*
 * Decides which commands a window may call and which path patterns go with them. main_window()
 * fills the tables, check() picks the grants that fit a key, window and origin, and scope_for()
 * turns those grants into one list of allowed and one of denied patterns. Nothing here tests a
 * path; the patterns are handed on to the caller. The grants travel as pointers into the set's own
 * table, so the set must outlive them and stay unchanged meanwhile.
 */
#include "context/permissions.hpp"

#include <initializer_list>

namespace qm {

// Walks both texts once and keeps only the last star to fall back to, so it needs no recursion.
// With "a*c" and "abcc", the star first takes nothing, then "b", then "bc", and the final "c" ends
// both texts together.
bool glob_match(const std::string& pattern, const std::string& text) {
  size_t p = 0, t = 0, star = std::string::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p, ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Let the star take nothing at first, and note where it stands and where its run begins.
      star = p++;
      mark = t;
    } else if (star != std::string::npos) {
      // A mismatch after a star lengthens that star's run by one character and tries the rest of
      // the pattern again. Earlier stars need no second try, since the last one can take up
      // whatever they would have.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left at the end match an empty run; anything else left over means the text was too
  // short.
  return p == pattern.size();
}

// An unknown key gives an empty list, the same answer as a known key whose grants all fail on
// origin or window.
std::vector<const Grant*> PermissionSet::check(const std::string& key, const std::string& window, bool local) const {
  std::vector<const Grant*> out;
  auto it = commands_.find(key);
  if (it == commands_.end()) return out;
  for (const Grant& g : it->second) {
    // A grant for local content is passed over for a remote page, even when the window label fits.
    if (g.local_only && !local) continue;
    for (const auto& pattern : g.windows) {
      if (glob_match(pattern, window)) {
        out.push_back(&g);
        // One fitting pattern is enough. Going on would list the same grant twice and double its
        // scope patterns later.
        break;
      }
    }
  }
  return out;
}

// Expects the grants that check() returned for this key. Patterns are appended in grant order
// without removing duplicates, and a grant that has no scope, or a number missing from the table,
// adds nothing.
PathScope PermissionSet::scope_for(const std::string& key, const std::vector<const Grant*>& grants) const {
  PathScope scope;
  for (const Grant* g : grants) {
    if (!g->scope) continue;
    auto it = scopes_.find(*g->scope);
    if (it == scopes_.end()) continue;
    scope.allow.insert(scope.allow.end(), it->second.allow.begin(), it->second.allow.end());
    scope.deny.insert(scope.deny.end(), it->second.deny.begin(), it->second.deny.end());
  }
  // plugin:<service>|<command>
  auto colon = key.find(':');
  auto bar = key.find('|');
  // For "plugin:fs|open" the colon is at 6 and the bar at 9, so the two characters from 7 give
  // "fs". A key of another form simply gets no global scope.
  if (colon != std::string::npos && bar != std::string::npos && bar > colon) {
    auto g = global_scopes_.find(key.substr(colon + 1, bar - colon - 1));
    if (g != global_scopes_.end()) {
      scope.allow.insert(scope.allow.end(), g->second.allow.begin(), g->second.allow.end());
      scope.deny.insert(scope.deny.end(), g->second.deny.begin(), g->second.deny.end());
    }
  }
  return scope;
}

// Both helpers append, so a key named in several calls holds several grants and check() can return
// them all.
PermissionSet PermissionSet::main_window() {
  PermissionSet set;
  auto grant = [&](const std::string& service, std::initializer_list<const char*> names) {
    // A default Grant means local content, window "main" and no path scope.
    for (const char* n : names) set.commands_["plugin:" + service + "|" + n].push_back(Grant{});
  };
  auto scoped = [&](const std::string& service, const char* name, int scope) {
    set.commands_["plugin:" + service + "|" + name].push_back(Grant{true, {"main"}, scope});
  };

  grant("app",
        {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version", "host_version"});
  grant("event", {"emit", "emit_to", "listen", "unlisten"});
  // File service: application-folder defaults without a path scope, then the scoped grants.
  grant("fs", {"mkdir", "read_dir", "read_file", "read_text_file", "read_text_file_lines", "read_text_file_lines_next",
               "exists", "scope-app-index", "scope-app-recursive"});
  scoped("fs", "write_file", 1);
  scoped("fs", "open", 1);
  scoped("fs", "write", 1);
  // "exists", "mkdir" and "read_file" now hold two grants each, one plain and one scoped. check()
  // returns both, and the scoped one brings in the document pattern. "write_file", "open" and
  // "write" have the scoped grant alone.
  scoped("fs", "exists", 2);
  scoped("fs", "mkdir", 3);
  scoped("fs", "read_file", 4);
  grant("image", {"from_bytes", "from_path", "new", "rgba", "size"});
  grant("menu", {"append",
                 "create_default",
                 "get",
                 "insert",
                 "is_checked",
                 "is_enabled",
                 "items",
                 "new",
                 "popup",
                 "prepend",
                 "remove",
                 "remove_at",
                 "set_accelerator",
                 "set_as_app_menu",
                 "set_as_help_menu_for_nsapp",
                 "set_as_window_menu",
                 "set_as_windows_menu_for_nsapp",
                 "set_checked",
                 "set_enabled",
                 "set_icon",
                 "set_text",
                 "text"});
  grant("path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"});
  grant("process", {"exit", "restart"});
  grant("resources", {"close"});
  grant("shell", {"open", "open"});
  grant("spelling", {"start"});
  grant("sql", {"execute", "load", "select", "execute_batch", "select_batch", "unit_begin", "unit_execute",
                "unit_fetch", "unit_end"});
  grant("tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
                 "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"});
  grant("updater", {"check", "download", "install", "download_and_install"});
  grant("updater", {"check", "download", "install", "download_and_install"});
  grant("webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"});
  grant("window", {"available_monitors",
                   "current_monitor",
                   "cursor_position",
                   "get_all_windows",
                   "inner_position",
                   "inner_size",
                   "internal_toggle_maximize",
                   "is_always_on_top",
                   "is_closable",
                   "is_decorated",
                   "is_enabled",
                   "is_focused",
                   "is_fullscreen",
                   "is_maximizable",
                   "is_maximized",
                   "is_minimizable",
                   "is_minimized",
                   "is_resizable",
                   "is_visible",
                   "monitor_from_point",
                   "outer_position",
                   "outer_size",
                   "primary_monitor",
                   "scale_factor",
                   "set_fullscreen",
                   "theme",
                   "title"});
  grant("keyring", {"protect", "unprotect"});

  const ScopeEntry documents{{"$DOCUMENT/**"}, {}};
  // The numbers 1 to 4 must cover every scope used in the scoped() calls above, because
  // scope_for() silently skips a number it can't find.
  for (int i = 1; i <= 4; ++i) set.scopes_[i] = documents;
  set.global_scopes_["fs"] = ScopeEntry{};
  return set;
}

}  // namespace qm
