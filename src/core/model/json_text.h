#pragma once
// JSON text as the project file writes it: two-space indentation, keys in their stored order,
// numbers in their shortest form without exponent ("8", "0.5"), non-finite numbers as null,
// UTF-8 text unescaped except for quotes, backslashes and control characters.
#include <string>
#include <string_view>

#include "core/util/json.h"

namespace tw {
// A number as JSON: whole values (within 2^53) as integers, so every writer prints "8", not "8.0".
Json json_number(double value);

// indent < 0 writes compact text.
std::string json_text(const Json& value, int indent = 2);
// Appends value at nesting level `level` (its first line is not indented).
void append_json(std::string& out, const Json& value, int indent, int level);
void append_json_string(std::string& out, std::string_view text);
void append_json_number(std::string& out, double value);
// A newline followed by indent * level spaces (nothing when compact).
void append_json_break(std::string& out, int indent, int level);
}  // namespace tw
