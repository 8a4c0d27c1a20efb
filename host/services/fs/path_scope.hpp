// Where a file command's path may lead: argument parsing, physical resolution and the
// allow/deny patterns of the command's scope.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "framework/command.hpp"
#include "framework/environment.hpp"

namespace qm::fs {

inline constexpr const char* kTraversalRefusal = "cannot traverse directory, rewrite the path without the use of `../`";

// Turns a path argument into a path: a "file:" address becomes its path, any other address
// (a scheme longer than one letter) is refused, everything else is taken as written.
// A ".." component is refused before anything else. Throws CommandError.
std::filesystem::path parse_path_argument(const std::string& text);

// Follows every symbolic link along an absolute path, a dangling last link included;
// components that do not exist are kept as written. nullopt on a link loop.
std::optional<std::filesystem::path> resolve_physical(const std::filesystem::path& absolute);

// Glob match of a scope pattern over an already resolved path. Patterns may begin with a
// folder variable ($DOCUMENT, $APPDATA, $APPLOCALDATA, $APPCACHE, $DOWNLOAD); "**" matches any
// number of components, "*" and "?" work within one component.
bool pattern_matches(const std::string& pattern, const Folders& folders, const std::filesystem::path& resolved);

// Allowed when at least one allow pattern matches and no deny pattern does.
bool scope_allows(const PathScope& scope, const Folders& folders, const std::filesystem::path& resolved);

// The folder a scope pattern is anchored at ($DOCUMENT/** is anchored at the Documents folder),
// or nothing for a pattern without a folder variable.
std::optional<std::filesystem::path> pattern_root(const std::string& pattern, const Folders& folders);

// How open_beneath resolves a path: the kernel's openat2 (RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS),
// or one component at a time with O_NOFOLLOW (where the kernel has no openat2).
enum class Walk { Kernel, Components };

// Opens parts (components, none "." or "..") below the open folder `root` without following a
// link on any of them and without leaving root; returns the descriptor, or -1 with errno set
// (ELOOP for a link on the way). With no parts, opens root itself.
int open_beneath(int root, const std::vector<std::string>& parts, int flags, mode_t mode = 0, Walk walk = Walk::Kernel);

// Percent-decoding as for a URI component; malformed escapes stay as written.
std::string percent_decode(const std::string& text);

}  // namespace qm::fs
