// This process's own start: its arguments, and starting it again.
#pragma once

#include <string>
#include <vector>

namespace qm {

// Every start argument after the program path (from /proc/self/cmdline).
std::vector<std::string> own_arguments();

// Starts the same executable again with the same arguments, without waiting for it. A failure
// to start it is not reported and changes nothing else.
void start_again();

}  // namespace qm
