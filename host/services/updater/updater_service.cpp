/*
 * Answers the page's two update commands. The check asks the configured endpoints in turn for a
 * release manifest, compares its version with the running one and registers a newer release in the
 * resource table. The page gets a number for it and passes that number back to install, while the
 * address and signature used are the ones the host stored. Installing streams the file to disk
 * with progress messages, verifies its signature and only then launches it. The record of issued
 * numbers is shared between command threads and guarded by the mutex.
 */
#include "services/updater/updater_service.hpp"

#include <chrono>
#include <optional>

#include "framework/json_limits.hpp"
#include "framework/resources.hpp"
#include "platform/process.hpp"
#include "services/updater/http_get.hpp"
#include "services/updater/installer.hpp"
#include "services/updater/minisign.hpp"
#include "services/updater/semver.hpp"

namespace qm {

// What check found and download_and_install needs. It is registered in the resource table; issued_
// refers to it only weakly and so does not keep it alive.
struct UpdaterService::PendingUpdate {
  std::string version;
  std::string url;
  std::string signature;
};

namespace {

// The search goes on behind the inserted text, so a value that itself contains the placeholder
// cannot cause an endless loop. The text searched for must not be empty.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Each placeholder is recognised in plain braces and in percent-encoded ones, with the hex letters
// all upper or all lower case. With version 1.2.0, both "{{current_version}}" and
// "%7B%7Bcurrent_version%7D%7D" become "1.2.0".
std::string fill_placeholders(std::string url, const std::string& version) {
  const std::pair<const char*, std::string> values[] = {
      {"current_version", version}, {"target", UpdaterService::kTarget}, {"arch", UpdaterService::kArch}};
  for (const auto& [name, value] : values) {
    replace_all(url, std::string("{{") + name + "}}", value);
    replace_all(url, std::string("%7B%7B") + name + "%7D%7D", value);
    replace_all(url, std::string("%7b%7b") + name + "%7d%7d", value);
  }
  return url;
}

// The manifest's own fields; throws a text when the body is no valid manifest.
struct Manifest {
  json raw;
  SemVer version;
};

Manifest read_manifest(const std::string& body) {
  if (json_nested_deeper_than(body)) throw std::runtime_error("the release JSON is " + too_deep_text());
  // With exceptions turned off, a syntax error gives a discarded value, which the next line turns
  // into the error.
  Manifest m{json::parse(body, nullptr, false), {}};
  if (m.raw.is_discarded() || !m.raw.is_object()) throw std::runtime_error("the release JSON is not a JSON object");
  auto version = m.raw.find("version");
  // Stays empty when the field is missing, is no string or does not parse, so one error covers all
  // three cases.
  std::optional<SemVer> parsed;
  if (version != m.raw.end() && version->is_string()) parsed = SemVer::parse(version->get<std::string>());
  if (!parsed) throw std::runtime_error("the `version` field of the release JSON is not a semantic version");
  m.version = *parsed;
  // Both fields are optional: missing or null is accepted, another type is not.
  for (const char* key : {"notes", "pub_date"})
    if (m.raw.contains(key) && !m.raw[key].is_null() && !m.raw[key].is_string())
      throw std::runtime_error(std::string("the `") + key + "` field of the release JSON is not a text");
  if (!m.raw.contains("platforms") || !m.raw["platforms"].is_object())
    throw std::runtime_error("the `platforms` field of the release JSON is not an object");
  return m;
}

json field_or_null(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? json(nullptr) : *it;
}

// Progress messages at most once per interval, each with the bytes received since the last one:
// a download in thousands of pieces does not flood the page.
class ProgressPacer {
 public:
  ProgressPacer(ChannelHandle& channel, std::chrono::milliseconds interval) : channel_(channel), interval_(interval) {}
  // The first piece is sent at once; later ones are added up until the interval has passed. With
  // 100 ms and pieces of 10 bytes at 0, 40, 80 and 120 ms, 10 is sent at 0 and 30 at 120. No timer
  // sends the remainder, so the owner must call flush at the end.
  void add(uint64_t bytes) {
    pending_ += bytes;
    const auto now = std::chrono::steady_clock::now();
    if (sent_ && now - last_ < interval_) return;
    flush();
    last_ = now;
    sent_ = true;
  }
  void flush() {
    if (pending_ == 0) return;
    channel_.send({{"event", "Progress"}, {"data", {{"chunkLength", pending_}}}});
    pending_ = 0;
  }

