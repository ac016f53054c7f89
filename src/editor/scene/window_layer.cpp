/*
 * Paints a cached picture of a scene's windows, and redraws it through the renderer only when the
 * document or the scene record differs from the last one drawn.
 */
#include "editor/scene/window_layer.h"

#include <QPainter>

#include "core/editing/document_identity.h"
#include "editor/windows/window_font.h"
#include "platform/raster_image.h"

namespace tw::editor {
WindowLayer::WindowLayer() : renderer_(&editorSystemFont()) {}

void WindowLayer::paint(QPainter& painter, const ProjectDocument& doc, const SceneRecord& scene) {
  if (image_.isNull() || scene_ != &scene || !same_document(doc, shown_)) {
    // Both keys are stored with the picture, as the next call compares against them.
    shown_ = doc;
    scene_ = &scene;
    Raster layer(256, 240, 0);
    renderer_.draw_scene_windows(layer, doc, scene);
    image_ = to_qimage(layer);
    ++draws_;
  }
  painter.drawImage(QPointF(0, 0), image_);
}
}  // namespace tw::editor
