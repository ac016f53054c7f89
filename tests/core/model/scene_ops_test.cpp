#include "core/model/scene_ops.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {
ImageRecord image(const std::string& id, int pal, bool solid) {
  ImageRecord img;
  img.id = img.name = id;
  img.pal = pal;
  img.solid = solid;
  img.pixels = PixelGrid(8, "........");
  return img;
}

// Images: a (pal 0), b (pal 1), c (pal 2), wall (pal 1, solid); animation "an" over b.
ProjectDocument small_doc() {
  ProjectDocument doc;
  for (auto img : {image("a", 0, false), image("b", 1, false), image("c", 2, false), image("wall", 1, true),
                   image("grass", 0, false), image("sky", 3, false)})
    doc.assets.images.emplace_back(img);
  AnimationRecord an;
  an.id = "an";
  an.frames = {"missing", "b"};
  doc.assets.animations.emplace_back(an);
  return doc;
}

// Rows of single-letter cells; '.' is an empty cell, 'W' the solid wall.
SceneRecord scene_from(std::vector<std::string> rows) {
  SceneRecord s;
  s.rows = int(rows.size());
  s.cols = int(rows[0].size());
  s.tiles = TileGrid(s.cols, s.rows, "");
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.cols; ++c) {
      char ch = rows[r][c];
      s.tiles.set(c, r, ch == '.' ? "" : ch == 'W' ? "wall" : std::string(1, ch));
    }
  return s;
}

std::vector<std::string> rows_of(const SceneRecord& s) {
  std::vector<std::string> out;
  for (int r = 0; r < s.tiles.rows(); ++r) {
    std::string line;
    for (int c = 0; c < s.tiles.cols(); ++c) {
      const std::string& id = s.tiles.at(c, r);
      line += id.empty() ? '.' : id == "wall" ? 'W' : id[0];
    }
    out.push_back(line);
  }
  return out;
}
}  // namespace

TEST(SceneOps, FloodFillIsFourConnectedAndEmptyCounts) {
  struct Case {
    std::vector<std::string> before;
    int c, r;
    std::string brush;
    int filled;
    std::vector<std::string> after;
  } cases[] = {
      {{"..a", ".aa", "a.."}, 0, 0, "b", 3, {"bba", "baa", "a.."}},  // diagonal does not connect
      {{"aaa", "aaa"}, 1, 1, "a", 0, {"aaa", "aaa"}},                 // already the brush
      {{"ab", "ba"}, 0, 0, "c", 1, {"cb", "ba"}},
  };
  for (auto& k : cases) {
    SceneRecord s = scene_from(k.before);
    EXPECT_EQ(flood_fill(s, k.c, k.r, k.brush), k.filled);
    EXPECT_EQ(rows_of(s), k.after);
  }
  SceneRecord big;
  big.tiles = TileGrid(256, 128, "");
  EXPECT_EQ(flood_fill(big, 3, 3, "a"), 256 * 128);  // iterative: no deep recursion
}

TEST(SceneOps, BlockPasteCopiesCutsAndHandlesOverlap) {
  SceneRecord s = scene_from({"ab..", "ca..", "...."});
  // Cut 2x2 one cell to the right: the uncovered left column becomes empty.
  EXPECT_TRUE(block_paste(s, CellRect{0, 0, 1, 1}, 1, 0, true));
  EXPECT_EQ(rows_of(s), (std::vector<std::string>{".ab.", ".ca.", "...."}));
  // Copy clamped to stay inside the scene.
  SceneRecord t = scene_from({"ab..", "ca..", "...."});
  EXPECT_TRUE(block_paste(t, CellRect{0, 0, 1, 1}, 10, 10, false));
  EXPECT_EQ(rows_of(t), (std::vector<std::string>{"ab..", "caab", "..ca"}));
  // Onto its own place: nothing.
  EXPECT_FALSE(block_paste(t, CellRect{1, 1, 2, 2}, 1, 1, true));
}

TEST(SceneOps, ResizeKeepsTopLeftFillsWithFirstCellAndDropsEntities) {
  SceneRecord s;
  s.view = "topdown";
  s.cols = 10;
  s.rows = 10;
  s.tiles = TileGrid(10, 10, "b");
  s.tiles.set(0, 0, "a");
  s.tiles.set(9, 9, "c");
  s.spawn = {9, 9};
  EntityRecord inside, outside;
  inside.c = 2;
  outside.c = 9;
  s.entities = {inside, outside};
  EXPECT_TRUE(resize_scene(s, 8.4, 12));
  EXPECT_EQ(s.cols, 8);
  EXPECT_EQ(s.rows, 12);
  EXPECT_EQ(s.tiles.at(7, 7), "b");
  EXPECT_EQ(s.tiles.at(0, 11), "a");  // new cells take the first cell
  EXPECT_EQ(s.spawn, (CellPos{7, 9}));
  ASSERT_EQ(s.entities.size(), 1u);
  EXPECT_FALSE(resize_scene(s, 8, 12));
  EXPECT_FALSE(resize_scene(s, std::nan(""), 12));  // invalid entry keeps the value
  EXPECT_TRUE(resize_scene(s, 1000, 3));
  EXPECT_EQ(s.cols, 256);
  EXPECT_EQ(s.rows, 8);
}

