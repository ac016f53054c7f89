/*
 * Translates between typed text, key codes and the labels shown for them. Both directions read the
 * kNamed table first-match-first, and the regular families (letters, digits, keypad digits,
 * function keys) are handled by spelling rules instead of table rows. key_from_name normalises
 * loose input and returns an empty string when nothing fits, a result key_display_name shows as a
 * dash. A new named key needs only a row in kNamed, since all three public functions search it.
 */
#include "core/model/key_codes.h"

#include <utility>

#include "core/util/jsnum.h"

namespace tw {
namespace {
// Named codes with their display names, in the order the key-name rule tries them.
constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
    {"ArrowLeft", "←"},
    {"ArrowRight", "→"},
    {"ArrowUp", "↑"},
    {"ArrowDown", "↓"},
    {"Space", "空格"},
    {"Enter", "回车"},
    {"Escape", "Esc"},
    {"Tab", "Tab"},
    {"Backspace", "退格"},
    {"ShiftLeft", "左Shift"},
    {"ShiftRight", "右Shift"},
    {"ControlLeft", "左Ctrl"},
    {"ControlRight", "右Ctrl"},
    {"AltLeft", "左Alt"},
    {"AltRight", "右Alt"},
    {"MetaLeft", "MetaLeft"},
    {"MetaRight", "MetaRight"},
    {"NumpadEnter", "小回车"},
    {"NumpadAdd", "小+"},
    {"NumpadSubtract", "小-"},
    {"NumpadMultiply", "小*"},
    {"NumpadDivide", "小/"},
    {"NumpadDecimal", "小."},
    {"Comma", "<"},
    {"Period", ">"},
    {"Slash", "/"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"BracketLeft", "["},
    {"BracketRight", "]"},
    {"Backslash", "\\"},
    {"Minus", "-"},
    {"Equal", "="},
    {"Backquote", "`"},
};

// Words and glyphs that name a key, tried as typed and in lower case.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"up", "ArrowUp"},    {"down", "ArrowDown"}, {"left", "ArrowLeft"}, {"right", "ArrowRight"},
    {"↑", "ArrowUp"},     {"↓", "ArrowDown"},    {"←", "ArrowLeft"},    {"→", "ArrowRight"},
    {"上", "ArrowUp"},    {"下", "ArrowDown"},   {"左", "ArrowLeft"},   {"右", "ArrowRight"},
    {"空格", "Space"},    {"空", "Space"},       {" ", "Space"},        {"<", "Comma"},
    {"小于", "Comma"},    {"逗号", "Comma"},     {">", "Period"},       {"大于", "Period"},
    {"句号", "Period"},   {"回车", "Enter"},     {"enter", "Enter"},    {"esc", "Escape"},
    {"escape", "Escape"},
};

bool starts_with(std::string_view s, std::string_view p) {
  // substr stops at the end of s, so a text shorter than p simply compares unequal.
  return s.substr(0, p.size()) == p;
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_lower(char c) {
  return c >= 'a' && c <= 'z';
}
}  // namespace

bool is_known_key_code(std::string_view code) {
  for (const auto& named : kNamed)
    if (code == named.first) return true;
  // The size is tested first, which makes the fixed index into code valid; the same holds for the
  // digit and keypad tests.
  if (code.size() == 4 && starts_with(code, "Key")) return code[3] >= 'A' && code[3] <= 'Z';
  if (code.size() == 6 && starts_with(code, "Digit")) return is_digit(code[5]);
  if (code.size() == 7 && starts_with(code, "Numpad")) return is_digit(code[6]);
  if ((code.size() == 2 || code.size() == 3) && code[0] == 'F') {
    int n = 0;
    for (char ch : code.substr(1)) {
      if (!is_digit(ch)) return false;
      n = n * 10 + (ch - '0');
    }
    // Refusing a leading zero rules out F0 and F01. "F12" builds n = 1, then 12, and passes; "F13"
    // fails the upper limit.
    return code[1] != '0' && n >= 1 && n <= 12;
  }
  return false;
}

std::string key_from_name(std::string_view text) {
  const std::string low = js::ascii_lower(text);
  for (const auto& [alias, code] : kAliases)
    if (text == alias || low == alias) return std::string(code);
  // The table's own spelling is returned, not the typed one: "NUMPADENTER" gives "NumpadEnter".
  for (const auto& named : kNamed)
    if (low == js::ascii_lower(named.first)) return std::string(named.first);
  // Size counts bytes, so only one ASCII character can match here: 'q' - 'a' + 'A' is 'Q', giving
  // "KeyQ".
  if (low.size() == 1 && is_lower(low[0])) return std::string("Key") + static_cast<char>(low[0] - 'a' + 'A');
  if (low.size() == 1 && is_digit(low[0])) return "Digit" + low;
  if (low.size() == 4 && starts_with(low, "key") && is_lower(low[3]))
    return std::string("Key") + static_cast<char>(low[3] - 'a' + 'A');
  if (low.size() == 6 && starts_with(low, "digit") && is_digit(low[5])) return "Digit" + low.substr(5);
  if (low.size() == 7 && starts_with(low, "numpad") && is_digit(low[6])) return "Numpad" + low.substr(6);
  if ((low.size() == 2 || low.size() == 3) && low[0] == 'f') {
    std::string code = "F" + low.substr(1);
    // The rebuilt code is checked by the same rule as stored codes, so "f5" gives "F5" while "f0"
    // and "f13" fall through to the empty result.
    if (is_known_key_code(code)) return code;
  }
  return {};
}

std::string key_display_name(std::string_view code) {
  if (code.empty()) return "—";
  for (const auto& [named, shown] : kNamed)
    if (code == named) return std::string(shown);
  // Drops the prefix, so "KeyA" is shown as "A".
  if (code.size() == 4 && starts_with(code, "Key") && code[3] >= 'A' && code[3] <= 'Z')
    return std::string(code.substr(3));
  if (code.size() == 6 && starts_with(code, "Digit") && is_digit(code[5])) return std::string(code.substr(5));
  if (code.size() == 7 && starts_with(code, "Numpad") && is_digit(code[6]))
    return "小" + std::string(code.substr(6));
  // Function keys arrive here, as do codes that match no rule, and are shown unchanged.
  return std::string(code);
}
}  // namespace tw
