#pragma once
// Physical keyboard key codes a player key may be bound to ("KeyA", "ArrowLeft", "Space" ...),
// the key-name rule that turns typed text into a code, and the names keys are shown with.
#include <string>
#include <string_view>

namespace tw {
// Letters KeyA..KeyZ, digits Digit0..Digit9 and Numpad0..Numpad9, F1..F12, and the named keys
// (arrows, Space, Enter, Escape, Tab, Backspace, modifiers, keypad operators, punctuation).
// Exact spelling, case-sensitive.
bool is_known_key_code(std::string_view code);

// Text to key code, first match wins: direction words and glyphs ("left", "←", "左") give the
// arrows; "空格"/"空"/" " Space; "<"/"小于"/"逗号" Comma; ">"/"大于"/"句号" Period; "回车"/enter
// Enter; esc/escape Escape (also tried in lower case); then any named code in lower case
// ("arrowleft", "numpadenter"); a single letter "Key"+capital, a single digit "Digit"+digit;
// "key"+letter, "digit"+digit, "numpad"+digit; f1..f12. Exact codes map to themselves.
// Empty when the text names no key.
std::string key_from_name(std::string_view text);

// What a key is shown as: "←", "空格", "左Shift", "<", a letter key its letter, "小5" for a
// keypad digit, any other code itself; "—" for no key (empty code).
std::string key_display_name(std::string_view code);
}  // namespace tw
