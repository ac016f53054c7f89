#pragma once
// The shared pixel editor: a grid of square pixels with pencil, fill, eraser and clear. It
// reports editStarts() once per stroke, just before the stroke's first actual change,
// pictureChanged() with the new grid after every change, and editEnds() when a stroke that
// started ends (release, a fill, a clear); a pane makes the stroke one gesture of its context.
#include <QWidget>

#include "editor/resources/resource_art.h"

class QToolButton;
class QButtonGroup;

namespace tw::editor {
class PixelCanvas;

class PixelEditor : public QWidget {
  Q_OBJECT
 public:
  enum class Tool { Pencil, Fill, Eraser };
  explicit PixelEditor(QWidget* parent = nullptr);

  void setPicture(const PixelGrid& grid);
  const PixelGrid& picture() const;
  void setColours(const Colours& colours);
  void setLocked(bool locked);
  bool locked() const { return locked_; }

  Tool tool() const { return tool_; }
  void setTool(Tool tool);
  int ink() const { return ink_; }
  void setInk(int ink);  // choosing an ink while erasing goes back to the pencil
  void clearPicture();
  // The name of the edit under way, for its undo step: "画笔", "填充", "橡皮" or "清空画面".
  QString editLabel() const;

  PixelCanvas* canvas() const { return canvas_; }

 signals:
  void editStarts();
  void pictureChanged(const tw::PixelGrid& grid);
  void editEnds();

 private:
  void refreshChips();
  PixelCanvas* canvas_;
  QToolButton* tools_[3];
  QToolButton* clear_;
  QToolButton* chips_[4];
  Tool tool_ = Tool::Pencil;
  int ink_ = 1;
  bool locked_ = false;
  bool clearing_ = false;
  Colours colours_;
};

// The drawing surface; one square per pixel, max(6, 200 / width) screen pixels each.
class PixelCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PixelCanvas(PixelEditor* editor);
  void setPicture(const PixelGrid& grid);
  const PixelGrid& picture() const { return grid_; }
  void setColours(const Colours& colours);
  int cellSize() const;
  QPoint cellCentre(int x, int y) const;  // for tests and keyboard painting
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool event(QEvent*) override;

 private:
  QPoint cellAt(const QPoint& pos) const;
  void press(QPoint cell);
  void strokeTo(QPoint cell);
  void paintPixel(QPoint cell);
  void fillFrom(QPoint cell);
  void changed();
  void finishStroke();

  PixelEditor* editor_;
  PixelGrid grid_;
  Colours colours_;
  bool stroking_ = false;
  bool strokeStarted_ = false;
  QPoint last_{-1, -1};
  QPoint hover_{-1, -1};
  QPoint cursor_{0, 0};
};
}  // namespace tw::editor
