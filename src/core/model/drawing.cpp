/*
 * Turns palettes, pixel grids and scenes of a project into pixels on a Raster. Tile ids resolve
 * through an index of pointers to the document's pixel grids; scene_colours and draw_scene then
 * reduce a scene to its distinct tiles plus one small number per cell, so work done per tile is
 * not repeated per cell. Neither needs the other to have run. Index and resolved tiles borrow from
 * the document and must not outlive it.
 */
#include "core/model/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/model/palette.h"
#include "core/model/pixels.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
// The result points into list, or at a static array, so it must not be kept past a change to list.
// The mask makes any number usable: 6 reads palette 2 and -1 reads palette 3.
const std::array<int, 4>* palette_entries(const std::vector<std::array<int, 4>>& list, int palette) {
  // A palette the project does not hold is drawn as it publishes: every colour $0F.
  static const std::array<int, 4> missing{15, 15, 15, 15};
  const std::size_t p = std::size_t(palette & 3);
  return p < list.size() ? &list[p] : &missing;
}

Colours palette_colours(const std::vector<std::array<int, 4>>& list, int palette) {
  Colours out;
  const std::array<int, 4>* entries = palette_entries(list, palette);
  if (!entries) return out;
  for (int i = 0; i < 4; ++i) out[i] = colour_argb((*entries)[i]);
  return out;
}

struct TileIndex {
  std::unordered_map<std::string, ResolvedTile> tiles;
};

// Frame ids are looked up among the images only, so an animation cannot serve as a frame of
// another.
std::shared_ptr<const TileIndex> index_tiles(const ProjectDocument& doc) {
  auto index = std::make_shared<TileIndex>();
  std::unordered_map<std::string, const ImageRecord*> images;
  for (const auto& im : doc.assets.images) images.emplace(im->id, &*im);
  for (const auto& [id, im] : images)
    index->tiles.emplace(id, ResolvedTile{&im->pixels, im->pal, im->solid, {}, 0});
  for (const auto& cow : doc.assets.animations) {
    const AnimationRecord& an = *cow;
    if (index->tiles.count(an.id)) continue;
    ResolvedTile t;
    for (const std::string& frame : an.frames) {
      auto it = images.find(frame);
      if (it != images.end()) t.frames.push_back({&it->second->pixels, it->second->pal});
    }
    // An animation without an existing frame gets no entry, so its id resolves to nothing unless a
    // later animation of the same id has frames. The front() calls below depend on this check.
    if (t.frames.empty()) continue;
    t.pixels = t.frames.front().pixels;
    t.pal = t.frames.front().pal;
    t.solid = an.solid;
    t.fps = an.fps == 0 ? 4 : an.fps;
    index->tiles.emplace(an.id, std::move(t));
  }
  return index;
}

// The tile ids of a scene mapped to small numbers, each distinct id resolved once.
struct CellTiles {
  std::vector<const ResolvedTile*> distinct;  // nullptr: resolves to nothing
  std::vector<std::uint32_t> cells;           // row by row, index into distinct
};

// Ids are numbered by first appearance: a row of a, a, b gives cells 0, 0, 1. An unknown id takes
// a number too, with a nullptr entry, so it is searched once. The pointers lead into index, which
// must outlive the result.
CellTiles cell_tiles(const SceneRecord& scene, const TileIndex& index) {
  CellTiles out;
  const TileGrid& g = scene.tiles;
  out.cells.resize(g.size());
  std::unordered_map<std::string_view, std::uint32_t> seen;
  for (int r = 0; r < g.rows(); ++r) {
    const auto& row = g.row(r);
    const std::string* last = nullptr;
    std::uint32_t last_index = 0;
    for (int c = 0; c < g.cols(); ++c) {
      const std::string& id = row[c];
      if (!last || id != *last) {
        auto it = seen.find(id);
        if (it == seen.end()) {
          auto found = index.tiles.find(id);
          out.distinct.push_back(found == index.tiles.end() ? nullptr : &found->second);
          it = seen.emplace(id, std::uint32_t(out.distinct.size() - 1)).first;
        }
        last = &id;
        last_index = it->second;
      }
      out.cells[std::size_t(r) * g.cols() + c] = last_index;
    }
  }
  return out;
}

