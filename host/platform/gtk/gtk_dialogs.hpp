// The page's own alert, confirmation and prompt boxes as dialogs of the window, in Spanish.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace qm {

// The boxes of the view's pages open modal to parent, titled title.
void connect_script_dialogs(WebKitWebView* view, GtkWindow* parent, const std::string& title);

}  // namespace qm
