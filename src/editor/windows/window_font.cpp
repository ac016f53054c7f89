#include "editor/windows/window_font.h"

#include "core/model/window_drawing.h"
#include "platform/qt_system_font.h"

namespace tw::editor {
SystemFont& editorSystemFont() {
  static QtSystemFont* font = [] {
    auto* f = new QtSystemFont;  // lives as long as the program
    set_default_system_font(f);
    return f;
  }();
  return *font;
}
}  // namespace tw::editor
