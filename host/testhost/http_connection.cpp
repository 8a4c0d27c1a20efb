/*
 * Reads HTTP requests from a socket and writes answers, using blocking calls on the connection's
 * own thread. Received bytes collect in buffer_, from which a head and then a body are cut; what
 * remains is the start of the next request. After any result other than Request the stream
 * position is no longer dependable, so the caller should close. The object owns the descriptor and
 * closes it when destroyed.
 */
#include "testhost/http_connection.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace qm::testhost {

namespace {

constexpr size_t kMaxHead = size_t{64} * 1024;
constexpr size_t kMaxBody = size_t{512} * 1024 * 1024;

std::string lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trim(const std::string& text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    default: return status >= 500 ? "Internal Server Error" : "Error";
  }
}

// Splits the request line at its first and last space, then reads one header per line. "GET /a?b=1
// HTTP/1.1" gives target "/a?b=1" and path "/a". Returns false on a missing part, an HTTP version
// other than 1.x or a header line without a colon.
bool parse_head(const std::string& head, HttpRequest& request) {
  size_t line_end = head.find("\r\n");
  std::string line = head.substr(0, line_end);
  size_t sp1 = line.find(' ');
  size_t sp2 = line.rfind(' ');
  if (sp1 == std::string::npos || sp2 == sp1) return false;
  request.method = line.substr(0, sp1);
  request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string version = line.substr(sp2 + 1);
  if (version.rfind("HTTP/1.", 0) != 0 || request.target.empty()) return false;
  request.path = request.target.substr(0, request.target.find_first_of("?#"));
  request.headers.clear();
  // A request line without headers has no line break, because the caller cuts the head before the
  // blank line.
  size_t pos = line_end == std::string::npos ? head.size() : line_end + 2;
  while (pos < head.size()) {
    size_t end = head.find("\r\n", pos);
    if (end == std::string::npos) end = head.size();
    std::string field = head.substr(pos, end - pos);
    pos = end + 2;
    size_t colon = field.find(':');
    if (colon == std::string::npos) return false;
    // A repeated header name keeps its last value.
    request.headers[lower(trim(field.substr(0, colon)))] = trim(field.substr(colon + 1));
  }
  std::string connection = lower(request.header("connection"));
  // HTTP/1.1 stays open unless told to close; other 1.x versions close unless asked to stay open.
  request.keep_alive = version == "HTTP/1.1" ? connection.find("close") == std::string::npos
                                             : connection.find("keep-alive") != std::string::npos;
  return true;
}

}  // namespace

HttpConnection::~HttpConnection() { ::close(fd_); }

// Appends whatever one recv delivers, blocking until there is something. False means the peer
// closed or the read failed.
bool HttpConnection::fill() {
  char chunk[65536];
  for (;;) {
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

HttpConnection::ReadResult HttpConnection::read_request(HttpRequest& request) {
  size_t head_end;
  while ((head_end = buffer_.find("\r\n\r\n")) == std::string::npos) {
    // Keeps a head that never reaches its blank line from growing the buffer without end.
    if (buffer_.size() > kMaxHead) return ReadResult::TooLarge;
    // An end of stream between requests is a normal close; in the middle of a head it is an error.
    if (!fill()) return buffer_.empty() ? ReadResult::Closed : ReadResult::Malformed;
  }
  if (!parse_head(buffer_.substr(0, head_end), request)) return ReadResult::Malformed;
  buffer_.erase(0, head_end + 4);
  // Only Content-Length bodies are understood, so with another transfer coding the end of the body
  // could not be found.
  if (!request.header("transfer-encoding").empty()) return ReadResult::Malformed;
  size_t length = 0;
  std::string declared = request.header("content-length");
  if (!declared.empty()) {
    // At most twelve digits, so stoull cannot overflow. For example 600000000 parses but exceeds
    // the 536870912-byte limit and gives TooLarge, while a sign or a thirteenth digit gives
    // Malformed.
    if (!std::all_of(declared.begin(), declared.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
        declared.size() > 12)
      return ReadResult::Malformed;
    length = std::stoull(declared);
    if (length > kMaxBody) return ReadResult::TooLarge;
  }
  while (buffer_.size() < length)
    if (!fill()) return ReadResult::Malformed;
  request.body = buffer_.substr(0, length);
  // Bytes past the body belong to a request sent early and stay for the next call.
  buffer_.erase(0, length);
  return ReadResult::Request;
}

bool HttpConnection::write_response(const HttpResponse& response, bool keep_alive) {
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
  out += "Content-Type: " + response.content_type + "\r\n";
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  out += "Cache-Control: no-store\r\n";
  out += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  for (const auto& [name, value] : response.headers) out.append(name).append(": ").append(value).append("\r\n");
  out += "\r\n";
  out += response.body;
  size_t sent = 0;
  while (sent < out.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of SIGPIPE.
    ssize_t n = ::send(fd_, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool HttpConnection::peer_gone() {
  pollfd p{fd_, POLLIN, 0};
  int rc = ::poll(&p, 1, 0);
  // An interrupted poll says nothing about the peer, so it counts as still there.
  if (rc < 0) return errno != EINTR;
  if (rc == 0) return false;
  if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return true;
  char probe;
  // Readable means either data or end of stream. Peeking one byte tells them apart, 0 being the
  // end, and leaves the data for read_request.
  ssize_t n = ::recv(fd_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

}  // namespace qm::testhost
