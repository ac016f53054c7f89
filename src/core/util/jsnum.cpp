/*
 * Gives JSON values and text the number, truth and white-space rules of JavaScript, with nullopt
 * standing for NaN where a conversion fails. The number and truth field helpers look up a key in a
 * JSON object, convert it through to_number or truthy, and some then round or clamp it. The text
 * helpers walk UTF-8 through one decoder, so lengths, cuts and validity checks agree on where a
 * code point ends and treat a bad byte as one U+FFFD. No state is kept between calls.
 */
#include "core/util/jsnum.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace tw::js {

// Halves go towards positive infinity, as with Math.round: 2.5 gives 3 and -2.5 gives -2.
double round_half(double x) { return std::floor(x + 0.5); }

double round_step(double x, double step) { return round_half(x / step) * step; }

// Wraps modulo 2^32 as JavaScript's bit operators do, so 4294967295 gives -1. A direct cast of an
// out-of-range double would be undefined.
std::int32_t to_int32(double x) {
  if (!std::isfinite(x)) return 0;
  double t = std::trunc(x);
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  auto u = static_cast<std::uint32_t>(m);
  return static_cast<std::int32_t>(u);
}

double clamp(double x, double lo, double hi) {
  // NaN fails both comparisons below and would otherwise come back unclamped.
  if (std::isnan(x)) return lo;
  return x < lo ? lo : (x > hi ? hi : x);
}

// Wraps before it clamps, so a large x need not end at hi: 3000000000 becomes -1294967296 and then
// lo for a range of 0 to 100.
int clamp_int(double x, int lo, int hi) {
  std::int32_t v = to_int32(x);
  return v < lo ? lo : (v > hi ? hi : v);
}

namespace {
bool is_js_space(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Decodes one code point at i; invalid bytes yield U+FFFD and advance by one.
char32_t decode(std::string_view s, std::size_t& i) {
  // i must be below s.size(). Advancing a single byte on failure lets the next call pick up at
  // whatever follows the bad byte.
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
  else { ++i; return 0xFFFD; }
  if (i + len > s.size()) { ++i; return 0xFFFD; }
  for (int k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point allowed for each length, which rejects overlong forms: C0 80 decodes to 0,
  // below 0x80.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
  i += len;
  return cp;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  std::string t = trim(text);
  if (t.empty()) return 0.0;
  std::string_view v = t;
  // The prefix must come first, so "-0x10" falls through to the decimal scan, which stops at the x
  // and fails. A bare "0x" ends the same way.
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X' || v[1] == 'o' || v[1] == 'O' ||
                                      v[1] == 'b' || v[1] == 'B')) {
    int base = (v[1] == 'x' || v[1] == 'X') ? 16 : (v[1] == 'o' || v[1] == 'O') ? 8 : 2;
    double acc = 0;
    for (char ch : v.substr(2)) {
      int d = (ch >= '0' && ch <= '9') ? ch - '0'
              : (ch >= 'a' && ch <= 'z') ? ch - 'a' + 10
              : (ch >= 'A' && ch <= 'Z') ? ch - 'A' + 10 : 99;
      if (d >= base) return std::nullopt;
      acc = acc * base + d;
    }
    return acc;
  }
  bool neg = false;
  std::string_view body = v;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    neg = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") return neg ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
  // JS decimal literal: digits, optional fraction, optional exponent; no hex floats, no "inf"/"nan".
  std::size_t i = 0;
  // A digit is needed on at least one side of the point: "5." and ".5" pass, "." does not.
  bool digits = false;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; digits = true; }
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; digits = true; }
  }
  if (!digits) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
    std::size_t k = j;
    while (k < body.size() && body[k] >= '0' && body[k] <= '9') ++k;
    if (k == j) return std::nullopt;
    i = k;
  }
  if (i != body.size()) return std::nullopt;
  // strtod needs a terminated string, which a view does not guarantee. The scan above has already
  // kept out the hex, "inf" and "nan" forms that strtod would accept.
  std::string s(body);
  double out = std::strtod(s.c_str(), nullptr);
  return neg ? -out : out;
}

