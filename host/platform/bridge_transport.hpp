// What the window's bridge extension (host/webprocess) needs from the host, without the toolkit:
// where the extension lies, and the sealed memory files that carry bodies and replies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

inline constexpr const char* kBridgeExtensionFolder = "quillmere-webprocess";
inline constexpr const char* kBridgeExtensionFile = "libquillmere_webprocess.so";

// The folder beside the executable that holds the bridge extension, when WebKit may load every
// module in it: a real folder (no link) holding that one regular file and nothing else, neither
// of them writable by anyone but their owner, who is the executable's owner or root. Otherwise
// nothing, and the window keeps to its command endpoint; the reason goes to `why`.
std::optional<std::filesystem::path> bridge_extension_folder(const std::filesystem::path& executable, std::string& why);

// A sealed memory file holding data (its reader can neither change nor resize it), or -1.
int sealed_memory_file(std::string_view data);

// All bytes of a sealed memory file; nothing when it cannot be read or is not one.
std::optional<std::string> read_memory_file(int fd);

}  // namespace qm
