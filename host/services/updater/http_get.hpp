// Plain HTTP(S) GET requests of the update service (libcurl, opened on the first request),
// following redirects.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

// A request that did not complete (no connection, TLS failure, broken transfer...);
// what() is the transport's own text.
struct HttpFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bounds of one request: no answer may hold a thread for long or grow without end.
struct HttpLimits {
  uint64_t max_bytes = 0;       // a larger body (announced or received) is refused; 0: none
  long connect_seconds = 15;    // to open the connection
  long low_speed_bytes = 1;     // slower than this many bytes per second...
  long low_speed_seconds = 30;  // ...for this long, and the request is given up
};

struct HttpRequest {
  std::string url;
  std::string accept;
  std::string user_agent;
  HttpLimits limits;
};

struct HttpStream {
  // Called once when a success response's body starts (or is found empty), with its
  // Content-Length when the response gave one.
  std::function<void(std::optional<uint64_t> content_length)> on_start;
  // Called for every piece of the body as it arrives.
  std::function<void(std::string_view piece)> on_piece;
};

// Runs the request; a success (2xx) body is streamed, any other status only reported.
// Redirects are followed to https addresses only. Returns the final status. Throws HttpFailure.
long http_get_stream(const HttpRequest& request, const HttpStream& stream);

struct HttpResponse {
  long status = 0;
  std::string body;  // only for a success status
};
HttpResponse http_get(const HttpRequest& request);

}  // namespace qm
