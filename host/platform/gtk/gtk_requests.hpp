// Requests of the pages' private scheme: assets and host commands.
#pragma once

#include <webkit2/webkit2.h>

#include "framework/app.hpp"

namespace qm {

class GtkPlatform;

// Answers one request of the private scheme (an asset, or a command under the command path).
void handle_scheme_request(App& app, GtkPlatform& platform, WebKitURISchemeRequest* request, const std::string& label);

// A command that arrived through the web view's message channel (the bridge's fallback).
void handle_script_message(App& app, GtkPlatform& platform, WebKitWebView* view, const std::string& label,
                           const std::string& message);

// A command carried by the web process's bridge extension (host/webprocess); false for a message
// that is none, which the extension takes as "not sent".
bool handle_bridge_call(App& app, GtkPlatform& platform, WebKitWebView* view, const std::string& label,
                        WebKitUserMessage* message);

// True for an address of our own pages' private origin.
bool is_own_address(const std::string& uri);

}  // namespace qm
