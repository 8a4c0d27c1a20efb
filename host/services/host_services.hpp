// The host services in the order the host registers them.
#pragma once

#include "framework/app.hpp"

namespace qm {

// shell, process, updater, (setup step), SQL, file; then the built-in window, path,
// application-information, resources and key-protection services.
void add_host_services(AppBuilder& builder, const UpdaterConfig& updater, std::function<void(App&)> setup);

}  // namespace qm
