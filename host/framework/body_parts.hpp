// A request body in parts: the arguments' JSON text with its longest texts taken out, followed
// by those texts as plain UTF-8. The page sends one when it carries long texts (a chapter, a
// restored table), so that neither side escapes or scans them as JSON. Its layout travels in the
// Quillmere-Parts header: [bytes of the JSON text, [JSON pointer, bytes], ...], each pointer
// naming an empty text in the JSON that the part fills.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/command.hpp"

namespace qm {

inline constexpr const char* kPartsContentType = "application/x-quillmere-parts";
inline constexpr const char* kPartsHeader = "quillmere-parts";

// The layout of a body whose pieces (the JSON text, then each part) have the given sizes, with
// the parts' pointers given as a JSON list of texts; an unreadable layout when they do not match.
std::string body_layout(const std::string& pointers, const std::vector<uint64_t>& sizes);

// Reads body by layout into args; the reason as text when the body does not match its layout
// (sizes, pointers, a part that is no UTF-8, JSON that is not JSON or nested too deep).
std::optional<std::string> read_body_parts(const std::string& layout, const std::string& body, json& args);

}  // namespace qm
