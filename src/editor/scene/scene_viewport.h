#pragma once
// The zoomable, pannable canvas of the scene editor. It draws the map image and its layers and
// turns pointer input into editor events (signals); it never changes the document itself.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/model/document.h"
#include "core/model/scene_ops.h"
#include "editor/scene/map_image.h"
#include "editor/scene/viewport_camera.h"
#include "editor/scene/viewport_drag.h"

namespace tw::editor {

class SceneViewport : public QWidget {
  Q_OBJECT
 public:
  explicit SceneViewport(QWidget* parent = nullptr);

  // Shows a scene of the document (both must outlive the next call). A different scene id or
  // size rebuilds the map, clears the selection and fits the view.
  void setScene(const ProjectDocument& doc, const SceneRecord& scene);
  void clearScene();
  bool hasScene() const { return doc_ != nullptr; }

  // "pencil", "fill", "pick" or "entity": a plain click picks with "pick", else starts a stroke.
  void setTool(const std::string& tool) { tool_ = tool; }
  void setGridShown(bool on);
  void setWindowLayerShown(bool on);
  void setAttributeGridShown(bool on);
  void setHighlightedEntity(const std::string& entityId);
  void setSelection(std::optional<CellRect> selection);
  std::optional<CellRect> selection() const { return selection_; }
  // Draws the scene's window slots onto the first screen (painter already in scene pixels).
  using WindowLayerPainter = std::function<void(QPainter&, const ProjectDocument&, const SceneRecord&)>;
  void setWindowLayerPainter(WindowLayerPainter painter) {
    windowPainter_ = std::move(painter);
    update();
  }

  void fit();
  void zoomIn();
  void zoomOut();
  double zoom() const { return camera_.zoom(); }
  const ViewportCamera& camera() const { return camera_; }
  std::optional<ViewCell> hoveredCell() const { return hover_; }
  // The cell the pointer was last over on this scene (kept when it leaves the canvas, so a menu
  // command can still use it); a right click for the canvas menu sets it too.
  std::optional<ViewCell> lastHoveredCell() const { return lastHover_; }
  // The legend under the canvas applies ("一屏取景 · 界面层就贴在这一屏上").
  bool showsScreenFrame() const;
  // Mixed 2 x 2 quads of the shown scene, kept up to date with the map image.
  int mixedQuadCount() const { return scene_ ? int(map_.mixedQuads().size()) : 0; }

 signals:
  void hovered(bool has, int c, int r);
  void strokeStarted();
  void painted(int c, int r);
  void strokeEnded();
  void picked(int c, int r);
  void selectionCommitted(bool has, tw::CellRect rect);
  void blockPasteRequested(tw::CellRect source, int targetC, int targetR, bool copy);
  void entityMoveRequested(QString entityId, int c, int r);
  void zoomChanged(double zoom);
  // A right click that did not pan (or the menu key): the canvas menu for this cell.
  void contextMenuRequested(int c, int r, QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void leaveEvent(QEvent*) override;
  void contextMenuEvent(QContextMenuEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  QRectF cellRectOnScreen(int c, int r, int w = 1, int h = 1) const;
  const EntityRecord* highlightedEntity() const;
  CellPos entitySizeCells(const EntityRecord& e) const;
  void finishDrag(bool cancelled);
  void paintGrid(QPainter& p) const;
  void paintAttributes(QPainter& p) const;
  void paintEntities(QPainter& p) const;
  void paintSpawns(QPainter& p) const;
  void setHover(std::optional<ViewCell> cell);

  const ProjectDocument* doc_ = nullptr;
  const SceneRecord* scene_ = nullptr;
  std::string sceneId_;
  int cols_ = 0, rows_ = 0;
  ViewportCamera camera_;
  MapImage map_;
  ViewportDrag drag_;
  std::optional<CellRect> selection_;
  std::optional<ViewCell> hover_;
  std::optional<ViewCell> lastHover_;
  std::string highlighted_;
  std::string tool_ = "pencil";
  bool grid_ = true, windows_ = true, attributes_ = false;
  QTimer hoverTimer_;
  WindowLayerPainter windowPainter_;
};

}  // namespace tw::editor