// When present is false the 0 is no colour number; both callers test the flag and use black
// instead.
int backdrop_index(const ProjectDocument& doc, bool& present) {
  const auto& bg = doc.palettes->bg;
  present = !bg.empty();
  return present ? bg.front()[0] : 0;
}
}  // namespace

Colours bg_colours(const ProjectDocument& doc, int palette) {
  return palette_colours(doc.palettes->bg, palette);
}
Colours spr_colours(const ProjectDocument& doc, int palette) {
  return palette_colours(doc.palettes->spr, palette);
}
const std::array<int, 4>* bg_entries(const ProjectDocument& doc, int palette) {
  return palette_entries(doc.palettes->bg, palette);
}
const std::array<int, 4>* spr_entries(const ProjectDocument& doc, int palette) {
  return palette_entries(doc.palettes->spr, palette);
}

std::string colour_text(const std::optional<Argb>& colour) {
  if (!colour) return {};
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", unsigned(*colour & 0xFFFFFFu));
  return buf;
}

// The lambda shares ownership of the index, so copies of the resolver keep it alive. Records added
// to the document later are not found until resolve_tile is called again.
TileResolver resolve_tile(const ProjectDocument& doc) {
  std::shared_ptr<const TileIndex> index = index_tiles(doc);
  return [index](const std::string& id) -> std::optional<ResolvedTile> {
    auto it = index->tiles.find(id);
    if (it == index->tiles.end()) return std::nullopt;
    return it->second;
  };
}

// Cells with palettes 1, 2, 2, 1 give counts 0, 2, 2, 0: palette 1 beats the count of 0, palette 2
// then fails the strict comparison, so pal is 1 and mixed is true.
AttributeArea attribute_of_area(const std::vector<std::uint8_t>& cell_pals, int cols, int rows, int ac,
                                int ar) {
  int count[4] = {0, 0, 0, 0};
  for (int dr = 0; dr < 2; ++dr)
    for (int dc = 0; dc < 2; ++dc) {
      int c = ac * 2 + dc, r = ar * 2 + dr;
      if (c < 0 || r < 0 || c >= cols || r >= rows) continue;
      std::size_t i = std::size_t(r) * cols + c;
      // kNoPalette has to be tested before the mask, since 255 & 3 is 3 and an unresolved cell
      // would count as palette 3.
      if (i >= cell_pals.size() || cell_pals[i] == kNoPalette) continue;
      ++count[cell_pals[i] & 3];
    }
  AttributeArea area;
  int kinds = 0;
  for (int p = 0; p < 4; ++p) {
    if (count[p] > 0) ++kinds;
    if (count[p] > count[area.pal]) area.pal = p;
  }
  area.mixed = kinds > 1;
  return area;
}

const Colours& SceneColours::colours_at(int c, int r) const {
  if (c < 0 || r < 0 || c >= cols || r >= rows) return palettes[0];
  std::uint8_t p = cell_pals[std::size_t(r) * cols + c];
  return palettes[p == kNoPalette ? 0 : p & 3];
}

SceneColours scene_colours(const SceneRecord& scene, const ProjectDocument& doc) {
  SceneColours out;
  out.cols = scene.tiles.cols();
  out.rows = scene.tiles.rows();
  auto index = index_tiles(doc);
  CellTiles tiles = cell_tiles(scene, *index);
  out.cell_pals.resize(tiles.cells.size());
  for (std::size_t i = 0; i < tiles.cells.size(); ++i) {
    const ResolvedTile* t = tiles.distinct[tiles.cells[i]];
    out.cell_pals[i] = t ? std::uint8_t(t->pal & 3) : kNoPalette;
  }
  bool present = false;
  int back = backdrop_index(doc, present);
  out.backdrop = present ? colour_argb(back) : argb(0, 0, 0);
  for (int p = 0; p < 4; ++p) {
    out.palettes[p] = bg_colours(doc, p);
    // Colour 0 is common to the four background palettes, so each one's own first entry gives way
    // to the backdrop.
    out.palettes[p][0] = out.backdrop;
  }
  // Rounding up keeps an odd last column or row: 33 columns give 17 areas, the last with cells in
  // its left half only.
  out.area_cols = (out.cols + 1) / 2;
  out.area_rows = (out.rows + 1) / 2;
  out.areas.reserve(std::size_t(out.area_cols) * out.area_rows);
  for (int ar = 0; ar < out.area_rows; ++ar)
    for (int ac = 0; ac < out.area_cols; ++ac) {
      AttributeArea a = attribute_of_area(out.cell_pals, out.cols, out.rows, ac, ar);
      out.areas.push_back(a);
      if (a.mixed) out.conflicts.push_back({ac, ar});
    }
  return out;
}

