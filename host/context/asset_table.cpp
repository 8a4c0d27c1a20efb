/*
 * Turns a request URI into a complete response from a compressed in-memory table. serve_asset gets
 * an existing key from asset_key_for, inflates that entry with AssetTable::get, derives the
 * content type from the key and the inflated bytes, and builds the headers from that type, so the
 * steps depend on this order. A path that matches nothing falls back to the index page; a table
 * without one, or a stream that fails to decompress, gives the status 500 reply. Nothing is
 * cached, so a repeated request decompresses again.
 */
#include "context/asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>

#include "context/page_policy.hpp"

namespace qm {

// Binary search: the entries must be sorted by key, or existing keys would look absent.
// lower_bound gives the first key not less than the wanted one, hence the equality test after it.
const AssetEntry* AssetTable::find(std::string_view key) const {
  auto end = entries_ + count_;
  auto it = std::lower_bound(entries_, end, key, [](const AssetEntry& e, std::string_view k) { return e.key < k; });
  return (it != end && it->key == key) ? it : nullptr;
}

const AssetBlob* AssetTable::blob(std::string_view key) const {
  const AssetEntry* e = find(key);
  return e ? &values_[e->value] : nullptr;
}

std::vector<std::string_view> AssetTable::keys() const {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < count_; ++i) out.push_back(entries_[i].key);
  return out;
}

std::optional<std::string> AssetTable::get(std::string_view key) const {
  const AssetBlob* b = blob(key);
  if (!b) return std::nullopt;
  // raw_size is all the room the decoder gets: a stream that inflates to more fails and gives
  // nothing, while a shorter result is trimmed by the resize below.
  std::string out(b->raw_size, '\0');
  size_t out_size = out.size();
  if (BrotliDecoderDecompress(b->size, b->data, &out_size, reinterpret_cast<uint8_t*>(out.data())) !=
      BROTLI_DECODER_RESULT_SUCCESS) {
    return std::nullopt;
  }
  out.resize(out_size);
  return out;
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t utf8_sequence(const std::string& s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t n;
  uint32_t cp;
  if ((c & 0xE0) == 0xC0)
    n = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    n = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    n = 4, cp = c & 0x07;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length: the smallest code point that needs n bytes. C0 80 decodes to 0, below 0x80,
  // so this overlong form is refused, as are surrogates; E2 82 AC gives 0x20AC and passes with n =
  // 3.
  static const uint32_t min_for[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < min_for[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string sniff(std::string_view b) {
  auto starts = [&](std::string_view magic) { return b.substr(0, magic.size()) == magic; };
  if (starts("wOF2")) return "font/woff2";
  if (starts("wOFF")) return "font/woff";
  if (starts("OTTO")) return "font/otf";
  // The length is given because the signature holds zero bytes, at which a plain literal would
  // end.
  if (starts(std::string_view("\x00\x01\x00\x00\x00", 5))) return "font/ttf";
  if (starts("\x89PNG\r\n\x1a\n")) return "image/png";
  if (starts("\xFF\xD8\xFF")) return "image/jpeg";
  if (starts("GIF87a") || starts("GIF89a")) return "image/gif";
  if (b.size() >= 12 && starts("RIFF") && b.substr(8, 4) == "WEBP") return "image/webp";
  if (starts(std::string_view("\x00\x00\x01\x00", 4))) return "image/vnd.microsoft.icon";
  if (starts("%PDF-")) return "application/pdf";
  if (starts("PK\x03\x04")) return "application/zip";
  // The literal is split because \x00a would be read as a single hex escape.
  if (starts(std::string_view("\x00"
                              "asm",
                              4)))
    return "application/wasm";
  return {};
}

}  // namespace

std::string percent_decode_lossy(std::string_view text) {
  std::string raw;
  raw.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A percent sign without two hex digits after it is kept as it stands. The result is not
    // decoded again: %2541 becomes %41.
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      raw.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      raw.push_back(text[i]);
    }
  }
  // Validity is checked only once the escapes are decoded, since one character can span several:
  // %C3%A9 becomes two bytes that form one sequence. A bad byte is replaced alone and scanning
  // resumes at the next one.
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    size_t n = utf8_sequence(raw, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(raw, i, n);
      i += n;
    }
  }
  return out;
}

std::string asset_content_type(std::string_view path, std::string_view bytes) {
  // An .svg path goes by its extension alone. For other files a known signature beats the
  // extension, so PNG bytes under an .ico name are image/png.
  if (!ends_with(path, ".svg")) {
    std::string sniffed = sniff(bytes);
    if (!sniffed.empty() && sniffed != "text/plain") return sniffed;
  }
  auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string_view ext = path.substr(dot + 1);
  if (ext == "css" || ext == "less" || ext == "sass" || ext == "styl") return "text/css";
  if (ext == "csv") return "text/csv";
  if (ext == "html") return "text/html";
  if (ext == "ico") return "image/vnd.microsoft.icon";
  if (ext == "js" || ext == "mjs") return "text/javascript";
  if (ext == "json") return "application/json";
  if (ext == "jsonld") return "application/ld+json";
  if (ext == "mp4") return "video/mp4";
  if (ext == "bin") return "application/octet-stream";
  if (ext == "rtf") return "application/rtf";
  if (ext == "svg") return "image/svg+xml";
  if (ext == "txt") return "text/plain";
  // An unlisted extension counts as a page and so also receives the content-security policy; a
  // path with no dot has already returned as application/octet-stream.
  return "text/html";
}

std::string asset_key_for(const AssetTable& table, std::string_view uri) {
  // The path only: drop the scheme and authority if present, then query and fragment.
  std::string_view path = uri;
  if (auto scheme = path.find("://"); scheme != std::string_view::npos) {
    path = path.substr(scheme + 3);
    auto slash = path.find('/');
    path = slash == std::string_view::npos ? std::string_view("/") : path.substr(slash);
  }
  // Cut before decoding, so that an escaped %3F or %23 stays part of the path.
  if (auto q = path.find_first_of("?#"); q != std::string_view::npos) path = path.substr(0, q);
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string decoded = percent_decode_lossy(path);
  std::string rel =
      decoded.empty() ? std::string("index.html") : (decoded.front() == '/' ? decoded.substr(1) : decoded);
  // The first match wins. /notes/?a=1 is reduced to notes, which tries /notes, /notes.html,
  // /notes/index.html and finally /index.html.
  for (const std::string& candidate : {rel, rel + ".html", rel + "/index.html", std::string("index.html")}) {
    std::string key = "/" + candidate;
    if (table.contains(key)) return key;
  }
  return {};
}

AssetResponse serve_asset(const AssetTable& table, std::string_view uri) {
  AssetResponse response;
  std::string key = asset_key_for(table, uri);
  std::optional<std::string> body = key.empty() ? std::nullopt : table.get(key);
  if (!body) {
    response.status = 500;
    response.content_type = "text/plain";
    response.body = "asset not found: " + std::string(uri);
    return response;
  }
  response.key = key;
  response.content_type = asset_content_type(key, *body);
  response.body = std::move(*body);
  response.headers = asset_security_headers(table, response.content_type);
  return response;
}

}  // namespace qm
