#pragma once
// What the picture panes need from the scene editor beyond the document: the current brush and
// ways to make a record the brush or the sprite that the entity tool places. Empty functions
// mean "no scene editor" (tests, or a window without one).
#include <functional>
#include <string>

namespace tw::editor {
struct PaneHooks {
  std::function<std::string()> brush;                      // current scene brush (tile id)
  std::function<void(const std::string&)> useAsBrush;      // image or animation id
  std::function<std::string()> activeSprite;               // the sprite the entity tool places
  std::function<void(const std::string&)> useSprite;       // make it the one the entity tool places
  std::function<void(const std::string&)> spriteSelected;  // the sprites pane's selection; empty = none

  std::string currentBrush() const { return brush ? brush() : std::string(); }
  std::string currentSprite() const { return activeSprite ? activeSprite() : std::string(); }
};
}  // namespace tw::editor
