#pragma once
// The window layer of the viewport: the scene's windows on its first screen as the game shows
// them, drawn once into a 256 x 240 picture and kept until the document or the scene changes.
#include <QImage>

#include "core/model/document.h"
#include "core/model/window_drawing.h"

class QPainter;

namespace tw::editor {
class WindowLayer {
 public:
  WindowLayer();
  // Paints in scene pixels: (0, 0) is the top-left of the first screen.
  void paint(QPainter& painter, const ProjectDocument& doc, const SceneRecord& scene);
  // How often the picture was drawn afresh (for tests).
  int draws() const { return draws_; }

 private:
  ProjectDocument shown_;  // held so that the identities compared stay alive
  const SceneRecord* scene_ = nullptr;
  QImage image_;
  WindowRenderer renderer_;
  int draws_ = 0;
};
}  // namespace tw::editor
