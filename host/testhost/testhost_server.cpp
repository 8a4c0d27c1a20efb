/*
 * Serves the page, its bridge script, commands and channel events over loopback HTTP. Construction
 * binds the port; start then takes what requests need from the app before an accept thread gives
 * each connection a thread of its own. Those threads answer asset requests directly, but post
 * commands to the platform's job queue and wait, so that dispatch runs on the main thread.
 * Messages for the page collect in channel_events_ and leave through a separate long-poll request.
 */
#include "testhost/testhost_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "context/asset_table.hpp"
#include "context/page_theme.hpp"

namespace qm::testhost {

namespace {

// How long an event poll is held before it is answered with an empty array.
constexpr auto kPollLimit = std::chrono::seconds(25);

// Adds the bridge script as the first element of the page's head.
std::string with_init_script(std::string html) {
  static const std::string tag = std::string("<script src=\"") + TestHostServer::kInitScriptPath + "\"></script>";
  size_t at = 0;
  while ((at = html.find("<head", at)) != std::string::npos) {
    // The character after "<head" must end the tag name, so "<header>" is skipped and "<head
    // lang=...>" is accepted.
    char next = at + 5 < html.size() ? html[at + 5] : '\0';
    if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r') break;
    at += 5;
  }
  // A page without a complete head tag is served unchanged.
  if (at == std::string::npos) return html;
  size_t close = html.find('>', at);
  if (close == std::string::npos) return html;
  html.insert(close + 1, tag);
  return html;
}

// The answer to a request with a wrong bridge key: empty, without a result.
HttpResponse refusal() {
  HttpResponse r;
  r.status = 403;
  return r;
}

HttpResponse plain(int status, std::string text) {
  HttpResponse r;
  r.status = status;
  r.body = std::move(text);
  return r;
}

// Where a dispatched command's reply meets the connection thread waiting for it.
struct ReplySlot {
  std::mutex mutex;
  std::condition_variable ready;
  // A waiting thread is released by either a reply or a refusal; both are written under the mutex
  // before the notification, so a wake-up cannot be missed.
  std::optional<Reply> reply;
  bool refused = false;

  void answer(Reply r) {
    {
      std::lock_guard lock(mutex);
      reply = std::move(r);
    }
    ready.notify_all();
  }
  void refuse() {
    {
      std::lock_guard lock(mutex);
      refused = true;
    }
    ready.notify_all();
  }
};

}  // namespace

// Binds and listens at once, so a port in use is reported by an exception before the app runs.
// Connections made before start() wait in the listen backlog.
TestHostServer::TestHostServer(HeadlessPlatform& platform, int port) : platform_(platform) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  int one = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 || ::listen(listener_, 64) < 0) {
    // Copied before close(), which may change errno.
    std::string error = std::strerror(errno);
    ::close(listener_);
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error);
  }
  // With port 0 the system picks a free port; reading the address back gives the real number.
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
}

TestHostServer::~TestHostServer() {
  if (listener_ >= 0) ::close(listener_);
}

// Call once the app is ready. The fields are set before the accept thread starts, so connection
// threads can read them without a lock. Those threads are detached and keep using this object,
// which must outlive them.
void TestHostServer::start(App& app) {
  app_ = &app;
  assets_ = app.context().assets;
  bridge_key_ = app.dispatcher().bridge_key();
  init_script_ = app.page_start_scripts("main", json{{"endpoint", kCommandPath}, {"events", kEventsPath}});
  std::thread([this] { accept_loop(); }).detach();
}

void TestHostServer::accept_loop() {
  for (;;) {
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EMFILE || errno == ENFILE) continue;
      return;
    }
    // One thread per connection lets an event poll be held open while other connections carry
    // commands.
    std::thread([this, fd] { serve(fd); }).detach();
  }
}

// Answers requests on one connection in turn until the client closes, a request cannot be read, a
// write fails or keep-alive ends. Returning destroys the connection object and so closes the
// socket.
void TestHostServer::serve(int fd) {
  HttpConnection connection(fd);
  for (;;) {
    HttpRequest request;
    switch (connection.read_request(request)) {
      case HttpConnection::ReadResult::Closed: return;
      case HttpConnection::ReadResult::Malformed: connection.write_response(plain(400, "bad request"), false); return;
      case HttpConnection::ReadResult::TooLarge:
        connection.write_response(plain(413, "request too large"), false);
        return;
      case HttpConnection::ReadResult::Request: break;
    }
    if (!answer(connection, request) || !request.keep_alive) return;
  }
}

