/*
 * Accepts loopback connections on a background thread and answers them with fixed responses chosen
 * by request target. The constructor has the socket listening before the thread starts, so a
 * client can connect as soon as the object exists. The thread takes one connection at a time,
 * reads the request head, records it, copies the matching response and writes it out. Routes and
 * recorded requests are shared with the test's thread under mutex_, while stopping_ ends both the
 * accept loop and a stalled response.
 */
#include "support_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace qm::testing {
namespace {

// Binds to port 0, so the system picks a free port, and getsockname then reads that number back
// into port. The caller owns the returned descriptor; on failure it is closed before the throw.
int bind_loopback(uint16_t& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  port = ntohs(addr.sin_port);
  return fd;
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a client that has hung up
// into an error instead of a SIGPIPE that would kill the test process, and the rest is then
// dropped quietly.
void send_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

TestHttpServer::TestHttpServer() {
  listener_ = bind_loopback(port_);
  if (::listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
  thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
  // The flag is set before the shutdown, so that serve finds it when accept4 fails and returns.
  // The listener is closed after the join because the thread uses it until then.
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
}

uint16_t TestHttpServer::unused_port() {
  uint16_t port = 0;
  ::close(bind_loopback(port));
  return port;
}

// A second call for the same target replaces its response, which lets a test change the answer
// while the server runs.
void TestHttpServer::route(const std::string& target, Response response) {
  std::lock_guard lock(mutex_);
  routes_[target] = std::move(response);
}

std::string TestHttpServer::url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

// Returns a copy made under the lock, since the server thread may be adding to the list.
std::vector<TestHttpServer::Request> TestHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void TestHttpServer::serve() {
  while (!stopping_) {
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (stopping_) return;
      continue;
    }
    answer(fd);
    ::close(fd);
  }
}

void TestHttpServer::answer(int fd) {
  std::string head;
  char buf[4096];
  // Reads up to the blank line that ends the headers, or until 64 KiB have come in; a request body
  // is not waited for.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
  Request request;
  size_t line_end = head.find("\r\n");
  std::string first = head.substr(0, line_end);
  // In "GET /latest.json HTTP/1.1" the spaces are at 3 and 16, so the target is the 12 characters
  // from position 4. With fewer than two spaces the connection is closed unanswered and
  // unrecorded.
  size_t a = first.find(' '), b = first.rfind(' ');
  if (a == std::string::npos || b <= a) return;
  request.target = first.substr(a + 1, b - a - 1);
  for (size_t pos = line_end + 2; pos < head.size();) {
    size_t end = head.find("\r\n", pos);
    if (end == std::string::npos || end == pos) break;
    std::string line = head.substr(pos, end - pos);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      // tolower is undefined for negative values, hence the unsigned char.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    pos = end + 2;
  }

  Response response;
  {
    // The response is copied so that the lock is not held during a slow or stalled send. The
    // request is recorded before anything is sent, so a client that has its reply will find it in
    // requests().
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    auto it = routes_.find(request.target);
    response = it != routes_.end() ? it->second : Response{404, "not found"};
  }
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  // The length covers the repeats: a body of 1000 bytes sent 3 times is announced as 3000.
  if (response.content_length && response.status != 204)
    out += "Content-Length: " + std::to_string(response.body.size() * response.repeat) + "\r\n";
  out += "Connection: close\r\n\r\n";
  send_all(fd, out.data(), out.size());
  if (response.status == 204) return;
  // Without a piece size the whole body is one piece. An empty body makes this 0, but then the
  // inner loop does not run.
  size_t piece = response.piece ? response.piece : response.body.size();
  for (size_t round = 0; round < response.repeat; ++round) {
    for (size_t at = 0; at < response.body.size(); at += piece) {
      send_all(fd, response.body.data() + at, std::min(piece, response.body.size() - at));
      if (response.piece) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Silent until the client gives up (or the server stops).
  for (int i = 0; response.stall && !stopping_ && i < 3000; ++i) {
    // Each turn waits up to 10 ms, so a stall lasts about 30 seconds at the longest. A recv of 0
    // means that the client has closed its side.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10) > 0 && ::recv(fd, buf, sizeof buf, MSG_DONTWAIT) == 0) return;
  }
}

}  // namespace qm::testing
