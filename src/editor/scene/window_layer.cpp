#include "editor/scene/window_layer.h"

#include <QPainter>

#include "core/model/drawing.h"
#include "core/model/queries.h"
#include "platform/raster_image.h"

namespace tw::editor {

void paint_window_frames(QPainter& painter, const ProjectDocument& doc, const SceneRecord& scene) {
  const auto windows = scene_windows(doc, scene);
  if (windows.empty()) return;
  Raster layer(256, 240, 0);
  for (const SceneWindow& w : windows) {
    PixelRect rect{w.slot.c * 8, w.slot.r * 8, w.size.w * 8, w.size.h * 8};
    draw_window_box(layer, rect, bg_colours(doc, w.window->pal));
  }
  painter.drawImage(QPointF(0, 0), to_qimage(layer));
}

}  // namespace tw::editor
