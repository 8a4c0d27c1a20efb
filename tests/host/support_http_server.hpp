// A tiny HTTP/1.1 server on 127.0.0.1 for the updater tests: fixed responses per request
// target, one connection at a time, each closed after its response.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm::testing {

class TestHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers = {};
    bool content_length = true;  // false: the body simply ends when the connection closes
    size_t piece = 0;            // when set, the body is written in pieces of this size
    bool stall = false;          // after what it sent, the connection stays open and silent
    size_t repeat = 1;           // the body is sent this many times over (a large body, held once)
  };
  struct Request {
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
  };

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Unknown targets are answered 404.
  void route(const std::string& target, Response response);
  std::string url(const std::string& target) const;
  std::vector<Request> requests() const;

  // A loopback port on which nothing listens (bound for a moment, then released).
  static uint16_t unused_port();

 private:
  void serve();
  void answer(int fd);

  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace qm::testing
