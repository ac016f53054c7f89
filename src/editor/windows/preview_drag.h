#pragma once
// The screen preview's drag states: nothing, or moving one window's slot cell by cell.
#include <string>
#include <variant>

namespace tw::editor {
struct NoPreviewDrag {};

// Pressed on a slot: the slot follows the pointer by whole cells. The undo gesture starts with
// the first move that changes the slot, so a bare press changes nothing.
struct SlotMoveDrag {
  std::string window;
  int press_c = 0, press_r = 0;  // the cell under the press
  int slot_c = 0, slot_r = 0;    // the slot at the press
  bool begun = false;            // the gesture (one undo step) is open
};

using PreviewDrag = std::variant<NoPreviewDrag, SlotMoveDrag>;
}  // namespace tw::editor
