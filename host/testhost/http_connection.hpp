// A minimal HTTP/1.1 connection on a POSIX socket: reads requests (Content-Length bodies only)
// and writes complete responses. Enough for one browser talking to the loopback test host.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qm::testhost {

struct HttpRequest {
  std::string method;
  std::string target;                          // as sent: path plus optional query
  std::string path;                            // target without query and fragment, still percent-encoded
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  bool keep_alive = true;

  std::string header(const std::string& lower_name) const {
    auto it = headers.find(lower_name);
    return it == headers.end() ? std::string() : it->second;
  }
};

struct HttpResponse {
  int status = 200;
  std::string content_type = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

class HttpConnection {
 public:
  explicit HttpConnection(int fd) : fd_(fd) {}
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  enum class ReadResult { Request, Closed, Malformed, TooLarge };
  ReadResult read_request(HttpRequest& request);
  // False when the client is gone.
  bool write_response(const HttpResponse& response, bool keep_alive);
  // True when the peer has closed its side (or the socket failed); never blocks.
  bool peer_gone();

 private:
  bool fill();
  int fd_;
  std::string buffer_;
};

}  // namespace qm::testhost
