/*
 * Holds the one shared slot table, created empty on first use.
 */
#include "editor/shell/view_slots.h"

namespace tw::editor {
EditorViewSlots& editorViewSlots() {
  static EditorViewSlots factories;
  return factories;
}
}  // namespace tw::editor
