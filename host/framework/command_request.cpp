/*
 * Turns a command sent as a single JSON script message into a ScriptCall: two callback ids plus a
 * request with key, headers and body. Each field is checked for its type before it is read, so a
 * malformed message ends in a problem text instead of an exception. Headers are taken first and
 * the message's own fields after them, an order that decides which value wins. same_key() is the
 * comparison for bridge keys.
 */
#include "framework/command_request.hpp"

#include <sodium.h>

#include <cctype>
#include <limits>

#include "framework/json_limits.hpp"

namespace qm {

// Names are lowered so that lookups needn't care about case. The key and content type go to their
// own fields and never appear in the header map; a repeated header keeps its last value.
void add_request_header(CommandRequest& request, std::string_view name, std::string value) {
  std::string lower(name);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "quillmere-key") {
    request.bridge_key = std::move(value);
  } else if (lower == "content-type") {
    request.content_type = std::move(value);
  } else {
    request.headers[lower] = std::move(value);
  }
}

namespace {

std::optional<uint32_t> callback_id(const json& message, const char* field) {
  auto it = message.find(field);
  // Negative numbers, fractions and texts are not unsigned and are refused. The limit is tested at
  // 64 bits, since 4294967296 would narrow to 0 and name another callback.
  if (it == message.end() || !it->is_number_unsigned() || it->get<uint64_t>() > std::numeric_limits<uint32_t>::max())
    return std::nullopt;
  return it->get<uint32_t>();
}

}  // namespace

// The problem text is set only when nothing is returned. A parse failure yields a discarded value,
// which is no object and so falls under the same refusal.
std::optional<ScriptCall> read_script_message(std::string_view text, std::string& problem) {
  if (json_nested_deeper_than(text)) {
    problem = "the message is " + too_deep_text();
    return std::nullopt;
  }
  const json message = json::parse(text, nullptr, false);
  if (!message.is_object()) {
    problem = "the message is not a JSON object";
    return std::nullopt;
  }
  ScriptCall call;
  auto cmd = message.find("cmd");
  auto ok = callback_id(message, "callback"), error = callback_id(message, "error");
  if (cmd == message.end() || !cmd->is_string() || !ok || !error) {
    problem = "the message has no command or callbacks";
    return std::nullopt;
  }
  call.ok_id = *ok;
  call.error_id = *error;
  call.request.key = cmd->get<std::string>();

  if (auto headers = message.find("headers"); headers != message.end() && !headers->is_null()) {
    if (!headers->is_object()) {
      problem = "the headers are not an object";
      return std::nullopt;
    }
    for (const auto& [name, value] : headers->items()) {
      if (!value.is_string()) {
        problem = "a header is not a text";
        return std::nullopt;
      }
      add_request_header(call.request, name, value.get<std::string>());
    }
  }
  // The key and the content type are the message's own, whatever the headers said.
  auto key = message.find("key");
  if (key != message.end() && !key->is_string()) {
    problem = "the bridge key is not a text";
    return std::nullopt;
  }
  // A message without a key clears one that came in through the headers.
  call.request.bridge_key = key == message.end() ? std::string() : key->get<std::string>();

  auto raw = message.find("raw");
  if (raw != message.end() && !raw->is_boolean() && !raw->is_null()) {
    problem = "raw is not a boolean";
    return std::nullopt;
  }
  auto payload = message.find("payload");
  // Only a true "raw" selects the byte form; false, null or a missing field means JSON text.
  if (raw != message.end() && raw->is_boolean() && raw->get<bool>()) {
    if (payload == message.end() || !payload->is_array()) {
      problem = "a raw payload is not a list of bytes";
      return std::nullopt;
    }
    call.request.content_type = "application/octet-stream";
    call.request.body.reserve(payload->size());
    for (const json& b : *payload) {
      // Checked before narrowing, as 256 would otherwise become 0. The list [72,105] gives the two
      // bytes "Hi".
      if (!b.is_number_unsigned() || b.get<uint64_t>() > 255) {
        problem = "a raw payload is not a list of bytes";
        return std::nullopt;
      }
      call.request.body.push_back(static_cast<char>(b.get<uint8_t>()));
    }
  } else {
    if (payload != message.end() && !payload->is_string()) {
      problem = "the payload is not JSON text";
      return std::nullopt;
    }
    call.request.content_type = "application/json";
    // A missing payload stands for no arguments, while an explicit null was refused above. The
    // text is not parsed here.
    call.request.body = payload == message.end() ? std::string("{}") : payload->get<std::string>();
  }
  return call;
}

// sodium_memcmp takes the same time wherever the first difference lies, unlike ==, so timing
// doesn't show how much of a key was right. It reads one length from both sides, so the sizes must
// be compared first.
bool same_key(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qm
