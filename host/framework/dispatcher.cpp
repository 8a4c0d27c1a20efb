#include "framework/dispatcher.hpp"

#include <sodium.h>

#include <cstdio>
#include <optional>
#include <string>

#include "framework/body_parts.hpp"
#include "framework/json_limits.hpp"

namespace qm {

namespace {

bool split_key(const std::string& key, std::string& service, std::string& command) {
  static const std::string prefix = "plugin:";
  if (key.rfind(prefix, 0) != 0) return false;
  auto bar = key.find('|', prefix.size());
  if (bar == std::string::npos) return false;
  service = key.substr(prefix.size(), bar - prefix.size());
  command = key.substr(bar + 1);
  return !service.empty() && !command.empty();
}

Reply run(const CommandSpec& spec, Invocation& inv) {
  try {
    return Reply::success(spec.run(inv));
  } catch (const CommandError& e) {
    return Reply::failure(e.what());
  } catch (const std::exception& e) {
    return Reply::failure(std::string("command ") + inv.key + " failed: " + e.what());
  } catch (...) {
    return Reply::failure("command " + inv.key + " failed");
  }
}

// Hands a worker's reply over. Nothing thrown on a worker may end the process: a reply that
// cannot be handed over is replaced by a failure reply, and if even that fails the page's call
// is left unanswered, with a line on the error stream.
void deliver(const Responder& done, Reply reply, const std::string& key) {
  std::string why = "unknown error";
  try {
    done(std::move(reply));
    return;
  } catch (const std::exception& e) {
    why = e.what();
  } catch (...) {}
  try {
    done(Reply::failure("command " + key + " failed: its reply could not be sent: " + why));
  } catch (...) {
    std::fprintf(stderr, "quillmere: the reply of %s could not be sent\n", key.c_str());
  }
}

// Takes the request body as the command's arguments: raw bytes as they are, JSON parsed. The
// refusal's text when the body is no JSON or nested too deep.
std::optional<std::string> read_body(Invocation& inv, const std::string& content_type, std::string& body) {
  if (content_type.rfind("application/octet-stream", 0) == 0) {
    inv.raw = std::move(body);
    return std::nullopt;
  }
  if (content_type.rfind(kPartsContentType, 0) == 0) {
    auto layout = inv.headers.find(kPartsHeader);
    auto refusal = read_body_parts(layout == inv.headers.end() ? "" : layout->second, body, inv.args);
    body = std::string();
    if (refusal) return "invalid args for command `" + inv.command + "`: " + *refusal;
    return std::nullopt;
  }
  if (body.empty()) return std::nullopt;
  if (json_nested_deeper_than(body))
    return "invalid args for command `" + inv.command + "`: the request body is " + too_deep_text();
  inv.args = json::parse(body, nullptr, false);
  if (inv.args.is_discarded()) return "invalid args for command `" + inv.command + "`: the request body is not JSON";
  body = std::string();  // parsed: its text is no longer needed
  return std::nullopt;
}

}  // namespace

Dispatcher::Dispatcher(const PermissionSet& permissions, std::string bridge_key, WorkerPool& workers,
                       WorkerPool* network)
    : permissions_(permissions),
      bridge_key_(std::move(bridge_key)),
      workers_(workers),
      network_(network ? *network : workers) {}

std::string Dispatcher::random_key() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  char hex[sizeof raw * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  return hex;
}

void Dispatcher::add_service(Service& service) {
  for (auto& spec : service.commands()) {
    std::string key = "plugin:" + service.name() + "|" + spec.name;
    commands_[key] = std::move(spec);
  }
}

bool Dispatcher::dispatch(CommandRequest request, Responder done) {
  if (!same_key(request.bridge_key, bridge_key_)) {
    wrong_key_.note();
    return false;
  }
  const std::string key = request.key;
  try {
    check_and_run(std::move(request), done);
  } catch (const std::exception& e) {
    // Nothing escapes to the transport (and from there to the event loop).
    if (done) done(Reply::failure("command " + key + " failed: " + e.what()));
  }
  return true;
}

void Dispatcher::check_and_run(CommandRequest request, Responder& done) {
  auto grants = permissions_.check(request.key, request.window, request.local);
  if (grants.empty()) {
    done(Reply::failure(PermissionSet::refusal(request.key)));
    return;
  }
  auto it = commands_.find(request.key);
  Invocation inv;
  if (it == commands_.end() || !split_key(request.key, inv.service, inv.command)) {
    done(Reply::failure(PermissionSet::not_found(request.key)));
    return;
  }
  inv.key = request.key;
  inv.window = request.window;
  inv.local = request.local;
  inv.headers = std::move(request.headers);
  inv.page = std::move(request.page);
  inv.scope = permissions_.scope_for(request.key, grants);
  const CommandSpec& spec = it->second;
  // The body is read where the command runs: a large one never holds up the main thread.
  auto answer = [&spec, inv = std::move(inv), type = std::move(request.content_type),
                 body = std::move(request.body)]() mutable {
    if (auto refusal = read_body(inv, type, body)) return Reply::failure(*refusal);
    return run(spec, inv);
  };
  if (!spec.async) {
    done(answer());
    return;
  }
  (spec.network ? network_ : workers_)
      .post([answer = std::move(answer), done = std::move(done), key = request.key]() mutable {
        deliver(done, answer(), key);
      });
}

}  // namespace qm
