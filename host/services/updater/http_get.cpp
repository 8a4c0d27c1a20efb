#include "services/updater/http_get.hpp"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <mutex>

namespace qm {
namespace {

struct Transfer {
  CURL* curl = nullptr;
  const HttpStream* stream = nullptr;
  uint64_t max_bytes = 0;
  uint64_t received = 0;
  bool too_large = false;
  bool started = false;
  bool refused = false;      // a non-success response, whose body is not wanted
  std::exception_ptr error;  // thrown by a callback; carried across the C library

  void start() {
    started = true;
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (stream->on_start)
      stream->on_start(length >= 0 ? std::optional<uint64_t>(static_cast<uint64_t>(length)) : std::nullopt);
  }
};

bool success(long status) { return status >= 200 && status < 300; }

size_t on_body(char* data, size_t size, size_t count, void* user) try {
  auto* t = static_cast<Transfer*>(user);
  if (!t->started) {
    long status = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    if (!success(status)) {
      t->refused = true;
      return 0;  // stop: the body of a failed response is of no use
    }
    t->start();
  }
  t->received += size * count;
  if (t->max_bytes && t->received > t->max_bytes) {
    t->too_large = true;
    return 0;
  }
  if (t->stream->on_piece) t->stream->on_piece(std::string_view(data, size * count));
  return size * count;
} catch (...) {
  static_cast<Transfer*>(user)->error = std::current_exception();
  return 0;
}

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

long http_get_stream(const HttpRequest& request, const HttpStream& stream) {
  global_init();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw HttpFailure("the HTTP client could not be started");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, ("Accept: " + request.accept).c_str()), &curl_slist_free_all);

  Transfer transfer;
  transfer.curl = curl.get();
  transfer.stream = &stream;
  transfer.max_bytes = request.limits.max_bytes;
  char error[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_USERAGENT, request.user_agent.c_str());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.limits.connect_seconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, request.limits.low_speed_bytes);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, request.limits.low_speed_seconds);
  if (request.limits.max_bytes)
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.max_bytes));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

  CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (transfer.error) std::rethrow_exception(transfer.error);
  if (transfer.too_large || rc == CURLE_FILESIZE_EXCEEDED)
    throw HttpFailure("the response is larger than " + std::to_string(request.limits.max_bytes) + " bytes");
  if (transfer.refused) return status;
  if (rc != CURLE_OK) throw HttpFailure(error[0] ? error : curl_easy_strerror(rc));
  if (success(status) && !transfer.started) transfer.start();  // an empty body
  return status;
}

HttpResponse http_get(const HttpRequest& request) {
  HttpResponse response;
  HttpStream stream;
  stream.on_piece = [&](std::string_view piece) { response.body.append(piece); };
  response.status = http_get_stream(request, stream);
  return response;
}

}  // namespace qm
