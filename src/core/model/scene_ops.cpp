/*
 * Edits scene records in place and answers questions about their tiles, spawn and scrolling. Cell
 * edits go through the scene's TileGrid after a range check, and their results tell the caller
 * whether work was done. Solidity and palette are looked up by tile id in the project document:
 * compute_spawn rests on the first, the quad check and fix on the second. switch_mode sets each
 * scene's view and then recomputes its spawn. The scroll functions read scene.cols and scene.rows,
 * which resize_scene keeps in step with the grid.
 */
#include "core/model/scene_ops.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/model/queries.h"
#include "core/util/jsnum.h"

namespace tw {

CellRect CellRect::spanning(int ca, int ra, int cb, int rb) {
  return {std::min(ca, cb), std::min(ra, rb), std::max(ca, cb), std::max(ra, rb)};
}

bool paint_cell(SceneRecord& scene, int c, int r, const std::string& brush) {
  if (!scene.tiles.in_range(c, r) || scene.tiles.at(c, r) == brush) return false;
  scene.tiles.set(c, r, brush);
  return true;
}

int flood_fill(SceneRecord& scene, int c, int r, const std::string& brush) {
  TileGrid& g = scene.tiles;
  if (!g.in_range(c, r)) return 0;
  // A copy, not a reference: the first set overwrites this very cell, and later neighbours must
  // still compare with the old id.
  const std::string target = g.at(c, r);
  if (target == brush) return 0;
  const int cols = g.cols();
  std::vector<char> seen(g.size(), 0);
  std::vector<int> stack{r * cols + c};
  seen[std::size_t(r) * cols + c] = 1;
  int count = 0;
  while (!stack.empty()) {
    int idx = stack.back();
    stack.pop_back();
    int cc = idx % cols, rr = idx / cols;
    g.set(cc, rr, brush);
    ++count;
    const int next[4][2] = {{cc + 1, rr}, {cc - 1, rr}, {cc, rr + 1}, {cc, rr - 1}};
    for (const auto& n : next) {
      // Must come before the index is computed: in a 16-column grid (-1, 2) would give 31, which
      // is cell (15, 1) at the far end of the row above.
      if (!g.in_range(n[0], n[1])) continue;
      std::size_t ni = std::size_t(n[1]) * cols + n[0];
      if (seen[ni] || g.at(n[0], n[1]) != target) continue;
      // Marked when pushed, not when popped, so a cell reachable from two sides enters the stack
      // once and count stays exact.
      seen[ni] = 1;
      stack.push_back(static_cast<int>(ni));
    }
  }
  return count;
}

CellPos clamp_block_target(const SceneRecord& scene, const CellRect& s, int tc, int tr) {
  // The floor of 0 keeps the clamp bounds in order when the block is wider than the scene. With 16
  // columns, a 3-wide block may start at 0..13 and a 20-wide one only at 0.
  int maxc = std::max(0, scene.tiles.cols() - s.width());
  int maxr = std::max(0, scene.tiles.rows() - s.height());
  return {std::clamp(tc, 0, maxc), std::clamp(tr, 0, maxr)};
}

bool block_paste(SceneRecord& scene, const CellRect& s, int tc, int tr, bool cut) {
  TileGrid& g = scene.tiles;
  CellPos t = clamp_block_target(scene, s, tc, tr);
  // Compared after clamping, so a block pushed against an edge it already touches counts as
  // unmoved, and a cut then clears nothing.
  if (t.c == s.c0 && t.r == s.r0) return false;
  const int w = s.width(), h = s.height();
  std::vector<std::string> block;
  block.reserve(std::size_t(w) * h);
  // Cells outside the grid are stored as empty ids, which keeps the block at w * h entries for the
  // indexing below.
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      block.push_back(g.in_range(s.c0 + c, s.r0 + r) ? g.at(s.c0 + c, s.r0 + r) : std::string());
  if (cut) {
    // Clearing comes before writing so an overlapping move survives: shifting columns 2..4 to 3..5
    // empties 2..4, then fills 3..5, leaving only column 2 empty.
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        if (g.in_range(s.c0 + c, s.r0 + r)) g.set(s.c0 + c, s.r0 + r, std::string());
  }
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (g.in_range(t.c + c, t.r + r)) g.set(t.c + c, t.r + r, block[std::size_t(r) * w + c]);
  return true;
}

SceneSizeLimits resize_limits_for(const SceneRecord& scene) {
  SceneSizeLimits limits;
  // A scene of 100 rows raises max_rows from 64 to 100; one of 4 columns lowers min_cols from 8 to
  // 4.
  limits.min_cols = std::min(limits.min_cols, scene.cols);
  limits.max_cols = std::max(limits.max_cols, scene.cols);
  limits.min_rows = std::min(limits.min_rows, scene.rows);
  limits.max_rows = std::max(limits.max_rows, scene.rows);
  return limits;
}

bool resize_scene(SceneRecord& scene, double cols_in, double rows_in, const SceneSizeLimits& limits) {
  const int old_cols = scene.tiles.cols(), old_rows = scene.tiles.rows();
  auto pick = [](double v, int current, int lo, int hi) {
    // NaN or infinity keeps the current size, without applying the limits to it.
    if (!std::isfinite(v)) return current;
    return static_cast<int>(js::clamp(js::round_half(v), lo, hi));
  };
  const int cols = pick(cols_in, old_cols, limits.min_cols, limits.max_cols);
  const int rows = pick(rows_in, old_rows, limits.min_rows, limits.max_rows);
  if (cols == old_cols && rows == old_rows) return false;
  std::string fill = scene.tiles.size() ? scene.tiles.at(0, 0) : std::string();
  if (fill.empty()) fill = scene.view == "platformer" ? "sky" : "grass";
  // The old grid stays intact until the overlap is copied. Going from 16x12 to 20x10 copies 16x10
  // cells and leaves the fill in the four new columns.
  TileGrid next(cols, rows, fill);
  for (int r = 0; r < std::min(rows, old_rows); ++r)
    for (int c = 0; c < std::min(cols, old_cols); ++c) next.set(c, r, scene.tiles.at(c, r));
  scene.tiles = std::move(next);
  scene.cols = cols;
  scene.rows = rows;
  // Spawn is moved to the nearest remaining cell, while entities beyond the new edge are dropped.
  // The upper bound must not be negative, so the limits need minimums of at least 1.
  scene.spawn.c = std::clamp(scene.spawn.c, 0, cols - 1);
  scene.spawn.r = std::clamp(scene.spawn.r, 0, rows - 1);
  std::erase_if(scene.entities, [&](const EntityRecord& e) { return e.c >= cols || e.r >= rows; });
  return true;
}

bool is_solid_image(const ProjectDocument& doc, const std::string& id) {
  const ImageRecord* img = find_image(doc, id);
  return img && img->solid;
}

CellPos compute_spawn(const ProjectDocument& doc, const SceneRecord& scene, const std::string& mode) {
  const TileGrid& g = scene.tiles;
  const int cols = g.cols(), rows = g.rows();
  // Outside the grid counts as not solid.
  auto solid = [&](int c, int r) { return g.in_range(c, r) && is_solid_image(doc, g.at(c, r)); };
  if (mode == "platformer") {
    // Takes the leftmost column from 1 on, and in it the lowest clear cell with solid ground below
    // and clear space above. With 12 rows and solid rows 10 and 11, column 1 gives (1, 9). Without
    // such a cell the centre search below decides, as it does for other modes.
    for (int c = 1; c < cols; ++c)
      for (int r = rows - 2; r >= 1; --r)
        if (!solid(c, r) && solid(c, r + 1) && !solid(c, r - 1)) return {c, r};
  }
  const int cc = cols / 2, cr = rows / 2;
  if (g.in_range(cc, cr) && !solid(cc, cr)) return {cc, cr};
  // Widens a square around the centre. Its inner cells were rejected at smaller d, so a hit lies
  // exactly d away, leftmost column first and then topmost row. (0, 0) remains when no cell is
  // free.
  for (int d = 1; d < std::max(cols, rows); ++d)
    for (int dc = -d; dc <= d; ++dc)
      for (int dr = -d; dr <= d; ++dr) {
        int c = cc + dc, r = cr + dr;
        if (g.in_range(c, r) && !solid(c, r)) return {c, r};
      }
  return {0, 0};
}

int tile_palette(const ProjectDocument& doc, const std::string& id) {
  if (id.empty()) return -1;
  // The mask keeps the result in 0..3 (a pal of 6 gives 2), which fix_mixed_quads relies on to
  // index its four counters. An image takes precedence over an animation with the same id.
  if (const ImageRecord* img = find_image(doc, id)) return img->pal & 3;
  if (const AnimationRecord* an = find_animation(doc, id))
    for (const auto& frame : an->frames)
      if (const ImageRecord* img = find_image(doc, frame)) return img->pal & 3;
  return -1;
}

namespace {
// Calls fn(cells) for each quad, with the in-grid cells of the quad in reading order.
template <class Fn>
void for_each_quad(const SceneRecord& scene, Fn&& fn) {
  const int cols = scene.tiles.cols(), rows = scene.tiles.rows();
  for (int qr = 0; qr < rows; qr += 2)
    for (int qc = 0; qc < cols; qc += 2) {
      CellPos cells[4];
      int n = 0;
      // Quads at an odd right or bottom edge are cut short: in a 5x3 grid the last one holds a
      // single cell, so n runs from 1 to 4.
      for (int r = qr; r < std::min(rows, qr + 2); ++r)
        for (int c = qc; c < std::min(cols, qc + 2); ++c) cells[n++] = {c, r};
      fn(cells, n);
    }
}

// Remembers the palette of each id, -1 included, so tile_palette runs once per distinct id. It
// holds the document by reference and keeps old answers, so use one instance only while the images
// stay unchanged.
struct PaletteCache {
  const ProjectDocument& doc;
  std::map<std::string, int> known;
  int operator()(const std::string& id) {
    auto it = known.find(id);
    if (it != known.end()) return it->second;
    return known[id] = tile_palette(doc, id);
  }
};
}  // namespace

int count_mixed_quads(const ProjectDocument& doc, const SceneRecord& scene) {
  PaletteCache pal{doc, {}};
  int mixed = 0;
  for (int qr = 0; qr * 2 < scene.tiles.rows(); ++qr)
    for (int qc = 0; qc * 2 < scene.tiles.cols(); ++qc) mixed += quad_mixed(scene.tiles, qc, qr, pal);
  return mixed;
}

int fix_mixed_quads(const ProjectDocument& doc, SceneRecord& scene) {
  PaletteCache pal{doc, {}};
  int changed = 0;
  // Quads do not overlap, so repairing one cannot upset another. Cells with palettes 1, 2, 2 and
  // none give counts {0, 1, 2, 0}: palette 2 wins, the first cell takes a palette 2 id, and the
  // last is left alone.
  for_each_quad(scene, [&](const CellPos* cells, int n) {
    int count[4] = {0, 0, 0, 0};
    int used = 0;
    for (int i = 0; i < n; ++i) {
      int p = pal(scene.tiles.at(cells[i].c, cells[i].r));
      if (p < 0) continue;
      if (count[p]++ == 0) ++used;
    }
    if (used <= 1) return;
    // The strict comparison lets the lower palette number win a tie: two cells of palette 3 and
    // two of palette 1 give 1.
    int win = 0;
    for (int p = 1; p < 4; ++p)
      if (count[p] > count[win]) win = p;
    // Most frequent content among the winner's cells, first met on ties.
    std::vector<std::pair<std::string, int>> contents;
    for (int i = 0; i < n; ++i) {
      const std::string& id = scene.tiles.at(cells[i].c, cells[i].r);
      if (pal(id) != win) continue;
      auto it = std::find_if(contents.begin(), contents.end(), [&](const auto& e) { return e.first == id; });
      if (it == contents.end())
        contents.emplace_back(id, 1);
      else
        ++it->second;
    }
    // Never empty here, because the winning palette was counted on at least one cell.
    std::string replacement = contents.front().first;
    int best = contents.front().second;
    for (const auto& [id, k] : contents)
      if (k > best) {
        best = k;
        replacement = id;
      }
    for (int i = 0; i < n; ++i) {
      int p = pal(scene.tiles.at(cells[i].c, cells[i].r));
      if (p >= 0 && p != win) scene.tiles.set(cells[i].c, cells[i].r, replacement);
    }
    ++changed;
  });
  return changed;
}

void clear_scene(SceneRecord& scene) {
  scene.tiles = TileGrid(scene.tiles.cols(), scene.tiles.rows(), "grass");
}

void switch_mode(ProjectDocument& doc, const std::string& mode) {
  doc.meta.edit().mode = mode;
  for (auto& scene : doc.scenes) {
    SceneRecord& s = scene.edit();
    s.view = mode;
    s.spawn = compute_spawn(doc, s, mode);
  }
}

double normalise_scroll_speed(std::optional<double> typed) {
  if (!typed || !std::isfinite(*typed)) return 1;
  // 1.13 becomes 1.25 and 10 becomes 4. The lower bound above zero also makes the result usable as
  // the divisor in autoscroll_message.
  return js::clamp(js::round_step(*typed, 0.25), 0.25, 4);
}

char scene_scroll_axis(const SceneRecord& scene) {
  return scene.rows > 30 && scene.cols <= 32 ? 'y' : 'x';
}

bool scroll_direction_allowed(const SceneRecord& scene, const std::string& dir) {
  if (dir == "none") return true;
  char axis = (dir == "left" || dir == "right") ? 'x' : (dir == "up" || dir == "down") ? 'y' : 0;
  if (axis == 0 || axis != scene_scroll_axis(scene)) return false;
  // Axis 'y' already implies more than 30 rows, so this last test only turns away 'x' scenes of 32
  // columns or fewer.
  return axis == 'x' ? scene.cols > 32 : scene.rows > 30;
}

std::string scroll_direction_label(const std::string& dir) {
  if (dir == "right") return "向右";
  if (dir == "left") return "向左";
  if (dir == "down") return "向下";
  if (dir == "up") return "向上";
  return "不卷屏";
}

std::string autoscroll_message(const SceneRecord& scene, const std::string& dir, double speed) {
  if (dir == "none") return "本场景自动卷屏已关闭";
  bool x = dir == "left" || dir == "right";
  int n = x ? scene.cols - 32 : scene.rows - 30;
  // For 64 columns at speed 2, n is 32 and t is 32 * 8 / 2 / 60, shown as 2.1. Speed must not be
  // zero when n is positive.
  double t = n <= 0 ? 0 : n * 8.0 / speed / 60.0;
  return "本场景自动卷屏 → " + scroll_direction_label(dir) + " · 可滚 " + std::to_string(n) + " 格（约 " +
         js::to_fixed(t, 1) + " 秒到尽头）";
}

}  // namespace tw
