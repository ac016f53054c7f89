#pragma once
// Drawing pictures, scenes and window frames in the console colours onto a Raster.
// Nothing is smoothed: every picture pixel becomes a scale x scale square.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/model/raster.h"

namespace tw {
// The four colours of a palette; a missing colour draws nothing.
using Colours = std::array<std::optional<Argb>, 4>;

// Background / sprite palette number & 3; a palette the project lacks draws as it publishes,
// every colour $0F.
Colours bg_colours(const ProjectDocument& doc, int palette);
Colours spr_colours(const ProjectDocument& doc, int palette);
// The colour numbers behind those colours, by the same rule (never nullptr).
const std::array<int, 4>* bg_entries(const ProjectDocument& doc, int palette);
const std::array<int, 4>* spr_entries(const ProjectDocument& doc, int palette);
// The colour as the user reads it, "#RRGGBB" (empty for a missing colour).
std::string colour_text(const std::optional<Argb>& colour);

struct TileFrame {
  const PixelGrid* pixels;
  int pal;
};
// What a tile id draws: an image, or an animation shown by its first existing frame.
// The pointers stay valid while the document they came from lives.
struct ResolvedTile {
  const PixelGrid* pixels = nullptr;
  int pal = 0;
  bool solid = false;
  std::vector<TileFrame> frames;  // an animation's existing frame images; empty for an image
  int fps = 0;                    // the animation's rate (4 when stored as 0); 0 for an image
};
using TileResolver = std::function<std::optional<ResolvedTile>(const std::string& id)>;
// Indexes the document's images and animations once; the first record of an id wins and
// images come before animations.
TileResolver resolve_tile(const ProjectDocument& doc);

// One palette per 2 x 2 cell area, as the console stores backgrounds.
struct AttributeArea {
  int pal = 0;
  bool mixed = false;
};
constexpr std::uint8_t kNoPalette = 255;  // a cell whose tile resolves to nothing
// Counts the palettes of the up to four cells of area (ac, ar), skipping cells outside the grid
// and kNoPalette; the most frequent wins, the lowest number on ties, 0 when none counts.
AttributeArea attribute_of_area(const std::vector<std::uint8_t>& cell_pals, int cols, int rows, int ac,
                                int ar);

struct SceneColours {
  int cols = 0, rows = 0;
  std::vector<std::uint8_t> cell_pals;  // row by row: the tile's palette & 3, or kNoPalette
  Argb backdrop = 0xFF000000u;          // colour 0 of background palette 0
  std::array<Colours, 4> palettes;      // background palettes with entry 0 replaced by the backdrop
  int area_cols = 0, area_rows = 0;
  std::vector<AttributeArea> areas;  // area row by area row
  std::vector<CellPos> conflicts;    // areas (in area units) holding more than one palette

  // The colours a cell is drawn in (palette 0 for kNoPalette and cells outside the grid).
  const Colours& colours_at(int c, int r) const;
};
SceneColours scene_colours(const SceneRecord& scene, const ProjectDocument& doc);

// Fills scale x scale squares at (x + column*scale, y + row*scale) for the grid's full size;
// with transparent0 the pixels of value 0 are skipped.
void draw_grid(Raster& surface, const PixelGrid& grid, const Colours& colours, int x, int y, int scale = 1,
               bool transparent0 = false);
// A transparent raster of the grid's full size times scale, with the grid drawn on it.
Raster grid_picture(const PixelGrid& grid, const Colours& colours, int scale = 4);
// Exactly one cell (8*scale square): the grid's top-left 8 x 8 pixels.
Raster cell_picture(const PixelGrid& grid, const Colours& colours, int scale = 4);

// Fills cols*8*scale x rows*8*scale at (x, y) with the backdrop, then draws every cell's tile
// (an animation's first frame; a larger picture's top-left cell) opaque in the cell's colours.
void draw_scene(Raster& surface, const SceneRecord& scene, const ProjectDocument& doc, int x, int y,
                int scale = 1, std::optional<Argb> backdrop = argb(0, 0, 0));

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};
// The frame of an on-screen window. Border t = max(1, round(padding / 2)); missing colours
// default to c0 black, c1 #222222, c3 white. Style "box" adds corner squares. Returns the
// inner area (inset by 2t on each side).
PixelRect draw_window_box(Raster& surface, const PixelRect& rect, const Colours& colours,
                          const std::string& style = "box", double padding = 4);
}  // namespace tw
