// Requests of the pages' private scheme: assets and host commands.
#pragma once

#include <webkit2/webkit2.h>

#include "framework/app.hpp"

namespace qm {

class GtkPlatform;

// Answers one request of the private scheme (an asset, or a command under the command path).
void handle_scheme_request(App& app, GtkPlatform& platform, WebKitURISchemeRequest* request,
                           const std::string& label);

// A command that arrived through the web view's message channel (the bridge's fallback).
void handle_script_message(App& app, GtkPlatform& platform, WebKitWebView* view, const std::string& label,
                           const std::string& message);

// Where the page's channel messages go: script evaluation in the web view, on the main thread.
std::shared_ptr<PageLink> make_page_link(GtkPlatform& platform, const std::string& label);

// True when the web view shows our own pages.
bool is_local_content(WebKitWebView* view);

}  // namespace qm
