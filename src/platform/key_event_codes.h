#pragma once
// Physical key codes ("KeyA", "ArrowLeft", "Space" ...) of keyboard events: from the event's
// native scan code (the native virtual key on macOS), which names the key's place on the
// keyboard whatever the layout; from the Qt key when the platform gives no native code
// (offscreen, some remote desktops). Empty for keys that have no code.
#include <QString>
#include <string>

class QKeyEvent;

namespace tw {
std::string key_event_code(const QKeyEvent& event);
// The parts separately (tests): a native code of this platform, and the Qt key fallback.
std::string key_code_from_native(quint32 native);
std::string key_code_from_qt_key(int key, bool keypad);
}  // namespace tw
