#pragma once
// The scene editor's commands that the shell's menus, shortcuts and command actions reach.
// The scene page implements it; without one those entries are disabled.
#include <string>

namespace tw::editor {
class SceneCommands {
 public:
  virtual ~SceneCommands() = default;
  virtual void fit() = 0;
  virtual void zoomIn() = 0;
  virtual void zoomOut() = 0;
  virtual void setTool(const std::string& toolId) = 0;  // "pencil", "fill", "pick" or "entity"
  virtual std::string tool() const { return {}; }
  virtual void setBrush(const std::string& tileId) = 0;
  virtual void setGridShown(bool on) = 0;
  // The toolbar's other two layer toggles and the attribute fix.
  virtual bool windowLayerShown() const { return false; }
  virtual void setWindowLayerShown(bool) {}
  virtual bool attributeGridShown() const { return false; }
  virtual void setAttributeGridShown(bool) {}
  virtual void fixAttributeQuads() {}
  virtual void clearScene() = 0;
  virtual bool hasHoveredCell() const = 0;
  virtual void setSpawnAtCursor() = 0;
  // The cell "在光标处设出生点" and paste use: hovered last or right-clicked (it stays while
  // the pointer is over a menu).
  virtual bool hasCursorCell() const { return hasHoveredCell(); }
  // Block commands on the marquee selection.
  virtual bool hasSelection() const { return false; }
  virtual bool hasBlockClipboard() const { return false; }
  virtual void copyBlock() {}
  virtual void cutBlock() {}
  virtual void pasteBlock() {}
  virtual void deleteBlock() {}
  virtual int zoomPercent() const = 0;
  // "光标 c, r" plus " · image name" while a cell is hovered, else empty.
  virtual std::string cursorText() const = 0;
  // Delete in the entities tab: true when an entity was selected and removed.
  virtual bool deleteSelectedEntity() = 0;
};
}  // namespace tw::editor
