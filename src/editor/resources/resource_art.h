#pragma once
// Small pictures of pixel grids for the resource panes: thumbnails, swatches and palette colours.
// The pictures themselves are drawn by the core drawing code in the project's palettes.
#include <QColor>
#include <QPixmap>
#include <array>
#include <string>

#include "core/model/drawing.h"

namespace tw::editor {
// The colour numbers of a background ("bg") or sprite palette; a missing palette gives palette 0.
const std::array<int, 4>& paletteEntries(const ProjectDocument& doc, const std::string& kind, int pal);
QColor consoleColour(int index);
// A drawn colour for a widget; a missing one gives the fallback.
QColor shownColour(const std::optional<Argb>& colour, const QColor& missing);

// A square thumbnail of side px (the grid scaled to fit, centred, on a checker for sprites, whose
// colour 0 is then left transparent), no smoothing.
QPixmap thumbnail(const PixelGrid& grid, const Colours& colours, int side, bool transparentZero);
// A muted square with centred text ("空", "无帧", "?").
QPixmap textThumbnail(const QString& text, int side);

// The grid as stored: its longest row and its number of rows.
int gridWidth(const PixelGrid& g);
inline int gridHeight(const PixelGrid& g) {
  return int(g.size());
}
}  // namespace tw::editor
