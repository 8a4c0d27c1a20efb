// The command dispatch core, independent of any transport: a request goes in, exactly one
// reply comes out (or none at all when the bridge key does not match).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/permissions.hpp"
#include "framework/command.hpp"
#include "framework/command_request.hpp"
#include "framework/repeated_notice.hpp"
#include "framework/worker_pool.hpp"

namespace qm {

class Dispatcher {
 public:
  // Network commands run on `network` (the workers when there is none).
  Dispatcher(const PermissionSet& permissions, std::string bridge_key, WorkerPool& workers,
             WorkerPool* network = nullptr);

  // Registers every command of the service under plugin:<name>|<command>.
  void add_service(Service& service);

  // Checks and runs the request. Synchronous commands answer before this returns; asynchronous
  // ones answer from a worker thread. Returns false, and never calls `done`, when the bridge key
  // does not match.
  bool dispatch(CommandRequest request, Responder done);

  const std::string& bridge_key() const { return bridge_key_; }

  // A fresh random bridge key (libsodium), 32 bytes as hex.
  static std::string random_key();

 private:
  void check_and_run(CommandRequest request, Responder& done);

  const PermissionSet& permissions_;
  std::string bridge_key_;
  WorkerPool& workers_;
  WorkerPool& network_;
  std::map<std::string, CommandSpec> commands_;
  RepeatedNotice wrong_key_{"quillmere: a command request was refused: the bridge key did not match"};
};

}  // namespace qm
