#pragma once
// Small pictures of pixel grids for the resource panes: thumbnails, swatches and palette colours.
#include <QColor>
#include <QPixmap>
#include <array>
#include <string>

#include "core/model/document.h"

namespace tw::editor {
using Colours4 = std::array<QColor, 4>;

// The four colours of a background ("bg") or sprite palette; a missing palette gives palette 0.
Colours4 paletteColours(const ProjectDocument& doc, const std::string& kind, int pal);
const std::array<int, 4>& paletteEntries(const ProjectDocument& doc, const std::string& kind, int pal);
QColor consoleColour(int index);

// The grid at scale (colour 0 transparent when asked), no smoothing.
QPixmap gridPixmap(const PixelGrid& grid, const Colours4& colours, int scale, bool transparentZero);
// A square thumbnail of side px (the grid scaled to fit, centred, on a checker for sprites).
QPixmap thumbnail(const PixelGrid& grid, const Colours4& colours, int side, bool transparentZero);
// A muted square with centred text ("空", "无帧", "?").
QPixmap textThumbnail(const QString& text, int side);

inline int pixelAt(const PixelGrid& g, int x, int y) {
  if (y < 0 || y >= int(g.size()) || x < 0 || x >= int(g[y].size())) return 0;
  char c = g[y][x];
  return (c >= '1' && c <= '3') ? c - '0' : 0;
}
int gridWidth(const PixelGrid& g);
inline int gridHeight(const PixelGrid& g) {
  return int(g.size());
}
}  // namespace tw::editor
