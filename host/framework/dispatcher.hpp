// The command dispatch core, independent of any transport: a request goes in, exactly one
// reply comes out (or none at all when the bridge key does not match).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/permissions.hpp"
#include "framework/command.hpp"
#include "framework/worker_pool.hpp"

namespace qm {

struct CommandRequest {
  std::string key;            // "plugin:sql|execute", already URI-decoded
  std::string window = "main";
  bool local = true;          // the page is our own content served by the asset protocol
  std::string bridge_key;
  std::string content_type;   // "application/json" or "application/octet-stream"
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::shared_ptr<PageLink> page;
};

class Dispatcher {
 public:
  Dispatcher(const PermissionSet& permissions, std::string bridge_key, WorkerPool& workers);

  // Registers every command of the service under plugin:<name>|<command>.
  void add_service(Service& service);

  // Checks and runs the request. Synchronous commands answer before this returns; asynchronous
  // ones answer from a worker thread. Returns false, and never calls `done`, when the bridge key
  // does not match.
  bool dispatch(CommandRequest request, Responder done);

  const std::string& bridge_key() const { return bridge_key_; }
  bool has_command(const std::string& key) const { return commands_.count(key) != 0; }

  // A fresh random bridge key (libsodium), 32 bytes as hex.
  static std::string random_key();

 private:
  const PermissionSet& permissions_;
  std::string bridge_key_;
  WorkerPool& workers_;
  std::map<std::string, CommandSpec> commands_;
};

}  // namespace qm
