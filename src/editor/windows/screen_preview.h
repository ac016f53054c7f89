#pragma once
// The windows tab's picture of the current scene's first screen with its windows, where a
// press selects the topmost slot under the pointer and a drag moves it cell by cell.
#include <QImage>
#include <QWidget>
#include <string>

#include "core/model/document.h"
#include "core/model/window_drawing.h"
#include "editor/windows/preview_drag.h"

namespace tw::editor {
class EditorContext;

class ScreenPreview : public QWidget {
  Q_OBJECT
 public:
  ScreenPreview(EditorContext& ctx, QWidget* parent = nullptr);
  ~ScreenPreview() override;
  void setScene(const std::string& sceneId);
  void setSelected(const std::string& windowId);
  // min(width ÷ 256, 196 ÷ 240); 0 in a collapsed panel, which draws nothing.
  double scale() const;
  // The image last painted (for tests and the thumbnail's colours).
  const QImage& image() const { return image_; }
  bool dragging() const { return std::holds_alternative<SlotMoveDrag>(drag_); }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 signals:
  void windowPressed(const QString& windowId);  // empty: pressed on no slot

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  const SceneRecord* scene() const;
  void rebuild();
  QPoint cellAt(const QPointF& pos) const;
  void finishDrag();

  EditorContext& ctx_;
  std::string sceneId_, selected_;
  PreviewDrag drag_;
  WindowRenderer renderer_;
  QImage image_;
  ProjectDocument shown_;   // what image_ was drawn from; held so identity checks stay sound
  QImage map_;              // the first screen's tiles at the preview's size
  ProjectDocument mapDoc_;  // what map_ was drawn from
  double shownScale_ = -1;
  std::string shownScene_;
};
}  // namespace tw::editor
