// The loopback HTTP server of the test host: the asset table with the bridge script added to
// every page, the command endpoint (/__ipc/<key>) and the channel long-poll (/__events).
// Bound to 127.0.0.1 only; one thread per connection; commands are dispatched on the main thread.
#pragma once

#include <memory>
#include <string>

#include "framework/repeated_notice.hpp"
#include "testhost/channel_events.hpp"
#include "testhost/headless_platform.hpp"
#include "testhost/http_connection.hpp"

namespace qm::testhost {

class TestHostServer {
 public:
  static constexpr const char* kCommandPath = "/__ipc/";
  static constexpr const char* kEventsPath = "/__events";
  static constexpr const char* kInitScriptPath = "/__qm/init.js";

  // Binds and listens (port 0 picks a free one); throws std::runtime_error on failure.
  TestHostServer(HeadlessPlatform& platform, int port);
  ~TestHostServer();

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Called on the main thread once the app is ready: starts accepting connections.
  void start(App& app);

 private:
  void accept_loop();
  void serve(int fd);
  // Answers one request; false when the connection must end.
  bool answer(HttpConnection& connection, const HttpRequest& request);
  HttpResponse asset(const HttpRequest& request) const;
  bool command(HttpConnection& connection, const HttpRequest& request);
  bool events(HttpConnection& connection, const HttpRequest& request);

  HeadlessPlatform& platform_;
  // Set once by start(). Connection threads read only these copies: the App itself is touched on
  // the main thread alone, so requests arriving while the host shuts down find nothing gone.
  App* app_ = nullptr;
  const AssetTable* assets_ = nullptr;
  std::string bridge_key_;
  int listener_ = -1;
  int port_ = 0;
  std::string init_script_;
  std::shared_ptr<ChannelEvents> channel_events_ = std::make_shared<ChannelEvents>();
  RepeatedNotice wrong_key_{"quillmere-testhost: an event poll was refused: the bridge key did not match"};
};

}  // namespace qm::testhost
