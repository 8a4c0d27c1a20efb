/*
 * Checks how a request address becomes a stored file, a content type and response headers, using
 * the assets embedded in the program. Expected bodies and script hashes are taken or recomputed
 * from that same table, so new file contents need no change here, but the paths named in the tests
 * must exist in it. Decoding and the choice of content type are also tried alone on literal input.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include "context/asset_table.hpp"
#include "context/page_policy.hpp"

namespace qm {
namespace {

// The requested address, the table entry that must answer it and the content type it is sent with.
struct Case {
  const char* uri;
  const char* key;
  const char* type;
};

// Query and fragment are dropped, a trailing slash is ignored, and a path without an entry of its
// own is tried with .html before index.html answers. An exact entry wins, so /novelas.txt is not
// taken for the page /novelas.
TEST(AssetTable, MapsRequestPathsToEntriesAndContentTypes) {
  const Case cases[] = {
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"/novelas", "/novelas.html", "text/html"},
      {"/novelas/", "/novelas.html", "text/html"},
      {"/novelas/editor?id=7", "/novelas/editor.html", "text/html"},
      {"quillmere://localhost/novelas/editor?id=7#top", "/novelas/editor.html", "text/html"},
      {"/no/such/page", "/index.html", "text/html"},
      {"/novelas.txt", "/novelas.txt", "text/plain"},
      {"/assets/inter.woff2", "/assets/inter.woff2", "font/woff2"},
      {"/assets/app.js", "/assets/app.js", "text/javascript"},
      {"/assets/chunk.mjs", "/assets/chunk.mjs", "text/javascript"},
      {"/assets/site.css", "/assets/site.css", "text/css"},
      {"/assets/app.js.map", "/assets/app.js.map", "text/html"},
      {"/assets/blob.xyz", "/assets/blob.xyz", "text/html"},
      {"/assets/noext", "/assets/noext", "application/octet-stream"},
      {"/assets/caf%C3%A9.txt", "/assets/caf\xC3\xA9.txt", "text/plain"},
      {"/nov%65las", "/novelas.html", "text/html"},
      {"/assets/caf%E9.txt", "/index.html", "text/html"},  // invalid UTF-8 is replaced, not refused
      {"/404", "/404.html", "text/html"},
  };
  const AssetTable& table = embedded_assets();
  for (const Case& c : cases) {
    AssetResponse r = serve_asset(table, c.uri);
    // An unknown page is answered with 200 as well; only the key tells the fallback from a real
    // hit.
    EXPECT_EQ(r.status, 200) << c.uri;
    EXPECT_EQ(r.key, c.key) << c.uri;
    EXPECT_EQ(r.content_type, c.type) << c.uri;
    EXPECT_EQ(r.body, *table.get(c.key)) << c.uri;
  }
}

TEST(AssetTable, PercentDecodingReplacesInvalidUtf8) {
  EXPECT_EQ(percent_decode_lossy("/a%2Fb"), "/a/b");
  // A lone E9 byte is not valid UTF-8, so it becomes U+FFFD, whose encoding is EF BF BD.
  EXPECT_EQ(percent_decode_lossy("/caf%E9"), "/caf\xEF\xBF\xBD");
  // Escapes that are not two hex digits stay as written, including one cut off by the end of the
  // path.
  EXPECT_EQ(percent_decode_lossy("/%zz%4"), "/%zz%4");
  EXPECT_EQ(percent_decode_lossy("/%C3%A9"), "/\xC3\xA9");
}

TEST(AssetTable, ContentTypeSniffsBytesBeforeExtension) {
  // The .css name alone would give text/css; the eight-byte PNG signature must win over it.
  EXPECT_EQ(asset_content_type("/x.css", std::string("\x89PNG\r\n\x1a\n....", 12)), "image/png");
  // An SVG path skips the byte check.
  EXPECT_EQ(asset_content_type("/logo.svg", "<svg/>"), "image/svg+xml");
  // These bytes carry no signature, so the extension decides.
  EXPECT_EQ(asset_content_type("/data.json", "{}"), "application/json");
}

TEST(AssetTable, IdenticalFilesShareOneStoredValue) {
  const AssetTable& table = embedded_assets();
  EXPECT_EQ(table.blob("/404.html"), table.blob("/_not-found.html"));
  EXPECT_NE(table.blob("/index.html"), table.blob("/novelas.html"));
  // Follows from the shared pair above: there must be fewer stored values than paths.
  EXPECT_LT(table.distinct_values(), table.size());
  EXPECT_EQ(*table.get("/404.html"), *table.get("/_not-found.html"));
}

TEST(AssetTable, ScriptHashesMatchTheDecompressedScripts) {
  // sodium_init returns 1 when the library was already initialised, so only a negative result is a
  // failure.
  ASSERT_GE(sodium_init(), 0);
  const AssetTable& table = embedded_assets();
  std::vector<std::string> expected;
  for (auto key : table.keys()) {
    std::string k(key);
    // Source maps are left out: app.js.map does not end in .js.
    if (!(k.ends_with(".js") || k.ends_with(".mjs"))) continue;
    std::string raw = *table.get(k);
    unsigned char digest[crypto_hash_sha256_BYTES];
    // The hash covers the script as the browser receives it, because the browser compares the
    // policy with that text and not with the stored form.
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    char b64[64];
    sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    expected.push_back("'sha256-" + std::string(b64) + "'");
  }
  std::vector<std::string> actual;
  for (auto h : table.script_hashes()) actual.emplace_back(h);
  // The order of the hashes does not matter, but their number does: sorted lists, unlike sets,
  // still differ when one hash is repeated on one side only.
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  EXPECT_EQ(actual, expected);
  // The opening quote and "sha256-" take 8 characters, the padded base64 of 32 bytes takes 44 and
  // the closing quote 1, which makes 53.
  for (const auto& h : actual) EXPECT_EQ(h.size(), 53u);
}

// Pages carry the content-security policy; every response forbids content-type guessing.
TEST(AssetTable, PagesAreServedUnderTheContentSecurityPolicy) {
  const AssetTable& table = embedded_assets();
  // Gives an empty text for a header that is not there; the last check relies on this to show that
  // scripts carry no policy.
  auto header = [](const AssetResponse& r, const std::string& name) {
    for (const auto& [n, v] : r.headers)
      if (n == name) return v;
    return std::string();
  };
  const std::string policy = header(serve_asset(table, "/novelas"), "Content-Security-Policy");
  EXPECT_EQ(policy, content_security_policy(table));
  // Without this, an empty hash list would let the loop below pass without checking anything.
  ASSERT_FALSE(table.script_hashes().empty());
  for (std::string_view hash : table.script_hashes())
    EXPECT_NE(policy.find(" " + std::string(hash)), std::string::npos);
  for (const char* part :
       {"default-src 'self'", "script-src 'self' 'sha256-", "object-src 'none'", "img-src 'self' data: blob: https:",
        "connect-src 'self' https://api.openai.com "
        "https://generativelanguage.googleapis.com https://api.anthropic.com"})
    EXPECT_NE(policy.find(part), std::string::npos) << part;
  // The asterisk rules out wildcards anywhere in the policy. Inline permission is only ruled out
  // directly after script-src 'self', so another directive may still have it.
  for (const char* absent : {"unsafe-eval", "script-src 'self' 'unsafe-inline'", "*"})
    EXPECT_EQ(policy.find(absent), std::string::npos) << absent;

  AssetResponse script = serve_asset(table, "/assets/app.js");
  EXPECT_EQ(header(script, "X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(header(script, "Content-Security-Policy"), "");
}

}  // namespace
}  // namespace qm
