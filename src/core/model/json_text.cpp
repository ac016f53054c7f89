/*
 * Turns a Json tree into text by appending to one string that the caller owns. append_json walks
 * the tree by calling itself for children and hands strings, floats, integers and line breaks to
 * the small helpers, while json_text starts that walk with an empty string at level 0. A negative
 * indent travels down unchanged and selects the compact form. json_number works before any
 * writing, choosing whether a number is stored as an integer or a float.
 */
#include "core/model/json_text.h"

#include <charconv>
#include <cmath>

#include "core/util/jsnum.h"

namespace tw {
Json json_number(double value) {
  // The 2^53 bound also keeps the cast inside int64 range. 8.0 becomes the integer 8, 0.5 stays a
  // float, and -0.0 becomes plain 0.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= 9007199254740992.0)
    return Json(static_cast<std::int64_t>(value));
  return Json(value);
}

void append_json_break(std::string& out, int indent, int level) {
  if (indent < 0) return;
  out += '\n';
  out.append(static_cast<std::size_t>(indent) * level, ' ');
}

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Text built in code (or cut by bytes) may hold broken UTF-8; the file never does.
  std::string clean;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) {
      // One non-ASCII byte is enough to clean the whole text. `clean` is declared outside the loop
      // because `text` now views it until the end.
      clean = js::sanitize_utf8(text);
      text = clean;
      break;
    }
  out += '"';
  std::size_t run = 0;  // start of the pending unescaped run
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto ch = static_cast<unsigned char>(text[i]);
    if (ch >= 0x20 && ch != '"' && ch != '\\') continue;
    // Flushes the plain bytes before the escape. For a"b the quote is at i = 1, so "a" is written,
    // run becomes 2, and the append after the loop writes "b".
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[ch >> 4];
        out += kHex[ch & 15];
    }
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

void append_json_number(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  out += js::format_number(value);
}

namespace {
template <class T>
void append_integer(std::string& out, T value) {
  // The longest 64-bit integer takes 20 characters, so to_chars cannot run out of room. It writes
  // no terminator, hence the append up to res.ptr.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}
}  // namespace

void append_json(std::string& out, const Json& value, int indent, int level) {
  switch (value.type()) {
    case Json::value_t::object: {
      // Returning before any line break keeps an empty object on one line, even when indenting.
      if (value.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        append_json_break(out, indent, level + 1);
        append_json_string(out, it.key());
        out += indent < 0 ? ":" : ": ";
        append_json(out, it.value(), indent, level + 1);
      }
      append_json_break(out, indent, level);
      out += '}';
      return;
    }
    case Json::value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        append_json_break(out, indent, level + 1);
        append_json(out, item, indent, level + 1);
      }
      append_json_break(out, indent, level);
      out += ']';
      return;
    }
    case Json::value_t::string:
      append_json_string(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      append_integer(out, value.get<std::int64_t>());
      return;
    case Json::value_t::number_unsigned:
      append_integer(out, value.get<std::uint64_t>());
      return;
    case Json::value_t::number_float:
      append_json_number(out, value.get<double>());
      return;
    default:
      out += "null";
      return;  // null, binary, discarded
  }
}

std::string json_text(const Json& value, int indent) {
  std::string out;
  append_json(out, value, indent, 0);
  return out;
}
}  // namespace tw
