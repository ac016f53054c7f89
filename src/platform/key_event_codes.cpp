/*
 * Turns a Qt key event into a key name such as "KeyA" or "NumpadEnter", in the style of the web's
 * KeyboardEvent.code. One native code table is compiled in per platform, and an event's native
 * code is looked up there first, so the name follows the key's position and not the character the
 * layout gives it. When the table has no answer, the name is worked out from the Qt key and the
 * keypad modifier, which assumes a US layout. An empty string means that neither way knew the key.
 * Nothing here keeps state between calls.
 */
#include "platform/key_event_codes.h"

#include <QKeyEvent>
#include <utility>

namespace tw {
namespace {
using Entry = std::pair<quint32, const char*>;

#if defined(Q_OS_MACOS)
// Virtual key codes of the Mac keyboard.
constexpr Entry kNative[] = {
    {0x00, "KeyA"},
    {0x01, "KeyS"},
    {0x02, "KeyD"},
    {0x03, "KeyF"},
    {0x04, "KeyH"},
    {0x05, "KeyG"},
    {0x06, "KeyZ"},
    {0x07, "KeyX"},
    {0x08, "KeyC"},
    {0x09, "KeyV"},
    {0x0B, "KeyB"},
    {0x0C, "KeyQ"},
    {0x0D, "KeyW"},
    {0x0E, "KeyE"},
    {0x0F, "KeyR"},
    {0x10, "KeyY"},
    {0x11, "KeyT"},
    {0x12, "Digit1"},
    {0x13, "Digit2"},
    {0x14, "Digit3"},
    {0x15, "Digit4"},
    {0x16, "Digit6"},
    {0x17, "Digit5"},
    {0x18, "Equal"},
    {0x19, "Digit9"},
    {0x1A, "Digit7"},
    {0x1B, "Minus"},
    {0x1C, "Digit8"},
    {0x1D, "Digit0"},
    {0x1E, "BracketRight"},
    {0x1F, "KeyO"},
    {0x20, "KeyU"},
    {0x21, "BracketLeft"},
    {0x22, "KeyI"},
    {0x23, "KeyP"},
    {0x24, "Enter"},
    {0x25, "KeyL"},
    {0x26, "KeyJ"},
    {0x27, "Quote"},
    {0x28, "KeyK"},
    {0x29, "Semicolon"},
    {0x2A, "Backslash"},
    {0x2B, "Comma"},
    {0x2C, "Slash"},
    {0x2D, "KeyN"},
    {0x2E, "KeyM"},
    {0x2F, "Period"},
    {0x30, "Tab"},
    {0x31, "Space"},
    {0x32, "Backquote"},
    {0x33, "Backspace"},
    {0x35, "Escape"},
    {0x36, "MetaRight"},
    {0x37, "MetaLeft"},
    {0x38, "ShiftLeft"},
    {0x3A, "AltLeft"},
    {0x3B, "ControlLeft"},
    {0x3C, "ShiftRight"},
    {0x3D, "AltRight"},
    {0x3E, "ControlRight"},
    {0x41, "NumpadDecimal"},
    {0x43, "NumpadMultiply"},
    {0x45, "NumpadAdd"},
    {0x4B, "NumpadDivide"},
    {0x4C, "NumpadEnter"},
    {0x4E, "NumpadSubtract"},
    {0x52, "Numpad0"},
    {0x53, "Numpad1"},
    {0x54, "Numpad2"},
    {0x55, "Numpad3"},
    {0x56, "Numpad4"},
    {0x57, "Numpad5"},
    {0x58, "Numpad6"},
    {0x59, "Numpad7"},
    {0x5B, "Numpad8"},
    {0x5C, "Numpad9"},
    {0x60, "F5"},
    {0x61, "F6"},
    {0x62, "F7"},
    {0x63, "F3"},
    {0x64, "F8"},
    {0x65, "F9"},
    {0x67, "F11"},
    {0x6D, "F10"},
    {0x6F, "F12"},
    {0x76, "F4"},
    {0x78, "F2"},
    {0x7A, "F1"},
    {0x7B, "ArrowLeft"},
    {0x7C, "ArrowRight"},
    {0x7D, "ArrowDown"},
    {0x7E, "ArrowUp"},
};
#elif defined(Q_OS_WIN)
// Set-1 scan codes; 0x100 marks an extended key.
constexpr Entry kNative[] = {
    {0x01, "Escape"},
    {0x02, "Digit1"},
    {0x03, "Digit2"},
    {0x04, "Digit3"},
    {0x05, "Digit4"},
    {0x06, "Digit5"},
    {0x07, "Digit6"},
    {0x08, "Digit7"},
    {0x09, "Digit8"},
    {0x0A, "Digit9"},
    {0x0B, "Digit0"},
    {0x0C, "Minus"},
    {0x0D, "Equal"},
    {0x0E, "Backspace"},
    {0x0F, "Tab"},
    {0x10, "KeyQ"},
    {0x11, "KeyW"},
    {0x12, "KeyE"},
    {0x13, "KeyR"},
    {0x14, "KeyT"},
    {0x15, "KeyY"},
    {0x16, "KeyU"},
    {0x17, "KeyI"},
    {0x18, "KeyO"},
    {0x19, "KeyP"},
    {0x1A, "BracketLeft"},
    {0x1B, "BracketRight"},
    {0x1C, "Enter"},
    {0x1D, "ControlLeft"},
    {0x1E, "KeyA"},
    {0x1F, "KeyS"},
    {0x20, "KeyD"},
    {0x21, "KeyF"},
    {0x22, "KeyG"},
    {0x23, "KeyH"},
    {0x24, "KeyJ"},
    {0x25, "KeyK"},
    {0x26, "KeyL"},
    {0x27, "Semicolon"},
    {0x28, "Quote"},
    {0x29, "Backquote"},
    {0x2A, "ShiftLeft"},
    {0x2B, "Backslash"},
    {0x2C, "KeyZ"},
    {0x2D, "KeyX"},
    {0x2E, "KeyC"},
    {0x2F, "KeyV"},
    {0x30, "KeyB"},
    {0x31, "KeyN"},
    {0x32, "KeyM"},
    {0x33, "Comma"},
    {0x34, "Period"},
    {0x35, "Slash"},
    {0x36, "ShiftRight"},
    {0x37, "NumpadMultiply"},
    {0x38, "AltLeft"},
    {0x39, "Space"},
    {0x3B, "F1"},
    {0x3C, "F2"},
    {0x3D, "F3"},
    {0x3E, "F4"},
    {0x3F, "F5"},
    {0x40, "F6"},
    {0x41, "F7"},
    {0x42, "F8"},
    {0x43, "F9"},
    {0x44, "F10"},
    {0x47, "Numpad7"},
    {0x48, "Numpad8"},
    {0x49, "Numpad9"},
    {0x4A, "NumpadSubtract"},
    {0x4B, "Numpad4"},
    {0x4C, "Numpad5"},
    {0x4D, "Numpad6"},
    {0x4E, "NumpadAdd"},
    {0x4F, "Numpad1"},
    {0x50, "Numpad2"},
    {0x51, "Numpad3"},
    {0x52, "Numpad0"},
    {0x53, "NumpadDecimal"},
    {0x57, "F11"},
    {0x58, "F12"},
    {0x11C, "NumpadEnter"},
    {0x11D, "ControlRight"},
    {0x135, "NumpadDivide"},
    {0x138, "AltRight"},
    {0x148, "ArrowUp"},
    {0x14B, "ArrowLeft"},
    {0x14D, "ArrowRight"},
    {0x150, "ArrowDown"},
    {0x15B, "MetaLeft"},
    {0x15C, "MetaRight"},
};
#else
// X11 and Wayland key codes (the kernel's input codes plus 8).
constexpr Entry kNative[] = {
    {9, "Escape"},
    {10, "Digit1"},
    {11, "Digit2"},
    {12, "Digit3"},
    {13, "Digit4"},
    {14, "Digit5"},
    {15, "Digit6"},
    {16, "Digit7"},
    {17, "Digit8"},
    {18, "Digit9"},
    {19, "Digit0"},
    {20, "Minus"},
    {21, "Equal"},
    {22, "Backspace"},
    {23, "Tab"},
    {24, "KeyQ"},
    {25, "KeyW"},
    {26, "KeyE"},
    {27, "KeyR"},
    {28, "KeyT"},
    {29, "KeyY"},
    {30, "KeyU"},
    {31, "KeyI"},
    {32, "KeyO"},
    {33, "KeyP"},
    {34, "BracketLeft"},
    {35, "BracketRight"},
    {36, "Enter"},
    {37, "ControlLeft"},
    {38, "KeyA"},
    {39, "KeyS"},
    {40, "KeyD"},
    {41, "KeyF"},
    {42, "KeyG"},
    {43, "KeyH"},
    {44, "KeyJ"},
    {45, "KeyK"},
    {46, "KeyL"},
    {47, "Semicolon"},
    {48, "Quote"},
    {49, "Backquote"},
    {50, "ShiftLeft"},
    {51, "Backslash"},
    {52, "KeyZ"},
    {53, "KeyX"},
    {54, "KeyC"},
    {55, "KeyV"},
    {56, "KeyB"},
    {57, "KeyN"},
    {58, "KeyM"},
    {59, "Comma"},
    {60, "Period"},
    {61, "Slash"},
    {62, "ShiftRight"},
    {63, "NumpadMultiply"},
    {64, "AltLeft"},
    {65, "Space"},
    {67, "F1"},
    {68, "F2"},
    {69, "F3"},
    {70, "F4"},
    {71, "F5"},
    {72, "F6"},
    {73, "F7"},
    {74, "F8"},
    {75, "F9"},
    {76, "F10"},
    {79, "Numpad7"},
    {80, "Numpad8"},
    {81, "Numpad9"},
    {82, "NumpadSubtract"},
    {83, "Numpad4"},
    {84, "Numpad5"},
    {85, "Numpad6"},
    {86, "NumpadAdd"},
    {87, "Numpad1"},
    {88, "Numpad2"},
    {89, "Numpad3"},
    {90, "Numpad0"},
    {91, "NumpadDecimal"},
    {95, "F11"},
    {96, "F12"},
    {104, "NumpadEnter"},
    {105, "ControlRight"},
    {106, "NumpadDivide"},
    {108, "AltRight"},
    {111, "ArrowUp"},
    {113, "ArrowLeft"},
    {114, "ArrowRight"},
    {116, "ArrowDown"},
    {133, "MetaLeft"},
    {134, "MetaRight"},
};
#endif

// Returns the number that kNative is keyed by on this platform. The choice here and the table's
// #if branches must change together, or lookups would match the wrong keys.
quint32 native_of(const QKeyEvent& e) {
#if defined(Q_OS_MACOS)
  // The Mac table holds virtual key codes, so the scan code would not match its entries.
  return e.nativeVirtualKey();
#else
  // Both other tables hold scan codes. A virtual key here would depend on the layout and lose the
  // position.
  return e.nativeScanCode();
#endif
}
}  // namespace

// Scans the table from the start and copies the name out, or returns an empty string when no entry
// matches. The same number means different keys per platform: 38 is "KeyA" in the X11 table, but
// 0x26 (also 38) is "KeyL" in the Windows one.
std::string key_code_from_native(quint32 native) {
  for (const auto& [code, name] : kNative)
    if (code == native) return name;
  return {};
}

// The fallback sees only what the key produced, so it can't tell left from right modifiers or know
// the physical layout. On a French keyboard the key at the "KeyQ" position yields Key_A, and this
// returns "KeyA" for it.
std::string key_code_from_qt_key(int key, bool keypad) {
  // Qt's letter values are consecutive, so the offset picks the letter: Key_C is Key_A + 2, giving
  // 'A' + 2 and "KeyC". The std::string is needed because adding a char to a literal would move
  // the pointer.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::string("Key") + char('A' + (key - Qt::Key_A));
  // The keypad flag alone separates the two digit rows: Key_7 gives "Numpad7" with it and "Digit7"
  // without.
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return (keypad ? "Numpad" : "Digit") + std::string(1, char('0' + (key - Qt::Key_0)));
  // Function key names count from 1, so Key_F5 gives 4 + 1 and "F5". Key_F13 and above fall
  // through to the switch and end up empty.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return "F" + std::to_string(key - Qt::Key_F1 + 1);
  switch (key) {
    // Arrows ignore the keypad flag, since Qt on macOS sets it for the ordinary arrow keys too.
    case Qt::Key_Left:
      return "ArrowLeft";
    case Qt::Key_Right:
      return "ArrowRight";
    case Qt::Key_Up:
      return "ArrowUp";
    case Qt::Key_Down:
      return "ArrowDown";
    case Qt::Key_Space:
      return "Space";
    case Qt::Key_Return:
      return "Enter";
    // Qt reports the main key as Key_Return and normally keeps Key_Enter for the keypad, so only
    // this case needs the flag.
    case Qt::Key_Enter:
      return keypad ? "NumpadEnter" : "Enter";
    case Qt::Key_Escape:
      return "Escape";
    case Qt::Key_Tab:
      return "Tab";
    case Qt::Key_Backspace:
      return "Backspace";
    // Qt has one value for both Shift keys, so the left name stands for either. Control, Alt and
    // Meta work the same way.
    case Qt::Key_Shift:
      return "ShiftLeft";
    case Qt::Key_Control:
      return "ControlLeft";
    case Qt::Key_Alt:
      return "AltLeft";
    case Qt::Key_Meta:
      return "MetaLeft";
    case Qt::Key_Comma:
    // With Shift held Qt reports the shifted symbol, so "<" must lead back to the comma key of a
    // US layout. Key_Greater and Key_Plus are paired with their unshifted keys for the same
    // reason.
    case Qt::Key_Less:
      return "Comma";
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return keypad ? "NumpadDecimal" : "Period";
    case Qt::Key_Slash:
      return keypad ? "NumpadDivide" : "Slash";
    case Qt::Key_Semicolon:
      return "Semicolon";
    case Qt::Key_Apostrophe:
      return "Quote";
    case Qt::Key_BracketLeft:
      return "BracketLeft";
    case Qt::Key_BracketRight:
      return "BracketRight";
    case Qt::Key_Backslash:
      return "Backslash";
    case Qt::Key_Minus:
      return keypad ? "NumpadSubtract" : "Minus";
    case Qt::Key_Equal:
      return "Equal";
    case Qt::Key_QuoteLeft:
      return "Backquote";
    case Qt::Key_Plus:
      return keypad ? "NumpadAdd" : "Equal";
    // Without the keypad flag an asterisk is taken as Shift+8 on a US layout, hence the digit
    // name.
    case Qt::Key_Asterisk:
      return keypad ? "NumpadMultiply" : "Digit8";
    // Symbols that aren't listed get no name, rather than a guess that could match another key.
    default:
      return {};
  }
}

// Callers must be ready for an empty result, which is passed on from the fallback unchanged.
std::string key_event_code(const QKeyEvent& e) {
  // Zero counts as no native code, as in events built without one, and goes straight to the
  // fallback.
  if (quint32 native = native_of(e)) {
    std::string code = key_code_from_native(native);
    // A nonzero code missing from the table, such as 66 on X11, still gets a second try through
    // its Qt key.
    if (!code.empty()) return code;
  }
  return key_code_from_qt_key(e.key(), e.modifiers().testFlag(Qt::KeypadModifier));
}
}  // namespace tw