// nullopt means NaN. Objects give it; an array converts the way its joined text would, hence the
// cases by size.
std::optional<double> to_number(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      double d = value.get<double>();
      if (std::isnan(d)) return std::nullopt;
      return d;
    }
    case Json::value_t::boolean: return value.get<bool>() ? 1.0 : 0.0;
    case Json::value_t::null: return 0.0;
    case Json::value_t::string: return parse_number(value.get_ref<const std::string&>());
    case Json::value_t::array:
      if (value.empty()) return 0.0;
      // [7] and ["7"] give 7 and [[7]] recurses to 7; with two or more elements the joined text
      // holds a comma and is no number.
      if (value.size() == 1) {
        const Json& e = value[0];
        if (e.is_null()) return 0.0;
        if (e.is_array() || e.is_object()) return e.is_array() ? to_number(e) : std::nullopt;
        if (e.is_boolean()) return std::nullopt;  // String(true) = "true" -> NaN
        return to_number(e);
      }
      return std::nullopt;
    default: return std::nullopt;
  }
}

// A key holding null counts as present and gives 0, so the callers' fallback does not apply to it.
std::optional<double> number_field(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  return to_number(*it);
}

double clamp_field(const Json& object, const char* key, double lo, double hi, double fallback) {
  auto n = number_field(object, key);
  return clamp(n ? *n : fallback, lo, hi);
}

// Drops the fraction and wraps like clamp_int. round_clamp_field instead rounds and clamps as a
// double, so for 0 to 100 the value 3000000000 gives 0 here and 100 there.
int int_clamp_field(const Json& object, const char* key, int lo, int hi, int fallback) {
  auto n = number_field(object, key);
  return clamp_int(n ? *n : fallback, lo, hi);
}

int round_clamp_field(const Json& object, const char* key, int lo, int hi, int fallback) {
  auto n = number_field(object, key);
  double v = n ? round_half(*n) : fallback;
  if (v < lo) return lo;
  if (v > hi) return hi;
  return static_cast<int>(v);
}

// Empty arrays and objects count as true, and so do the strings "0" and "false".
bool truthy(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return false;
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      double d = value.get<double>();
      return d != 0 && !std::isnan(d);
    }
    case Json::value_t::string: return !value.get_ref<const std::string&>().empty();
    default: return true;
  }
}

bool truthy_field(const Json& object, const char* key) {
  if (!object.is_object()) return false;
  auto it = object.find(key);
  return it != object.end() && truthy(*it);
}

// when_absent does not apply to a key that holds null, which gives false.
bool bool_field(const Json& object, const char* key, bool when_absent) {
  if (!object.is_object()) return when_absent;
  auto it = object.find(key);
  if (it == object.end()) return when_absent;
  return truthy(*it);
}

std::string string_field(const Json& object, const char* key, const std::string& fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

// Takes the shortest digits that read back as x and places the point itself, so the result has no
// exponent.
std::string format_number(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  // Also drops the sign of negative zero.
  if (x == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  // sci = [-]d[.ddd]e[+-]XX
  bool neg = sci[0] == '-';
  std::size_t start = neg ? 1 : 0;
  std::size_t epos = sci.find('e');
  std::string digits;
  for (std::size_t i = start; i < epos; ++i)
    if (sci[i] != '.') digits += sci[i];
  int exp = std::stoi(sci.substr(epos + 1));
  // value = 0.d1d2d3... * 10^(exp+1)
  int point = exp + 1;  // digits before the decimal point
  std::string out = neg ? "-" : "";
  // 1.5e-7 has digits "15" and point -6: "0.", six zeros, then "15".
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    out += digits;
    out.append(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(point));
  }
  return out;
}

std::string to_fixed(double x, int digits) {
  if (!std::isfinite(x)) return format_number(x);
  double scale = std::pow(10.0, digits);
  double n = std::floor(std::fabs(x) * scale + 0.5);
  // -0.004 with two digits rounds to 0 and loses its sign.
  bool neg = x < 0 && n != 0;
  std::string body = format_number(n);
  if (digits > 0) {
    const std::size_t d = static_cast<std::size_t>(digits);
    // Zeros in front leave a digit before the point: 0.05 with two digits gives n = 5, then "005",
    // then "0.05". The cut relies on format_number writing no exponent.
    if (body.size() <= d) body = std::string(d + 1 - body.size(), '0') + body;
    body = body.substr(0, body.size() - d) + "." + body.substr(body.size() - d);
  }
  return neg ? "-" + body : body;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) out += static_cast<char>(cp);
  else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t utf16_length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = decode(utf8, i);
    n += cp >= 0x10000 ? 2 : 1;
  }
  return n;
}

