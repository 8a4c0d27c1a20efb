// Scripts injected into every page before the page's own scripts (compiled in from host/scripts/).
#pragma once
#include <string>

namespace qm {
// The text of host/scripts/<name>.js, or an empty text when there is no such script.
const std::string& page_script(const std::string& name);
}  // namespace qm
