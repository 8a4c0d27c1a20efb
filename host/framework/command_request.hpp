// A command request as a transport hands it to the dispatcher, and the helpers every transport
// shares to build one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/command.hpp"

namespace qm {

struct CommandRequest {
  std::string key;  // "plugin:sql|execute", already URI-decoded
  std::string window = "main";
  bool local = true;  // the page is our own content served by the asset protocol
  std::string bridge_key;
  std::string content_type;  // "application/json" or "application/octet-stream"
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::shared_ptr<PageLink> page;
};

// Takes one request header: the bridge key and the content type go to their own fields, every
// other header is kept under its lower-case name.
void add_request_header(CommandRequest& request, std::string_view name, std::string value);

// A command that came as a message of the web view's script channel (the bridge's fallback):
// {cmd, callback, error, key, raw, headers, payload}, with payload the JSON text of the
// arguments, or with raw set the body's bytes as a list of numbers.
struct ScriptCall {
  CommandRequest request;
  uint32_t ok_id = 0;
  uint32_t error_id = 0;
};

// Reads one script-channel message; nullopt, with the reason in `problem`, for anything malformed
// (not JSON, too deep, a field missing or of the wrong type). Never throws for bad input.
std::optional<ScriptCall> read_script_message(std::string_view text, std::string& problem);

// Compares two secrets in time that does not depend on where they differ.
bool same_key(std::string_view a, std::string_view b);

}  // namespace qm
