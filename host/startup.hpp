// The host's start-up sequence.
#pragma once

#include <functional>
#include <optional>

#include "context/config.hpp"
#include "platform/gtk/gtk_platform.hpp"

namespace qm {

// A change to the built Context and the platform before the run (the window test tool's only
// way in; the product passes none).
using StartupAdjustment = std::function<void(Context&, GtkPlatform&)>;

// Registers the services, builds the Context, runs the event loop; returns the exit status.
// Start-up failures end the process with status 101. The update service takes the built-in
// feed unless the window test tool gives its own.
int run_application(const StartupAdjustment& adjust = {}, const std::optional<UpdaterConfig>& updater = {});

}  // namespace qm
