#pragma once
// The document's JSON type: keeps key order and Unicode text.
#include <nlohmann/json.hpp>

namespace tw {
using Json = nlohmann::ordered_json;

// Parses text; throws nlohmann::json::parse_error on bad input. Nesting deeper than
// kMaxJsonDepth is refused (as a parse error) so damaged files cannot exhaust the stack.
inline constexpr int kMaxJsonDepth = 256;
Json parse_json(std::string_view text);
// Like parse_json but returns a discarded value instead of throwing.
Json try_parse_json(std::string_view text);

// Writes JSON; invalid UTF-8 in strings is replaced, never thrown. indent < 0 = compact.
std::string dump_json(const Json& value, int indent = -1);
}  // namespace tw
