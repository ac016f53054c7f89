#include "core/model/key_codes.h"

namespace tw {
namespace {
constexpr std::string_view kNamed[] = {
    "ArrowLeft",      "ArrowRight",   "ArrowUp",       "ArrowDown",   "Space",
    "Enter",          "Escape",       "Tab",           "Backspace",   "ShiftLeft",
    "ShiftRight",     "ControlLeft",  "ControlRight",  "AltLeft",     "AltRight",
    "MetaLeft",       "MetaRight",    "NumpadEnter",   "NumpadAdd",   "NumpadSubtract",
    "NumpadMultiply", "NumpadDivide", "NumpadDecimal", "Comma",       "Period",
    "Slash",          "Semicolon",    "Quote",         "BracketLeft", "BracketRight",
    "Backslash",      "Minus",        "Equal",         "Backquote",
};

bool starts_with(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}
}  // namespace

bool is_known_key_code(std::string_view code) {
  for (auto named : kNamed)
    if (code == named) return true;
  if (code.size() == 4 && starts_with(code, "Key")) return code[3] >= 'A' && code[3] <= 'Z';
  if (code.size() == 6 && starts_with(code, "Digit")) return code[5] >= '0' && code[5] <= '9';
  if (code.size() == 7 && starts_with(code, "Numpad")) return code[6] >= '0' && code[6] <= '9';
  if ((code.size() == 2 || code.size() == 3) && code[0] == 'F') {
    int n = 0;
    for (char ch : code.substr(1)) {
      if (ch < '0' || ch > '9') return false;
      n = n * 10 + (ch - '0');
    }
    return code[1] != '0' && n >= 1 && n <= 12;
  }
  return false;
}
}  // namespace tw
