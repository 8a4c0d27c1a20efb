// Downloads started by the pages (exports, backups) land in the user's Downloads folder.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

namespace qm {

void connect_downloads(WebKitWebContext* context, const std::filesystem::path& downloads);

}  // namespace qm
