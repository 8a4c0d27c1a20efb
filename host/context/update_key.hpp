// The release feed the update service asks, and the public key its updates are signed with.
#pragma once

namespace qm {

// Base64 of the two-line minisign public-key file.
extern const char* const kUpdatePublicKey;
// The one feed address; it carries no placeholders.
extern const char* const kUpdateEndpoint;

}  // namespace qm
