#pragma once
// Physical keyboard key codes a player key may be bound to ("KeyA", "ArrowLeft", "Space" ...).
#include <string_view>

namespace tw {
// Letters KeyA..KeyZ, digits Digit0..Digit9 and Numpad0..Numpad9, F1..F12, and the named keys
// (arrows, Space, Enter, Escape, Tab, Backspace, modifiers, keypad operators, punctuation).
// Exact spelling, case-sensitive.
bool is_known_key_code(std::string_view code);
}  // namespace tw
