// Display names for imported pictures, cleaned of camera/export stamps and file-system characters.
#include <string>
#include <string_view>

#include "core/model/import_picture.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_hex(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool is_separator(char c) {
  return c == '-' || c == '_' || c == ' ';
}

std::string base_name(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos && dot + 1 < path.size()) path = path.substr(0, dot);
  return std::string(path);
}

// "dddd-dd-dd" followed by "T", "_" or a space, starting at i.
bool date_stamp_at(const std::string& s, std::size_t i) {
  static constexpr std::string_view shape = "dddd-dd-dd";
  if (i + shape.size() + 1 > s.size()) return false;
  for (std::size_t k = 0; k < shape.size(); ++k) {
    char c = s[i + k];
    if (shape[k] == 'd' ? !is_digit(c) : c != '-') return false;
  }
  char after = s[i + shape.size()];
  return after == 'T' || after == '_' || after == ' ';
}

// Removes an optional separator, a date, a time separator and everything after it.
void drop_date_stamp(std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (is_separator(s[i]) && date_stamp_at(s, i + 1)) return s.resize(i);
    if (date_stamp_at(s, i)) return s.resize(i);
  }
}

// Removes a trailing run of 8 or more hex digits with an optional separator before it.
void drop_hex_tail(std::string& s) {
  std::size_t start = s.size();
  while (start > 0 && is_hex(s[start - 1])) --start;
  if (s.size() - start < 8) return;
  if (start > 0 && is_separator(s[start - 1])) --start;
  s.resize(start);
}

bool is_reserved(char c) {
  return c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
         c == '|';
}

// Length of a white-space character (as JS \s knows it) at i, or 0.
std::size_t space_at(const std::string& s, std::size_t i) {
  unsigned char c = s[i];
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  auto is = [&](std::string_view seq) { return s.compare(i, seq.size(), seq) == 0; };
  if (is("\xC2\xA0")) return 2;
  if (is("\xE1\x9A\x80") || is("\xE2\x80\xA8") || is("\xE2\x80\xA9") || is("\xE2\x80\xAF") ||
      is("\xE2\x81\x9F") || is("\xE3\x80\x80") || is("\xEF\xBB\xBF"))
    return 3;
  if (c == 0xE2 && i + 2 < s.size() && (unsigned char)s[i + 1] == 0x80 && (unsigned char)s[i + 2] >= 0x80 &&
      (unsigned char)s[i + 2] <= 0x8A)
    return 3;
  return 0;
}

std::string tidy_characters(const std::string& s) {
  std::string out;
  bool in_space = false;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = is_reserved(s[i]) ? 1 : space_at(s, i);
    if (n) {
      if (!in_space) out += ' ';
      in_space = true;
      i += n;
      continue;
    }
    in_space = false;
    out += s[i++];
  }
  return out;
}
}  // namespace

std::string picture_name(std::string_view file_name) {
  std::string s = js::sanitize_utf8(base_name(file_name));
  drop_date_stamp(s);
  drop_hex_tail(s);
  s = js::trim(tidy_characters(s));
  if (s.empty()) return "导入";
  return js::utf16_cut(s, 12);
}

}  // namespace tw
