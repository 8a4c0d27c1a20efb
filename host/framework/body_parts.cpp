/*
 * Writes and reads the layout that splits one request body into JSON text and the long texts taken
 * out of it. body_layout() pairs pointers with sizes; read_body_parts() walks the body by those
 * sizes and puts each text back at its pointer. The reader checks everything again and relies on
 * nothing the writer did.
 */
#include "framework/body_parts.hpp"

#include <string_view>

#include "framework/json_limits.hpp"
#include "framework/utf8.hpp"

namespace qm {

// Pointers ["/text"] with sizes 11 and 5 give [11,["/text",5]]. The first size belongs to the JSON
// text, hence one more size than pointers. On a mismatch the result "null" is no array, so
// read_body_parts() refuses it.
std::string body_layout(const std::string& pointers, const std::vector<uint64_t>& sizes) {
  const json list = json::parse(pointers, nullptr, false);
  if (!list.is_array() || sizes.size() != list.size() + 1) return "null";
  json layout = json::array({sizes[0]});
  for (size_t i = 0; i < list.size(); ++i) layout.push_back(json::array({list[i], sizes[i + 1]}));
  return layout.dump();
}

// Returns nothing on success. On failure args may already be replaced or partly filled, so the
// caller must not use it.
std::optional<std::string> read_body_parts(const std::string& layout, const std::string& body, json& args) {
  const json parts = json::parse(layout, nullptr, false);
  if (!parts.is_array() || parts.empty() || !parts[0].is_number_unsigned()) return "its layout is not readable";
  const size_t text_bytes = parts[0].get<size_t>();
  if (text_bytes > body.size()) return "it is shorter than its layout";
  const std::string_view text(body.data(), text_bytes);
  // Depth is checked on the plain text, before a tree is built from it.
  if (json_nested_deeper_than(text)) return "the request body is " + too_deep_text();
  args = json::parse(text.begin(), text.end(), nullptr, false);
  if (args.is_discarded()) return "the request body is not JSON";
  size_t at = text_bytes;
  for (size_t i = 1; i < parts.size(); ++i) {
    const json& part = parts[i];
    if (!part.is_array() || part.size() != 2 || !part[0].is_string() || !part[1].is_number_unsigned())
      return "its layout is not readable";
    const size_t bytes = part[1].get<size_t>();
    // The offset never passes the body's end, so this subtraction can't wrap, whereas adding a
    // huge size to the offset could. With 16 bytes and an offset of 11, a part of 5 just fits.
    if (bytes > body.size() - at) return "it is shorter than its layout";
    const std::string_view value(body.data() + at, bytes);
    at += bytes;
    if (!is_valid_utf8(value)) return "a part of it is no UTF-8 text";
    json::json_pointer pointer;
    try {
      pointer = json::json_pointer(part[0].get<std::string>());
    } catch (const json::exception&) {
      return "its layout names no place in it";
    }
    // Only an empty text the JSON already holds is filled: a part never adds or replaces anything else.
    json* place = nullptr;
    try {
      // at() throws for a missing place, where the [] operator would create it.
      place = &args.at(pointer);
    } catch (const json::exception&) {
      return "its layout names no place in it";
    }
    if (!place->is_string() || !place->get_ref<const std::string&>().empty()) return "its layout names no place in it";
    *place = std::string(value);
  }
  // Every byte must belong to the JSON text or to a part.
  if (at != body.size()) return "it is longer than its layout";
  return std::nullopt;
}

}  // namespace qm