// Pixel values index colours directly and must be 0..3. Scale is used as given; the picture
// functions below raise it to at least 1 first.
void draw_grid(Raster& surface, const PixelGrid& grid, const Colours& colours, int x, int y, int scale,
               bool transparent0) {
  GridTiles size = grid_size(grid);
  for (int row = 0; row < size.h * 8; ++row)
    for (int col = 0; col < size.w * 8; ++col) {
      int v = pixel_at(grid, col, row);
      if (transparent0 && v == 0) continue;
      if (!colours[v]) continue;
      surface.fill_rect(x + col * scale, y + row * scale, scale, scale, *colours[v]);
    }
}

Raster grid_picture(const PixelGrid& grid, const Colours& colours, int scale) {
  GridTiles size = grid_size(grid);
  scale = std::max(1, scale);
  Raster out(size.w * 8 * scale, size.h * 8 * scale, 0);
  draw_grid(out, grid, colours, 0, 0, scale);
  return out;
}

Raster cell_picture(const PixelGrid& grid, const Colours& colours, int scale) {
  scale = std::max(1, scale);
  Raster out(8 * scale, 8 * scale, 0);
  draw_grid(out, grid, colours, 0, 0, scale);  // clipped to the one cell
  return out;
}

// First renders each distinct tile into a block, then copies the visible part of a block for each
// cell. The writes go straight to the surface's memory, so the column and row limits below are the
// only clipping.
void draw_scene(Raster& surface, const SceneRecord& scene, const ProjectDocument& doc, int x, int y,
                int scale, std::optional<Argb> backdrop) {
  const int cols = scene.tiles.cols(), rows = scene.tiles.rows();
  scale = std::max(1, scale);
  const int cell = 8 * scale;

  auto index = index_tiles(doc);
  CellTiles tiles = cell_tiles(scene, *index);
  bool present = false;
  const int back = backdrop_index(doc, present);
  const Argb scene_back = present ? colour_argb(back) : argb(0, 0, 0);

  // Each distinct tile once, as 8 rows of one scaled cell width. A pixel that draws nothing
  // shows the caller's backdrop, so with a backdrop every block is opaque and can be copied.
  const Argb hole = backdrop ? (*backdrop | 0u) : 0u;
  std::vector<std::vector<Argb>> blocks(tiles.distinct.size());
  std::vector<bool> opaque(tiles.distinct.size(), true);
  for (std::size_t i = 0; i < tiles.distinct.size(); ++i) {
    std::vector<Argb>& block = blocks[i];
    // Scaled rows are identical, so eight are enough and the copy below picks one by yy / scale.
    // At scale 2 a block is 8 rows of 16, and pixel (3, 1) fills entries 22 and 23.
    block.assign(std::size_t(8) * cell, hole);
    const ResolvedTile* t = tiles.distinct[i];
    if (t) {
      Colours colours = bg_colours(doc, t->pal);
      // Value 0 shows the document's backdrop, while a cell without a tile keeps hole, the
      // caller's choice.
      colours[0] = scene_back;
      for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 8; ++px) {
          const auto& c = colours[pixel_at(*t->pixels, px, py)];
          if (c) std::fill_n(block.begin() + py * cell + px * scale, scale, *c);
        }
    }
    // Without a backdrop, 0 marks a hole; only blocks free of it may be copied whole.
    if (!backdrop)
      for (Argb v : block) opaque[i] = opaque[i] && v != 0;
  }

  const int sw = surface.width(), sh = surface.height();
  Argb* data = surface.data();
  // Columns that reach into the surface.
  const long long right = (long long)sw - x;
  // The start rounds down and the end up: x = -20, cell 8 and a surface 256 wide give c0 = 2 and
  // c1 = 35, both capped at cols.
  const int c0 = x < 0 ? int(std::min<long long>(cols, -(long long)x / cell)) : 0;
  const int c1 = right <= 0 ? 0 : int(std::min<long long>(cols, (right + cell - 1) / cell));
  for (int r = 0; r < rows; ++r) {
    const int top = y + r * cell;
    if (top >= sh || top + cell <= 0) continue;
    const int y0 = std::max(0, -top), y1 = std::min(cell, sh - top);
    for (int c = c0; c < c1; ++c) {
      const int left = x + c * cell;
      const int x0 = std::max(0, -left), x1 = std::min(cell, sw - left);
      if (x1 <= x0) continue;
      const std::uint32_t k = tiles.cells[std::size_t(r) * cols + c];
      const std::vector<Argb>& block = blocks[k];
      for (int yy = y0; yy < y1; ++yy) {
        const Argb* src = block.data() + (yy / scale) * cell;
        Argb* dst = data + std::size_t(top + yy) * sw + left;
        if (opaque[k]) {
          std::copy(src + x0, src + x1, dst + x0);
        } else {
          for (int xx = x0; xx < x1; ++xx)
            if (src[xx]) dst[xx] = src[xx];
        }
      }
    }
  }
}

