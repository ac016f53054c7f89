#pragma once
// The centre of the editor for one scene: toolbar, viewport and legend, plus the editing state
// (tool, brush, active sprite, selection, highlighted entity, toggles). It turns viewport events
// into document edits through the EditorContext, grouping a stroke into one undo step.
#include <QWidget>
#include <optional>
#include <string>

#include "core/model/scene_ops.h"
#include "core/model/tile_block.h"
#include "editor/shell/edit_gesture.h"

class QLabel;
class QStackedLayout;

namespace tw::editor {

class EditorContext;
class SceneViewport;
class SceneToolbar;

class SceneEditor : public QWidget {
  Q_OBJECT
 public:
  explicit SceneEditor(EditorContext& ctx, QWidget* parent = nullptr);
  ~SceneEditor() override;

  SceneViewport* viewport() const { return viewport_; }
  EditorContext& context() const { return ctx_; }
  bool windowLayerShown() const { return windows_; }
  bool attributeGridShown() const { return attributes_; }
  SceneToolbar* toolbar() const { return toolbar_; }

  const std::string& tool() const { return tool_; }
  const std::string& brush() const { return brush_; }
  const std::string& activeSprite() const { return activeSprite_; }
  const std::string& highlightedEntity() const { return highlighted_; }
  std::optional<CellRect> selection() const { return selection_; }
  bool gridShown() const { return grid_; }
  bool hasHoveredCell() const { return hovered_.has_value(); }
  CellPos hoveredCell() const { return hovered_.value_or(CellPos{}); }
  // The cell the cursor commands use ("在光标处设出生点", paste): the cell hovered last on this
  // scene or right-clicked for the canvas menu; it stays when the pointer leaves for a menu.
  std::optional<CellPos> cursorCell() const;
  bool hasSelection() const { return selection_.has_value(); }
  bool hasBlockClipboard() const { return !clipboard_.empty(); }
  const TileBlock& blockClipboard() const { return clipboard_; }

 public slots:
  void setTool(const std::string& tool);
  void setBrush(const std::string& id);
  void setActiveSprite(const std::string& spriteId);
  // The entity selected in the entity list while the "实体" tab is showing (empty = none).
  void setHighlightedEntity(const std::string& entityId);
  void setGridShown(bool on);
  void setWindowLayerShown(bool on);
  void setAttributeGridShown(bool on);
  void fit();
  void zoomIn();
  void zoomOut();

  // Edit-menu operations and toolbar actions on the current scene.
  void clearCurrentScene();
  void setSpawnAtCursor();
  // Block commands on the selection (Ctrl+C, Ctrl+X, Ctrl+V, Delete). Paste puts the copied
  // block's top-left on the cursor cell (else the selection's corner) and selects it.
  void copySelection();
  void cutSelection();
  void pasteBlock();
  void deleteSelection();
  void resizeCurrentScene(double cols, double rows);
  void fixAttributeQuads();
  void setMusic(const std::string& audioId);
  void setAutoscroll(const std::string& dir);
  // Returns the speed that took effect.
  double setAutoscrollSpeed(std::optional<double> typed);
  void switchMode(const std::string& mode);
  void newScene();

  // Refreshes from the context's document (called on every documentReplaced).
  void refresh();

 signals:
  // Pick: show the resource panel on this tab ("entities", "images", "animations") and item.
  void resourceFocusRequested(QString tab, QString itemId);
  void hoverChanged();
  void zoomChanged(double zoom);
  void stateChanged();  // tool, brush, sprite or toggles changed

 private:
  const SceneRecord* scene() const;
  void onStrokeStarted();
  void onPainted(int c, int r);
  void onStrokeEnded();
  void onPicked(int c, int r);
  void onBlockPaste(CellRect source, int c, int r, bool copy);
  void onEntityMove(const QString& id, int c, int r);
  void showCanvasMenu(int c, int r, const QPoint& globalPos);
  void setSelection(std::optional<CellRect> rect);
  void placeEntity(int c, int r);
  // One change of the current scene through the edit path; returns whether anything changed.
  bool editScene(const QString& label, const std::function<bool(SceneRecord&)>& change);
  // The same inside the stroke under way (its gesture opens with the first change).
  bool strokeEdit(const QString& label, const std::function<bool(SceneRecord&)>& change);

  EditorContext& ctx_;
  SceneToolbar* toolbar_ = nullptr;
  SceneViewport* viewport_ = nullptr;
  QLabel* legend_ = nullptr;
  QWidget* emptyPage_ = nullptr;
  QWidget* scenePage_ = nullptr;
  QStackedLayout* stack_ = nullptr;

  std::string tool_ = "pencil";
  std::string brush_;
  std::string activeSprite_;
  std::string highlighted_;
  std::optional<CellRect> selection_;
  std::optional<CellPos> hovered_;
  TileBlock clipboard_;
  bool grid_ = true, windows_ = true, attributes_ = false;

  // The stroke in progress.
  EditGesture stroke_{ctx_};
  bool strokeActive_ = false;
  bool fillArmed_ = false;
  bool placeArmed_ = false;
};

}  // namespace tw::editor