 private:
  ChannelHandle& channel_;
  std::chrono::milliseconds interval_;
  uint64_t pending_ = 0;
  bool sent_ = false;
  std::chrono::steady_clock::time_point last_;
};

// Closes the channel whatever way the download ends.
struct ChannelGuard {
  ChannelHandle& channel;
  ~ChannelGuard() { channel.close(); }
};

}  // namespace

UpdaterService::UpdaterService(const Environment& env, UpdaterConfig config)
    : launch(&update::start_detached_and_exit), env_(env), config_(std::move(config)) {}

std::vector<CommandSpec> UpdaterService::commands() {
  return {
      // Both wait on the network: on threads of their own, never in the way of SQL commands.
      {"check", true, [this](Invocation& inv) { return check(inv); }, true},
      {"download_and_install", true, [this](Invocation& inv) { return download_and_install(inv); }, true},
  };
}

std::string UpdaterService::current_version() const { return env_.context->config.version; }

Payload UpdaterService::check(Invocation&) {
  if (config_.endpoints.empty()) throw CommandError("Updater does not have any endpoints set.");
  const std::string current = current_version();
  std::optional<Manifest> manifest;
  std::optional<std::string> last_failure;
  for (const auto& endpoint : config_.endpoints) {
    try {
      HttpResponse r = http_get({fill_placeholders(endpoint, current), "application/json",
                                 "quillmere-updater/" + current, limits.transfer_with(limits.feed_bytes)});
      // An endpoint that answers 204 says there is no update, and this ends the search without
      // asking the remaining ones.
      if (r.status == 204) return Payload::null();
      // Another status moves on to the next endpoint without recording a failure; if no endpoint
      // throws, the general text below is reported.
      if (r.status < 200 || r.status >= 300) continue;
      manifest = read_manifest(r.body);
      break;
    } catch (const std::exception& e) {
      // A transport failure or a bad manifest does not end the search. Each one overwrites the one
      // before, so the page sees the last.
      last_failure = e.what();
    }
  }
  if (!manifest) throw CommandError(last_failure.value_or("Could not fetch a valid release JSON from the remote"));

  auto running = SemVer::parse(current);
  // With 1.4.0 running, a manifest for 1.4.0 or 1.4.1-beta.1 differs: the first gives null, the
  // second counts as newer. If the running version does not parse, the comparison is skipped and
  // the release is offered.
  if (running && !(manifest->version > *running)) return Payload::null();

  // Looked at only after the version test, so a manifest without this platform is no error while
  // there is nothing newer.
  const json& platforms = manifest->raw["platforms"];
  auto entry = platforms.find(kPlatformKey);
  if (entry == platforms.end() || !entry->is_object())
    throw CommandError(std::string("the platform `") + kPlatformKey +
                       "` was not found on the response `platforms` object");
  auto url = entry->find("url");
  if (url == entry->end() || !url->is_string())
    throw CommandError("the `url` field was not set on the updater response");
  auto signature = entry->find("signature");
  if (signature == entry->end() || !signature->is_string())
    throw CommandError("the `signature` field was not set on the updater response");

  auto update = std::make_shared<PendingUpdate>(PendingUpdate{manifest->raw["version"].get<std::string>(),
                                                              url->get<std::string>(), signature->get<std::string>()});
  uint32_t rid = env_.resources->add(update);
  {
    // Both commands run on threads of their own, so issued_ is touched only under the lock.
    std::lock_guard lock(mutex_);
    issued_[rid] = update;
  }
  return Payload::of({{"rid", rid},
                      {"currentVersion", current},
                      {"version", update->version},
                      {"date", field_or_null(manifest->raw, "pub_date")},
                      {"body", field_or_null(manifest->raw, "notes")},
                      {"rawJson", manifest->raw}});
}

// Gives nullptr for a number that was not issued here, whose update is gone, or that now stands
// for another object in the table. In the last two cases the stale entry is dropped as well.
std::shared_ptr<UpdaterService::PendingUpdate> UpdaterService::pending(uint32_t rid) {
  std::lock_guard lock(mutex_);
  auto it = issued_.find(rid);
  if (it == issued_.end()) return nullptr;
  auto update = it->second.lock();
  // The table may hold other kinds of objects: only a rid this service issued, still open, counts.
  if (!update || env_.resources->get<void>(rid) != update) {
    issued_.erase(it);
    return nullptr;
  }
  return update;
}

Payload UpdaterService::download_and_install(Invocation& inv) {
  auto channel_id = ChannelHandle::parse(inv.arg("onEvent"));
  if (!channel_id) inv.invalid_arg("onEvent", "expected a channel");
  const json& rid_arg = inv.arg("rid");
  // Negative and fractional numbers fail the first test. The range is checked on 64 bits before
  // narrowing, since 4294967297 would otherwise turn into 1.
  if (!rid_arg.is_number_unsigned() || rid_arg.get<uint64_t>() > UINT32_MAX)
    inv.invalid_arg("rid", "invalid type: expected u32");
  const uint32_t rid = rid_arg.get<uint32_t>();
  auto update = pending(rid);
  if (!update) throw CommandError("resource id " + std::to_string(rid) + " is invalid");

  // Checked before anything is downloaded, so a broken key is reported at once.
  const minisign::PublicKey key = minisign::parse_public_key(config_.pubkey);

  ChannelHandle channel(inv.page, *channel_id);
  // Declared before the installer, so on the way out the file is cleaned up first and the channel
  // closed after it.
  ChannelGuard guard{channel};
  // Written to disk as it arrives: however large the installer, the host holds only one piece.
  update::InstallerFile installer(update::installer_file_name(update->url));
  ProgressPacer progress(channel, limits.progress_interval);
  HttpStream stream;
  stream.on_start = [&](std::optional<uint64_t> length) {
    channel.send({{"event", "Started"}, {"data", {{"contentLength", length ? json(*length) : json(nullptr)}}}});
  };
  // A failed append throws inside the transfer. http_get_stream rethrows it unchanged, and as a
  // CommandError it passes by the HttpFailure handler below.
  stream.on_piece = [&](std::string_view piece) {
    installer.append(piece);
    progress.add(piece.size());
  };
  long status;
  try {
    status = http_get_stream({update->url, "application/octet-stream", "quillmere-updater/" + current_version(),
                              limits.transfer_with(limits.installer_bytes)},
                             stream);
  } catch (const HttpFailure& e) {
    throw CommandError(e.what());
  }
  // No piece was streamed for such a status; the exception lets the destructor remove the empty
  // file.
  if (status < 200 || status >= 300)
    throw CommandError("Download request failed with status: " + std::to_string(status));
  // Sends what the pacer still holds, so that the chunk lengths add up to the whole download
  // before "Finished" is reported.
  progress.flush();
  channel.send({{"event", "Finished"}});
  // The file must be closed before the launch, as Linux refuses to execute a file that is open for
  // writing.
  installer.finish();

  // Throws when a signature does not hold, and the file is then deleted because keep has not been
  // called. "Finished" was sent before this point, so it reports the end of the download and not a
  // valid update.
  minisign::verify_file(key, update->signature, installer.path());

  // The host's own arguments follow "/ARGS", so that entry must stay the last of the fixed ones.
  std::vector<std::string> args{"/P", "/R", "/UPDATE", "/ARGS"};
  for (auto& a : own_arguments()) args.push_back(std::move(a));
  const std::filesystem::path verified = installer.keep();
  // Has to come before launch, which by default ends the process without running destructors.
  env_.desktop->release_windows();
  // The default function does not return; the line below is reached only when launch holds another
  // one that does.
  launch(verified, args);
  return Payload::null();
}

}  // namespace qm