// With padding 4, t is 2 and a 64 x 32 rect leaves an inner area of 56 x 24. colours[2] plays no
// part.
PixelRect draw_window_box(Raster& surface, const PixelRect& rect, const Colours& colours,
                          const std::string& style, double padding) {
  const int t = std::max(1, int(js::round_half(padding / 2)));
  const Argb c0 = colours[0].value_or(argb(0, 0, 0));
  const Argb c1 = colours[1].value_or(argb(0x22, 0x22, 0x22));
  const Argb c3 = colours[3].value_or(argb(0xFF, 0xFF, 0xFF));
  const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
  if (w > 4 * t && h > 4 * t) {
    // Each pixel once: the border ring, the band ring inside it, then the inside.
    auto ring = [&](int i, Argb c) {
      // i is the ring's distance from the edge. The side strips stop t short at both ends, where
      // the top and bottom strips already lie.
      surface.fill_rect(x + i, y + i, w - 2 * i, t, c);
      surface.fill_rect(x + i, y + h - i - t, w - 2 * i, t, c);
      surface.fill_rect(x + i, y + i + t, t, h - 2 * i - 2 * t, c);
      surface.fill_rect(x + w - i - t, y + i + t, t, h - 2 * i - 2 * t, c);
    };
    ring(0, c3);
    ring(t, c0);
    surface.fill_rect(x + 2 * t, y + 2 * t, w - 4 * t, h - 4 * t, c1);
  } else {
    // Strips can overlap in a rect this small, so order decides: later fills cover earlier ones.
    surface.fill_rect(x, y, w, h, c1);
    surface.fill_rect(x, y, w, t, c3);
    surface.fill_rect(x, y + h - t, w, t, c3);
    surface.fill_rect(x, y, t, h, c3);
    surface.fill_rect(x + w - t, y, t, h, c3);
    surface.fill_rect(x + t, y + t, w - 2 * t, h - 2 * t, c0);
    surface.fill_rect(x + 2 * t, y + 2 * t, w - 4 * t, h - 4 * t, c1);
  }
  if (style == "box") {
    const int s = 2 * t;
    // Each square spans t to 3t from the edge and the inside begins at 2t, so it covers a t x t
    // corner of the returned area. Drawn last, or the band and inside would cover it.
    surface.fill_rect(x + t, y + t, s, s, c3);
    surface.fill_rect(x + w - t - s, y + t, s, s, c3);
    surface.fill_rect(x + t, y + h - t - s, s, s, c3);
    surface.fill_rect(x + w - t - s, y + h - t - s, s, s, c3);
  }
  return {x + 2 * t, y + 2 * t, w - 4 * t, h - 4 * t};
}
}  // namespace tw
