/*
 * Runs GET requests through libcurl, which is loaded with dlopen on the first request instead of
 * being linked. Each request gets its own curl handle and a Transfer that the body callback
 * receives; the callback checks the status, announces the start, counts bytes and hands the pieces
 * on. Exceptions thrown by the caller's functions are parked in the Transfer while control is
 * inside the C library and rethrown after it has returned. The buffered call takes the same path,
 * with a piece handler that appends to a string.
 */
#include "services/updater/http_get.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <exception>
#include <memory>
#include <mutex>

namespace qm {
namespace {

// The HTTP client is opened on the first request, not at start: it brings TLS and several
// protocol libraries that a session without an update check never uses.
struct Curl {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  CURLcode (*easy_perform)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// F is deduced from the field passed in, and the cast checks nothing: a field of Curl must have
// exactly the signature of the curl function whose name is looked up for it.
template <typename F>
void bind(void* library, const char* name, F& function) {
  void* symbol = dlsym(library, name);
  if (!symbol) throw HttpFailure(std::string("the HTTP client has no ") + name);
  function = reinterpret_cast<F>(symbol);
}

// A failed load is kept as text and not thrown out of call_once, because an exception leaving
// call_once would leave the flag unset and make the next request load again. As it is, the first
// outcome holds for the whole process, and later calls throw the same text.
const Curl& curl_library() {
  static std::once_flag once;
  static Curl api{};
  static std::string failure;
  std::call_once(once, [] {
    try {
      void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
      if (!library) throw HttpFailure(std::string("the HTTP client could not be loaded: ") + dlerror());
      // Filled apart from api, which is assigned only once all the functions are bound and
      // global_init has succeeded.
      Curl found{};
      bind(library, "curl_global_init", found.global_init);
      bind(library, "curl_easy_init", found.easy_init);
      bind(library, "curl_easy_cleanup", found.easy_cleanup);
      bind(library, "curl_easy_setopt", found.easy_setopt);
      bind(library, "curl_easy_getinfo", found.easy_getinfo);
      bind(library, "curl_easy_perform", found.easy_perform);
      bind(library, "curl_easy_strerror", found.easy_strerror);
      bind(library, "curl_slist_append", found.slist_append);
      bind(library, "curl_slist_free_all", found.slist_free_all);
      if (found.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw HttpFailure("the HTTP client could not be started");
      api = found;  // the library stays open for the rest of the process
    } catch (const HttpFailure& e) {
      failure = e.what();
    }
  });
  if (!failure.empty()) throw HttpFailure(failure);
  return api;
}

// The state of one request, shared by http_get_stream and on_body. It can live on the stack of
// http_get_stream because easy_perform returns only when the transfer is over.
struct Transfer {
  const Curl* api = nullptr;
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
    // Stays negative when the response gave no length, which on_start sees as nullopt; an
    // announced length of 0 is passed on as 0.
    curl_off_t length = -1;
    api->easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (stream->on_start)
      stream->on_start(length >= 0 ? std::optional<uint64_t>(static_cast<uint64_t>(length)) : std::nullopt);
  }
};

bool success(long status) { return status >= 200 && status < 300; }

// Returning less than the size given makes curl abort the transfer, and the flag or error set
// beforehand tells http_get_stream why. The try around the whole body keeps C++ exceptions from
// unwinding through curl's C frames.
size_t on_body(char* data, size_t size, size_t count, void* user) try {
  auto* t = static_cast<Transfer*>(user);
  if (!t->started) {
    long status = 0;
    t->api->easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    if (!success(status)) {
      t->refused = true;
      return 0;  // stop: the body of a failed response is of no use
    }
    t->start();
  }
  // Counts what really arrives, so a body without an announced length is bounded too. With a limit
  // of 100 and pieces of 60 and 50 bytes, the first is delivered and the second stops the transfer
  // at 110 without being delivered.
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

}  // namespace

long http_get_stream(const HttpRequest& request, const HttpStream& stream) {
  const Curl& api = curl_library();
  std::unique_ptr<CURL, void (*)(CURL*)> curl(api.easy_init(), api.easy_cleanup);
  if (!curl) throw HttpFailure("the HTTP client could not be started");
  // Curl keeps only the pointer to this list, so it must live until easy_perform has returned.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(
      api.slist_append(nullptr, ("Accept: " + request.accept).c_str()), api.slist_free_all);

  Transfer transfer;
  transfer.api = &api;
  transfer.curl = curl.get();
  transfer.stream = &stream;
  transfer.max_bytes = request.limits.max_bytes;
  char error[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  api.easy_setopt(c, CURLOPT_URL, request.url.c_str());
  api.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  api.easy_setopt(c, CURLOPT_USERAGENT, request.user_agent.c_str());
  api.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  api.easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  api.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.limits.connect_seconds);
  api.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, request.limits.low_speed_bytes);
  api.easy_setopt(c, CURLOPT_LOW_SPEED_TIME, request.limits.low_speed_seconds);
  // Lets curl give up on the announced length, before any body arrives; on_body applies the same
  // limit to the bytes received.
  if (request.limits.max_bytes)
    api.easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.max_bytes));
  // Curl must not use signals for its time-outs when requests run on several threads.
  api.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  api.easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  api.easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

  CURLcode rc = api.easy_perform(c);
  long status = 0;
  api.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // The reasons recorded by on_body come before rc, since an abort from the callback reaches rc
  // only as a general write error. A refused body is no failure here: its status is returned to
  // the caller.
  if (transfer.error) std::rethrow_exception(transfer.error);
  if (transfer.too_large || rc == CURLE_FILESIZE_EXCEEDED)
    throw HttpFailure("the response is larger than " + std::to_string(request.limits.max_bytes) + " bytes");
  if (transfer.refused) return status;
  if (rc != CURLE_OK) throw HttpFailure(error[0] ? error : api.easy_strerror(rc));
  // Curl does not call on_body when there is no body, so the start is announced here.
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
