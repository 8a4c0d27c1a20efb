// Commands, replies and the services that own them.
//
// Every host command travels as an Invocation through the Dispatcher (dispatcher.hpp),
// which checks the bridge key and the permission set, then runs the command's handler.
// A handler either returns a Payload (the ok reply) or throws CommandError with the exact
// text the page's promise is rejected with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "context/permissions.hpp"

namespace qm {

using json = nlohmann::json;

// The JSON text of value; bytes in its strings that are no UTF-8 are replaced, never thrown at.
inline std::string json_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// A refusal or failure that reaches the page as a rejected promise with this text.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The body of a reply: JSON, plain text or raw bytes.
struct Payload {
  enum class Kind { Json, Text, Bytes };
  Kind kind = Kind::Json;
  json value;        // Kind::Json
  std::string data;  // Kind::Text and Kind::Bytes; for Kind::Json, JSON text already written

  static Payload of(json v) { return Payload{Kind::Json, std::move(v), {}}; }
  // A JSON reply already written out, e.g. rows whose keys must keep column order.
  static Payload json_text(std::string text) { return Payload{Kind::Json, nullptr, std::move(text)}; }
  static Payload null() { return Payload{Kind::Json, nullptr, {}}; }
  // A text reply; bytes that are no UTF-8 are replaced.
  static Payload text(const std::string& t);
  static Payload bytes(std::string b) { return Payload{Kind::Bytes, nullptr, std::move(b)}; }

  std::string content_type() const;
  std::string serialized() const;  // body as sent on the wire
  std::string take_serialized();   // the same, the payload's own text handed over
};

struct Reply {
  bool ok = true;
  Payload body;
  static Reply success(Payload p) { return Reply{true, std::move(p)}; }
  static Reply failure(const std::string& text) { return Reply{false, Payload::text(text)}; }
};

// Called exactly once with the reply; may be called from any thread.
using Responder = std::function<void(Reply)>;

// What the page side can receive besides replies: ordered channel messages.
class PageLink {
 public:
  virtual ~PageLink() = default;
  // Posts {index, message} (or {index, end: true} when end is set) to the page's channel.
  virtual void post_channel(uint32_t channel_id, uint64_t index, const json& message, bool end) = 0;
};

// A parsed `Channel` argument ("__CHANNEL__:" + id) bound to the page it came from.
class ChannelHandle {
 public:
  ChannelHandle(std::shared_ptr<PageLink> link, uint32_t id) : link_(std::move(link)), id_(id) {}
  void send(const json& message);
  void close();
  uint32_t id() const { return id_; }
  static std::optional<uint32_t> parse(const json& arg);

 private:
  std::shared_ptr<PageLink> link_;
  uint32_t id_;
  uint64_t next_ = 0;
  bool closed_ = false;
};

struct Invocation {
  std::string key;      // "plugin:sql|execute"
  std::string service;  // "sql"
  std::string command;  // "execute"
  std::string window = "main";
  bool local = true;
  json args = json::object();                  // JSON body (an empty object with a raw body)
  std::optional<std::string> raw;              // raw body (application/octet-stream)
  std::map<std::string, std::string> headers;  // request headers, names in lower case
  PathScope scope;                             // filled by the dispatcher from the grants
  std::shared_ptr<PageLink> page;              // for channels; may be null in tests

  // Named argument extraction; throws the "invalid args" text when missing or ill-typed.
  const json& arg(const std::string& name) const;
  std::string arg_string(const std::string& name) const;
  const json* arg_optional(const std::string& name) const;
  [[noreturn]] void invalid_arg(const std::string& name, const std::string& reason) const;
};

using Handler = std::function<Payload(Invocation&)>;

struct CommandSpec {
  std::string name;
  bool async = false;  // async commands run off the main thread: on the worker pool...
  Handler run;
  bool network = false;  // ...or, when they wait on the network, on the network threads
};

// A host service: a command prefix plugin:<name>, an optional script injected into every
// page before the page's own scripts, and an exit hook run on the main thread.
class Service {
 public:
  virtual ~Service() = default;
  virtual std::string name() const = 0;
  virtual std::vector<CommandSpec> commands() = 0;
  virtual std::string page_start_script() const { return {}; }
  virtual void on_exit() {}
};

}  // namespace qm
