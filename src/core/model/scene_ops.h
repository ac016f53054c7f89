#pragma once
// Scene-editing operations on plain records: painting, fill, blocks, resize, spawn, the
// attribute-quad check and fix, mode switch. Each returns whether (or how much) it changed, so
// callers can skip the undo step when nothing happened. An empty tile id is an empty cell.
#include <optional>
#include <string>

#include "core/model/document.h"

namespace tw {

struct CellRect {
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;  // inclusive, normalised (c0 <= c1, r0 <= r1)
  int width() const { return c1 - c0 + 1; }
  int height() const { return r1 - r0 + 1; }
  bool contains(int c, int r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
  static CellRect spanning(int ca, int ra, int cb, int rb);
};

// Sets one cell; false when out of range or already equal.
bool paint_cell(SceneRecord& scene, int c, int r, const std::string& brush);

// 4-connected flood fill through cells equal to the clicked one (empty counts as a content).
// Returns the number of cells set; 0 when the cell already holds the brush or is out of range.
int flood_fill(SceneRecord& scene, int c, int r, const std::string& brush);

// Copies (or cuts) the source block to the target top-left, clamped so the block stays inside.
// Overlap-safe: the source is read before anything is written. False when the clamped target
// equals the source (nothing happens).
bool block_paste(SceneRecord& scene, const CellRect& source, int target_c, int target_r, bool cut);
// The clamped target used by block_paste.
CellPos clamp_block_target(const SceneRecord& scene, const CellRect& source, int target_c, int target_r);

// The sizes a resize may give (the editor's; the command line allows 4..256 x 4..128).
// The sizes offered for a resize. A project file may hold more (kSceneFileLimits, what loading
// accepts); a scene that is already outside the offered range keeps its size as a bound.
struct SceneSizeLimits {
  int min_cols = 8, max_cols = 256, min_rows = 8, max_rows = 64;
};
inline constexpr SceneSizeLimits kSceneFileLimits{4, 256, 4, 128};
// The offered range widened to include the scene's own size, so that changing one side never
// clamps the other below what the scene holds.
SceneSizeLimits resize_limits_for(const SceneRecord& scene);
// Resize keeping the top-left, rounded and clamped to the limits. New cells take the old first
// cell (or the mode's fill when that is empty); spawn clamped; entities outside removed.
// False when the size does not change.
bool resize_scene(SceneRecord& scene, double cols, double rows, const SceneSizeLimits& limits = {});

// True when the tile id names an image whose solid flag is set (animations do not count).
bool is_solid_image(const ProjectDocument& doc, const std::string& id);
// The spawn rule of a mode ("topdown" / "platformer") for the scene's current tiles.
CellPos compute_spawn(const ProjectDocument& doc, const SceneRecord& scene, const std::string& mode);

// Palette (0..3) of a tile id, or -1 when it names no image and no animation with an image.
int tile_palette(const ProjectDocument& doc, const std::string& id);
// True when the in-grid cells of 2x2 quad (qc, qr) use more than one palette; palette_of(id)
// gives a tile id's palette, or -1 for a cell that has none. The one check behind the editor's
// attribute warning and count_mixed_quads.
template <class PaletteOf>
bool quad_mixed(const TileGrid& tiles, int qc, int qr, PaletteOf&& palette_of) {
  int first = -1;
  for (int r = qr * 2; r < tiles.rows() && r < qr * 2 + 2; ++r)
    for (int c = qc * 2; c < tiles.cols() && c < qc * 2 + 2; ++c) {
      int p = palette_of(tiles.at(c, r));
      if (p < 0) continue;
      if (first < 0)
        first = p;
      else if (p != first)
        return true;
    }
  return false;
}
// Number of 2x2 quads whose known cells use more than one palette.
int count_mixed_quads(const ProjectDocument& doc, const SceneRecord& scene);
// Majority fix of every mixed quad; returns the number of quads changed.
int fix_mixed_quads(const ProjectDocument& doc, SceneRecord& scene);

// Every cell becomes "grass".
void clear_scene(SceneRecord& scene);

// meta.mode and every scene's view become the mode; every spawn is recomputed.
void switch_mode(ProjectDocument& doc, const std::string& mode);

// Scroll speed normalisation: nearest 0.25, clamp 0.25..4; a non-number gives 1.
double normalise_scroll_speed(std::optional<double> typed);
// The scroll axis of a scene's shape: 'y' for more than 30 rows and at most 32 columns, else 'x'.
char scene_scroll_axis(const SceneRecord& scene);
// Whether an autoscroll direction may be chosen for the scene.
bool scroll_direction_allowed(const SceneRecord& scene, const std::string& dir);
// "本场景自动卷屏 → 向右 · 可滚 32 格（约 4.3 秒到尽头）" / "本场景自动卷屏已关闭".
std::string autoscroll_message(const SceneRecord& scene, const std::string& dir, double speed);
std::string scroll_direction_label(const std::string& dir);

}  // namespace tw