// Keeps the longest prefix of at most units UTF-16 units, and drops a code point that would
// straddle the limit rather than split its pair.
std::string utf16_cut(std::string_view utf8, std::size_t units) {
  std::size_t n = 0, i = 0;
  while (i < utf8.size()) {
    std::size_t j = i;
    char32_t cp = decode(utf8, j);
    std::size_t w = cp >= 0x10000 ? 2 : 1;
    if (n + w > units) break;
    n += w;
    i = j;
  }
  // Replacing a bad byte by U+FFFD keeps the count, since the loop already counted it as one unit.
  return sanitize_utf8(utf8.substr(0, i));
}

std::u16string to_utf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = decode(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::size_t code_points(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) decode(utf8, i);
  return n;
}

std::string sanitize_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i;
    char32_t cp = decode(text, j);
    // decode returns U+FFFD both for a bad byte and for a real U+FFFD; the real one spans the
    // three bytes EF BF BD.
    if (cp == 0xFFFD && !(j - i == 3 && std::memcmp(text.data() + i, "\xEF\xBF\xBD", 3) == 0)) {
      append_utf8(out, 0xFFFD);
    } else {
      out.append(text.data() + i, j - i);
    }
    i = j;
  }
  return out;
}

bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    if (decode(text, i) == 0xFFFD && i == at + 1) return false;
  }
  return true;
}

char32_t next_code_point(std::string_view utf8, std::size_t& i) { return decode(utf8, i); }

std::u32string to_u32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out.push_back(decode(utf8, i));
  return out;
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

bool is_space(char32_t c) { return is_js_space(c); }

std::u32string_view trim_end(std::u32string_view text) {
  std::size_t end = text.size();
  while (end > 0 && is_js_space(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string trim(std::string_view text) { return std::string(trim_view(text)); }

// The result points into text, which must outlive it; trim returns a copy instead.
std::string_view trim_view(std::string_view text) {
  // Fast path: plain ASCII at both ends (the common case) needs no decoding.
  auto ascii_space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::size_t b = 0, e = text.size();
  while (b < e && ascii_space(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && ascii_space(static_cast<unsigned char>(text[e - 1]))) --e;
  // With ASCII at both ends nothing more can be trimmed. Otherwise a wide space such as U+3000 may
  // sit there, and the slow path starts again from the full text.
  if (b == e || (static_cast<unsigned char>(text[b]) < 0x80 && static_cast<unsigned char>(text[e - 1]) < 0x80))
    return text.substr(b, e - b);
  std::size_t begin = 0, end = text.size();
  while (begin < end) {
    std::size_t j = begin;
    if (!is_js_space(decode(text, j))) break;
    begin = j;
  }
  // Walk back over whole code points.
  while (end > begin) {
    std::size_t k = end - 1;
    while (k > begin && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) --k;
    std::size_t j = k;
    // j != end means stray bytes follow the decoded code point: in "a " plus a lone 0x80, k stops
    // at the space, which must not take the 0x80 with it.
    if (!is_js_space(decode(text, j)) || j != end) break;
    end = k;
  }
  return text.substr(begin, end - begin);
}

// Digits come out lowest first and are reversed at the end: 36 gives "01", then "10".
std::string to_base36(std::uint64_t value) {
  if (value == 0) return "0";
  std::string out;
  while (value) {
    int d = static_cast<int>(value % 36);
    out += static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
    value /= 36;
  }
  return std::string(out.rbegin(), out.rend());
}

}  // namespace tw::js
