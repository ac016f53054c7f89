#include "core/game/script_lexer.h"

#include <charconv>
#include <limits>

#include "core/util/jsnum.h"

namespace tw::game {
namespace {
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_word_char(char c) {
  return is_letter(c) || is_digit(c) || c == '_';
}

// Byte length of the UTF-8 sequence starting at text[i] (1 for a stray byte).
std::size_t utf8_length_at(std::string_view text, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// The four hex digits at text[i..i+4) as a UTF-16 unit, or -1.
int hex4_at(std::string_view text, std::size_t i) {
  if (i + 4 > text.size()) return -1;
  int v = 0;
  for (std::size_t k = i; k < i + 4; ++k) {
    char c = text[k];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// Reads the escape whose backslash is at s[i] (with at least one character after it), appends
// what it stands for and returns the length read. JSON's escapes, so printed text reads back:
// \n \t \r \b \f \" \\ \/ and \uXXXX (a surrogate pair as one character, a lone
// surrogate as U+FFFD); a backslash before any other character gives that character.
std::size_t read_escape(std::string_view s, std::size_t i, std::string& value) {
  const char e = s[i + 1];
  switch (e) {
    case 'n':
      value += '\n';
      return 2;
    case 't':
      value += '\t';
      return 2;
    case 'r':
      value += '\r';
      return 2;
    case 'b':
      value += '\b';
      return 2;
    case 'f':
      value += '\f';
      return 2;
    case 'u': {
      const int unit = hex4_at(s, i + 2);
      if (unit < 0) break;
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 7 < s.size() && s[i + 6] == '\\' && s[i + 7] == 'u') {
        const int low = hex4_at(s, i + 8);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          js::append_utf8(value, char32_t(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
          return 12;
        }
      }
      js::append_utf8(value, unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : char32_t(unit));
      return 6;
    }
    default:
      break;
  }
  value += e;
  return 2;
}

double decimal_value(std::string_view digits) {
  double value = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large for a double: the value is infinite; too small: it is zero.
    bool tiny = true;
    for (char c : digits) {
      if (c == '.') break;
      if (c != '0') tiny = false;
    }
    return tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return value;
}
}  // namespace

bool is_valid_var_name(std::string_view name) {
  if (name.empty() || name.size() > 8 || !is_letter(name[0])) return false;
  for (char c : name)
    if (!is_word_char(c)) return false;
  return true;
}

std::vector<ScriptToken> tokenize_script(std::string_view s) {
  std::vector<ScriptToken> out;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto push = [&](ScriptToken::Kind kind, std::string text, int at_line, double number = 0) {
    ScriptToken t;
    t.kind = kind;
    t.text = std::move(text);
    t.number = number;
    t.line = at_line;
    out.push_back(std::move(t));
  };
  while (i < n) {
    char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#' || (c == '/' && i + 1 < n && s[i + 1] == '/')) {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (c == '"') {
      int start_line = line;
      std::string value;
      ++i;
      bool closed = false;
      while (i < n) {
        char d = s[i];
        if (d == '"') {
          closed = true;
          ++i;
          break;
        }
        if (d == '\\' && i + 1 < n) {
          if (s[i + 1] == '\n') ++line;
          i += read_escape(s, i, value);
          continue;
        }
        if (d == '\\') {  // a backslash as the very last character: the string never closes
          ++i;
          continue;
        }
        if (d == '\n') ++line;
        value += d;
        ++i;
      }
      if (!closed) throw ScriptError{"字符串少了结尾的引号", start_line};
      push(ScriptToken::Kind::String, std::move(value), start_line);
      continue;
    }
    if (c == '$') {
      std::size_t j = i + 1;
      if (j < n && is_letter(s[j])) {
        while (j < n && is_word_char(s[j])) ++j;
        push(ScriptToken::Kind::Var, std::string(s.substr(i + 1, j - i - 1)), line);
        i = j;
        continue;
      }
      throw ScriptError{"$ 后面要跟变量名（字母开头）", line};
    }
    if (is_digit(c) || (c == '.' && i + 1 < n && is_digit(s[i + 1]))) {
      // The longest match of: digits, an optional point, at least one digit.
      std::size_t j = i;
      while (j < n && is_digit(s[j])) ++j;
      if (j + 1 < n && s[j] == '.' && is_digit(s[j + 1])) {
        ++j;
        while (j < n && is_digit(s[j])) ++j;
      }
      std::string_view digits = s.substr(i, j - i);
      push(ScriptToken::Kind::Number, std::string(digits), line, decimal_value(digits));
      i = j;
      continue;
    }
    if (is_letter(c) || c == '_') {
      std::size_t j = i;
      while (j < n && is_word_char(s[j])) ++j;
      push(ScriptToken::Kind::Word, std::string(s.substr(i, j - i)), line);
      i = j;
      continue;
    }
    if (i + 1 < n) {
      std::string_view two = s.substr(i, 2);
      if (two == "==" || two == "!=" || two == "<=" || two == ">=" || two == "&&" || two == "||") {
        push(ScriptToken::Kind::Op, std::string(two), line);
        i += 2;
        continue;
      }
    }
    static constexpr std::string_view kSingle = "{}(),+-*/%<>=!";
    if (kSingle.find(c) != std::string_view::npos) {
      push(ScriptToken::Kind::Op, std::string(1, c), line);
      ++i;
      continue;
    }
    std::size_t len = utf8_length_at(s, i);
    throw ScriptError{"看不懂的字符「" + js::sanitize_utf8(s.substr(i, len)) + "」", line};
  }
  push(ScriptToken::Kind::End, "", line);
  return out;
}

}  // namespace tw::game
