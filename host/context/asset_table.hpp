// The built-in pages: a read-only table from request path to Brotli-compressed bytes,
// generated at build time from the exported pages folder (host/tools/assetgen.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

struct AssetBlob {
  const unsigned char* data;  // Brotli stream
  size_t size;
  size_t raw_size;  // size once decompressed
};

struct AssetEntry {
  std::string_view key;  // "/index.html"; entries are sorted by key
  uint32_t value;        // index into the blob array
};

class AssetTable {
 public:
  AssetTable(const AssetEntry* entries, size_t count, const AssetBlob* values, size_t value_count,
             const std::string_view* script_hashes, size_t hash_count)
      : entries_(entries),
        count_(count),
        values_(values),
        value_count_(value_count),
        hashes_(script_hashes),
        hash_count_(hash_count) {}

  // Decompressed bytes of the entry, or nothing.
  std::optional<std::string> get(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  size_t size() const { return count_; }
  size_t distinct_values() const { return value_count_; }
  std::vector<std::string_view> keys() const;
  // The blob an entry points to (for checking that identical files share one value).
  const AssetBlob* blob(std::string_view key) const;
  // "'sha256-<base64>'" for every script file, in key order.
  std::vector<std::string_view> script_hashes() const { return {hashes_, hashes_ + hash_count_}; }

 private:
  const AssetEntry* find(std::string_view key) const;
  const AssetEntry* entries_;
  size_t count_;
  const AssetBlob* values_;
  size_t value_count_;
  const std::string_view* hashes_;
  size_t hash_count_;
};

// The table compiled into this executable (generated source).
const AssetTable& embedded_assets();

struct AssetResponse {
  int status = 200;
  std::string content_type;
  std::string body;
  std::string key;                                           // the entry that was served
  std::vector<std::pair<std::string, std::string>> headers;  // besides the content type
};

// Maps a request URI of the pages' private origin to an entry and builds the response.
AssetResponse serve_asset(const AssetTable& table, std::string_view uri);
// The entry a request path maps to (path only; query and fragment already removed or not).
std::string asset_key_for(const AssetTable& table, std::string_view uri);
// Content type from the leading bytes, then from the extension of the request path.
std::string asset_content_type(std::string_view path, std::string_view bytes);
// Percent-decodes; bytes that are not valid UTF-8 become U+FFFD.
std::string percent_decode_lossy(std::string_view text);

}  // namespace qm
