// Quillmere: the desktop host.
#include "startup.hpp"

namespace qm {
// The program's entry after the run-time start-up.
int host_main() { return run_application(); }
}  // namespace qm

int main() { return qm::host_main(); }