TEST(SceneOps, SpawnRules) {
  ProjectDocument doc = small_doc();
  // Platformer: first free cell standing on a solid one, scanning columns from 1.
  SceneRecord p = scene_from({"aaaa", "aaaa", "aaWa", "WWWW"});
  EXPECT_EQ(compute_spawn(doc, p, "platformer"), (CellPos{1, 2}));
  // Without any solid ground the platformer falls back to the top-down rule (centre).
  SceneRecord q = scene_from({"aaaa", "aaaa", "aaaa", "aaaa"});
  EXPECT_EQ(compute_spawn(doc, q, "platformer"), (CellPos{2, 2}));
  // Top-down: solid centre -> nearest free cell in growing squares.
  SceneRecord t = scene_from({"WWWW", "WWWW", "WWWW", "aWWW"});
  EXPECT_EQ(compute_spawn(doc, t, "topdown"), (CellPos{0, 3}));
  SceneRecord all = scene_from({"WWWW", "WWWW", "WWWW", "WWWW"});
  EXPECT_EQ(compute_spawn(doc, all, "topdown"), (CellPos{0, 0}));
}

TEST(SceneOps, MixedQuadsCountAndMajorityFix) {
  ProjectDocument doc = small_doc();
  // Quad 1: a(0) b(1) / b(1) a(0) -> tie, palette 0 wins. Quad 2: c . / . c -> not mixed.
  // Bottom quads are cut short: a + "an" (palette 1 through its first existing frame) is mixed;
  // b + an unknown id is not (unknown content does not count).
  SceneRecord s = scene_from({"abc.", "ba.c", "axb."});
  s.tiles.set(1, 2, "an");
  s.tiles.set(3, 2, "zzz");
  EXPECT_EQ(count_mixed_quads(doc, s), 2);
  EXPECT_EQ(fix_mixed_quads(doc, s), 2);
  EXPECT_EQ(count_mixed_quads(doc, s), 0);
  EXPECT_EQ(s.tiles.at(1, 0), "a");
  EXPECT_EQ(s.tiles.at(0, 1), "a");
  EXPECT_EQ(s.tiles.at(1, 2), "a");
  EXPECT_EQ(s.tiles.at(3, 2), "zzz");
  EXPECT_EQ(fix_mixed_quads(doc, s), 0);
  // Two of palette 1 and two of palette 2: all palette 1.
  SceneRecord k = scene_from({"bc", "cb"});
  EXPECT_EQ(fix_mixed_quads(doc, k), 1);
  EXPECT_EQ(rows_of(k), (std::vector<std::string>{"bb", "bb"}));
}

TEST(SceneOps, ModeSwitchRecomputesEverySpawn) {
  ProjectDocument doc = small_doc();
  doc.scenes.emplace_back(scene_from({"aaaa", "aaaa", "aaWa", "WWWW"}));
  doc.scenes.emplace_back(scene_from({"aaaa", "aaaa", "aaaa", "aaaa"}));
  switch_mode(doc, "platformer");
  EXPECT_EQ(doc.meta->mode, "platformer");
  EXPECT_EQ(doc.scenes[0]->view, "platformer");
  EXPECT_EQ(doc.scenes[0]->spawn, (CellPos{1, 2}));
  EXPECT_EQ(doc.scenes[1]->spawn, (CellPos{2, 2}));
}

TEST(SceneOps, AutoscrollRules) {
  SceneRecord wide;
  wide.cols = 64;
  wide.rows = 30;
  SceneRecord screen;
  SceneRecord tall;
  tall.cols = 32;
  tall.rows = 60;
  EXPECT_TRUE(scroll_direction_allowed(wide, "right"));
  EXPECT_FALSE(scroll_direction_allowed(wide, "down"));
  EXPECT_FALSE(scroll_direction_allowed(screen, "right"));
  EXPECT_TRUE(scroll_direction_allowed(tall, "up"));
  EXPECT_EQ(autoscroll_message(wide, "right", 1), "本场景自动卷屏 → 向右 · 可滚 32 格（约 4.3 秒到尽头）");
  EXPECT_EQ(autoscroll_message(screen, "left", 1), "本场景自动卷屏 → 向左 · 可滚 0 格（约 0.0 秒到尽头）");
  EXPECT_EQ(autoscroll_message(wide, "none", 1), "本场景自动卷屏已关闭");
  struct { std::optional<double> in; double out; } speeds[] = {{0.3, 0.25}, {10, 4}, {std::nullopt, 1}, {0.1, 0.25}, {1.13, 1.25}};
  for (auto c : speeds) EXPECT_EQ(normalise_scroll_speed(c.in), c.out);
}
