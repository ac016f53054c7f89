#pragma once
// The document's numeric and text rules, in one place. Every normaliser uses these:
//  - rounding is halves up: floor(x + 0.5), so -2.5 -> -2;
//  - "int" truncates toward zero and wraps as a 32-bit integer;
//  - text lengths and cuts count UTF-16 code units and never split a surrogate pair;
//  - numbers print in their shortest round-trip form without exponent ("8", "0.5", "0.0000001");
//  - truthiness: absent, false, 0, NaN, "" and null are false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/json.h"

namespace tw::js {

// floor(x + 0.5). NaN stays NaN.
double round_half(double x);
// Rounds to the nearest multiple of step (halves up): round_step(0.3, 0.25) == 0.25.
double round_step(double x, double step);
// Truncate toward zero, wrap modulo 2^32 into int32. NaN and infinities give 0.
std::int32_t to_int32(double x);
// Limits to [lo, hi]; NaN gives lo.
double clamp(double x, double lo, double hi);
int clamp_int(double x, int lo, int hi);  // to_int32 then clamp

// Number(value): numbers as they are, strings parsed (trimmed; "" -> 0; "0x1F"; "Infinity"),
// true/false -> 1/0, null -> 0, [] -> 0, [x] -> Number(x as text); nullopt when the result is NaN
// (objects, unparsable text, discarded values).
std::optional<double> to_number(const Json& value);
std::optional<double> parse_number(std::string_view text);

// Reads key from an object as a number; nullopt when absent or not convertible.
std::optional<double> number_field(const Json& object, const char* key);

// "clamp a..b" of the document: Number(), a non-number gives fallback, then clamp (as is).
double clamp_field(const Json& object, const char* key, double lo, double hi, double fallback);
// "int clamp a..b": Number(), non-number -> fallback, to_int32, then clamp.
int int_clamp_field(const Json& object, const char* key, int lo, int hi, int fallback);
// "rounded, clamp a..b": Number(), non-number -> fallback, round_half, then clamp.
int round_clamp_field(const Json& object, const char* key, int lo, int hi, int fallback);

// JS truthiness of a value; an absent key is false.
bool truthy(const Json& value);
bool truthy_field(const Json& object, const char* key);
// Bool with a default used only when the key is absent.
bool bool_field(const Json& object, const char* key, bool when_absent);

// The value as text when it is a string, else fallback.
std::string string_field(const Json& object, const char* key, const std::string& fallback = "");

// Shortest round-trip decimal text without exponent; "NaN", "Infinity", "-Infinity"; -0 -> "0".
std::string format_number(double x);

// Number.prototype.toFixed: exactly `digits` decimals, halves away from zero.
std::string to_fixed(double x, int digits);

// UTF-16 code units of a UTF-8 string (invalid bytes count as one unit each).
std::size_t utf16_length(std::string_view utf8);
// The longest prefix of at most `units` UTF-16 units; never splits a surrogate pair.
std::string utf16_cut(std::string_view utf8, std::size_t units);
// The UTF-16 code units of a UTF-8 string (each invalid byte becomes one U+FFFD).
std::u16string to_utf16(std::string_view utf8);
// String.prototype.toLowerCase for the letters A-Z (other text is kept as it is).
std::string ascii_lower(std::string_view text);
// Code points of a UTF-8 string.
std::size_t code_points(std::string_view utf8);
// Appends one code point as UTF-8.
void append_utf8(std::string& out, char32_t cp);
// Replaces invalid UTF-8 sequences by U+FFFD.
std::string sanitize_utf8(std::string_view text);
// Whether the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
bool is_valid_utf8(std::string_view text);
// Decodes the code point at byte i and advances i; invalid bytes give U+FFFD and advance by one.
char32_t next_code_point(std::string_view utf8, std::size_t& i);
// Code points of a UTF-8 string, and back.
std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view text);
// JS white space and line terminators (what trim removes).
bool is_space(char32_t c);

// String.prototype.trim: removes JS white space and line terminators (incl. U+3000, U+FEFF).
std::string trim(std::string_view text);
// The same, as a view into text (no copy).
std::string_view trim_view(std::string_view text);
// String.prototype.trimEnd over code points.
std::u32string_view trim_end(std::u32string_view text);

// Lower-case base 36 of a non-negative integer.
std::string to_base36(std::uint64_t value);

}  // namespace tw::js
