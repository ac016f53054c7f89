#pragma once
#include <QPixmap>

namespace tw::editor {
// The small pixel mark beside the product name: a cartridge drawn on an 8 x 8 grid.
QPixmap brandMark(int size);
}  // namespace tw::editor
