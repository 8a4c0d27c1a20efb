/*
 * Builds the security headers that go with an asset, reading the script hashes from the table for
 * each page response.
 */
#include "context/page_policy.hpp"

namespace qm {

std::string content_security_policy(const AssetTable& table) {
  std::string scripts = "script-src 'self'";
  for (std::string_view hash : table.script_hashes()) scripts.append(" ").append(hash);
  std::string fetch = "connect-src 'self'";
  for (const char* host : kPageFetchHosts) fetch.append(" ").append(host);
  // Inline styles have to stay allowed: with_page_colours writes the theme's variables into a
  // style attribute on the html tag, which the browser would otherwise ignore.
  return "default-src 'self'; " + scripts + "; " + fetch +
         "; style-src 'self' 'unsafe-inline'; font-src 'self' data:; img-src 'self' data: blob: https:; "
         "object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'none'";
}

std::vector<std::pair<std::string, std::string>> asset_security_headers(const AssetTable& table,
                                                                        const std::string& content_type) {
  std::vector<std::pair<std::string, std::string>> headers{{"X-Content-Type-Options", "nosniff"}};
  if (content_type == "text/html") headers.emplace_back("Content-Security-Policy", content_security_policy(table));
  return headers;
}

}  // namespace qm
