#pragma once
// The one drag a viewport can have in progress. Each kind is a small plain struct; the viewport
// holds a std::variant of them (or nothing).
#include <QPoint>
#include <string>
#include <variant>

#include "core/model/scene_ops.h"
#include "editor/scene/viewport_camera.h"

namespace tw::editor {

struct PanDrag {
  QPointF last;
  QPointF start;             // where the button went down
  bool rightButton = false;  // a right click that does not move opens the canvas menu
};
struct StrokeDrag {
  std::optional<ViewCell> lastCell;
};
struct MarqueeDrag {
  ViewCell start;
  ViewCell current;
  CellRect rect() const { return CellRect::spanning(start.c, start.r, current.c, current.r); }
};
struct BlockMoveDrag {
  CellRect source;
  ViewCell origin;  // cell where the drag began
  ViewCell target;  // top-left of the moved block, clamped into the scene
  bool copy = false;
};
struct EntityMoveDrag {
  std::string entityId;
  ViewCell originCell;     // the entity's cell when the drag began
  ViewCell pointerOrigin;  // pointer cell when the drag began
  ViewCell lastTarget;
};

using ViewportDrag =
    std::variant<std::monostate, PanDrag, StrokeDrag, MarqueeDrag, BlockMoveDrag, EntityMoveDrag>;

}  // namespace tw::editor
