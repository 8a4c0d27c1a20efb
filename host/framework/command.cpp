/*
 * Holds the working parts of a command's life: reading its arguments, sending channel messages and
 * writing its reply body. Handlers pull arguments from the Invocation, where a missing or
 * ill-typed one throws a CommandError. What they return is a Payload, turned into bytes by one of
 * the two serialising methods. A ChannelHandle numbers its messages so that the page can put them
 * in order.
 */
#include "framework/command.hpp"

#include "framework/utf8.hpp"

namespace qm {

std::string Payload::content_type() const {
  switch (kind) {
    case Kind::Json: return "application/json";
    case Kind::Text: return "text/plain";
    case Kind::Bytes: return "application/octet-stream";
  }
  return "application/octet-stream";
}

Payload Payload::text(const std::string& t) { return Payload{Kind::Text, nullptr, valid_utf8(t)}; }

std::string Payload::serialized() const {
  // Text already written takes precedence over the value. Empty text means there is none, so
  // Payload::null() comes out as "null".
  if (kind == Kind::Json) return data.empty() ? qm::json_text(value) : data;
  return data;
}

// Call it once, as the last use of the payload: the text is moved out, which spares a copy of a
// large reply.
std::string Payload::take_serialized() {
  if (kind == Kind::Json && data.empty()) return qm::json_text(value);
  return std::move(data);
}

std::optional<uint32_t> ChannelHandle::parse(const json& arg) {
  static const std::string prefix = "__CHANNEL__:";
  if (!arg.is_string()) return std::nullopt;
  const auto& s = arg.get_ref<const std::string&>();
  if (s.rfind(prefix, 0) != 0) return std::nullopt;
  try {
    size_t used = 0;
    unsigned long v = std::stoul(s.substr(prefix.size()), &used);
    // The whole rest must be a number that fits 32 bits: "__CHANNEL__:7" gives 7, while
    // "__CHANNEL__:7x" stops after one character and is refused. stoul throws when there are no
    // digits.
    if (used != s.size() - prefix.size() || v > 0xffffffffUL) return std::nullopt;
    return static_cast<uint32_t>(v);
  } catch (...) {
    return std::nullopt;
  }
}

void ChannelHandle::send(const json& message) {
  if (closed_ || !link_) return;
  // Messages and the end mark share one counter: after two messages with 0 and 1, close() sends 2.
  // The counter has no lock, so calls on one handle must not overlap.
  link_->post_channel(id_, next_++, message, false);
}

void ChannelHandle::close() {
  if (closed_) return;
  closed_ = true;
  if (link_) link_->post_channel(id_, next_++, nullptr, true);
}

void Invocation::invalid_arg(const std::string& name, const std::string& reason) const {
  throw CommandError("invalid args `" + name + "` for command `" + command + "`: " + reason);
}

// An explicit null counts as missing. The pointer leads into args and holds only while args is
// unchanged.
const json* Invocation::arg_optional(const std::string& name) const {
  if (!args.is_object()) return nullptr;
  auto it = args.find(name);
  if (it == args.end() || it->is_null()) return nullptr;
  return &*it;
}

const json& Invocation::arg(const std::string& name) const {
  const json* v = arg_optional(name);
  if (!v) invalid_arg(name, "command " + command + " missing required key " + name);
  return *v;
}

std::string Invocation::arg_string(const std::string& name) const {
  const json& v = arg(name);
  if (!v.is_string()) invalid_arg(name, "invalid type: expected a string");
  return v.get<std::string>();
}

}  // namespace qm
