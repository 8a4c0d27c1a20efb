// Per-user folders as the freedesktop.org base-directory and user-directory rules give them.
#pragma once

#include <string>

#include "framework/environment.hpp"

namespace qm {

Folders xdg_folders(const std::string& identifier);

}  // namespace qm
