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
          char e = s[i + 1];
          if (e == '\n') ++line;
          value += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          i += 2;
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
