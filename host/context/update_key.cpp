/*
 * Gives the feed address and the signing key their single definition, as constant pointers to
 * literals that are ready before any dynamic initialisation.
 */
#include "context/update_key.hpp"

namespace qm {

// minisign public key B7F4AE0C4CA26401
const char* const kUpdatePublicKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgQjdGNEFFMEM0Q0EyNjQwMQpS"
    "V1FCWktKTURLNzB0My8wRzViaWJnUWlJcCs5ZC9xNXZQMlM4cFBvUXJNK3hybklaMHZ1bFBTYQo=";

const char* const kUpdateEndpoint =
    "https://downloads.tolvane.example/Tolvanworks/quillmere/releases/latest/download/latest.json";

}  // namespace qm