// Returns whether the connection can still be used, which is false after a failed write or an
// abandoned poll.
bool TestHostServer::answer(HttpConnection& connection, const HttpRequest& request) {
  // A prefix match, because the rest of the path carries the key that command() decodes; the
  // events path must match exactly.
  if (request.path.rfind(kCommandPath, 0) == 0) {
    if (request.method != "POST") return connection.write_response(plain(405, "POST only"), request.keep_alive);
    return command(connection, request);
  }
  if (request.path == kEventsPath) {
    if (request.method != "POST") return connection.write_response(plain(405, "POST only"), request.keep_alive);
    return events(connection, request);
  }
  if (request.method != "GET" && request.method != "HEAD")
    return connection.write_response(plain(405, "GET only"), request.keep_alive);
  HttpResponse response;
  if (request.path == kInitScriptPath) {
    response.content_type = "text/javascript";
    response.body = init_script_;
  } else {
    response = asset(request);
  }
  if (request.method == "HEAD") response.body.clear();
  return connection.write_response(response, request.keep_alive);
}

HttpResponse TestHostServer::asset(const HttpRequest& request) const {
  // Gets the full target with its query, and the pages database in the app data folder.
  AssetResponse served =
      serve_themed_asset(*assets_, request.target, app_->environment().folders.app_data / kPagesDatabase);
  HttpResponse response;
  response.status = served.status;
  response.content_type = served.content_type;
  response.headers = std::move(served.headers);
  response.headers.emplace_back("Access-Control-Allow-Origin", origin());
  // Decided by the key of the asset served, not by the requested path, so a path that resolves to
  // an .html asset also gets the bridge script.
  bool page = served.key.size() > 5 && served.key.compare(served.key.size() - 5, 5, ".html") == 0;
  response.body = page ? with_init_script(std::move(served.body)) : std::move(served.body);
  return response;
}

// Builds the call from path, headers and body, has the main thread dispatch it and blocks this
// connection until it is answered or refused.
bool TestHostServer::command(HttpConnection& connection, const HttpRequest& request) {
  CommandRequest call;
  call.key = percent_decode_lossy(request.path.substr(std::strlen(kCommandPath)));
  call.window = "main";
  call.local = true;
  for (const auto& [name, value] : request.headers) add_request_header(call, name, value);
  call.body = request.body;
  // Gives the command its way to send channel messages, which the page then collects through
  // events().
  call.page = channel_events_;

  // Shared by this thread, the queued job and the reply callback, so the slot lives until the last
  // of them is done.
  auto slot = std::make_shared<ReplySlot>();
  platform_.post([app = app_, call = std::move(call), slot]() mutable {
    bool accepted =
        app->dispatcher().dispatch(std::move(call), [slot](Reply reply) { slot->answer(std::move(reply)); });
    if (!accepted) slot->refuse();
  });
  std::unique_lock lock(slot->mutex);
  // The predicate covers an answer that arrives before the wait begins, as when a command replies
  // during dispatch.
  slot->ready.wait(lock, [&] { return slot->reply.has_value() || slot->refused; });
  if (slot->refused) {
    // Nothing ran and the page is told nothing (no result header), but the request is finished.
    lock.unlock();
    return connection.write_response(refusal(), request.keep_alive);
  }
  HttpResponse response;
  response.content_type = slot->reply->body.content_type();
  response.body = slot->reply->body.serialized();
  // A failed command still has HTTP status 200; this header tells the page which kind of body it
  // got.
  response.headers.emplace_back("Quillmere-Result", slot->reply->ok ? "ok" : "error");
  // The response holds its own data by now, so the slot need not stay locked during a slow write.
  lock.unlock();
  return connection.write_response(response, request.keep_alive);
}

// Holds the request until channel messages arrive or kPollLimit passes. The key is checked here
// because polls do not go through the dispatcher.
bool TestHostServer::events(HttpConnection& connection, const HttpRequest& request) {
  if (!same_key(request.header("quillmere-key"), bridge_key_)) {
    wrong_key_.note();
    return connection.write_response(refusal(), request.keep_alive);
  }
  auto entries = channel_events_->take(kPollLimit, [&] { return connection.peer_gone(); });
  // No value means the client left while waiting; the entries are still queued and there is nobody
  // to answer.
  if (!entries) return false;
  HttpResponse response;
  response.content_type = "application/json";
  response.body = json_text(*entries);
  if (!connection.write_response(response, request.keep_alive)) {
    // The batch was already taken from the queue, so without this a failed write would lose it. A
    // write that succeeds is not proof that the page read it.
    channel_events_->put_back(*entries);
    return false;
  }
  return true;
}

}  // namespace qm::testhost
