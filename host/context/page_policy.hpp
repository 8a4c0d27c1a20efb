// The content-security policy the built-in pages are served under: their own scripts (by origin
// and by the asset table's hashes), styles, fonts and pictures of our origin, pictures the
// author links (data:, blob:, https:), and requests to our own command endpoint, the
// writing-assistant providers and the release hosts. No eval, no inline script or handler, no
// other script source, no plug-ins, no frames around the pages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "context/asset_table.hpp"

namespace qm {

// The addresses the pages fetch besides their own origin.
inline constexpr const char* kPageFetchHosts[] = {
    "https://api.openai.com",                     // writing assistant: OpenAI
    "https://generativelanguage.googleapis.com",  // writing assistant: Gemini
    "https://api.anthropic.com",                  // writing assistant: Claude
    "https://api.code-host.example",              // release check
    "https://downloads.tolvane.example",          // releases and updates
};

std::string content_security_policy(const AssetTable& table);

// Headers of every asset response: the policy on pages, and no content-type guessing anywhere
// (so only the script files of the table can run as scripts).
std::vector<std::pair<std::string, std::string>> asset_security_headers(const AssetTable& table,
                                                                        const std::string& content_type);

}  // namespace qm
