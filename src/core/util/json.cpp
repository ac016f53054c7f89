/*
 * Turns text into Json and back; both parse functions run depth_ok() first and then differ only in
 * failing by exception or by a discarded value.
 */
#include "core/util/json.h"

namespace tw {
namespace {
// With the limit at 256, 256 open brackets pass and the 257th fails. A stray closing bracket may
// take depth below zero; the parser then rejects the text at that bracket.
bool depth_ok(std::string_view text) {
  // A cheap pre-scan: brackets outside strings. nlohmann's parser recurses per level.
  int depth = 0;
  bool in_string = false, escaped = false;
  for (char ch : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') in_string = false;
      continue;
    }
    if (ch == '"') in_string = true;
    else if (ch == '[' || ch == '{') {
      if (++depth > kMaxJsonDepth) return false;
    } else if (ch == ']' || ch == '}') --depth;
  }
  return true;
}
}  // namespace

Json parse_json(std::string_view text) {
  if (!depth_ok(text)) {
    throw nlohmann::json::parse_error::create(101, 0, "nesting too deep", nullptr);
  }
  return Json::parse(text.begin(), text.end());
}

Json try_parse_json(std::string_view text) {
  if (!depth_ok(text)) return Json(Json::value_t::discarded);
  return Json::parse(text.begin(), text.end(), nullptr, false);
}

std::string dump_json(const Json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace tw
