// Block copy, cut, paste and delete on scene cells.
#include "core/model/tile_block.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {
SceneRecord scene(int cols, int rows) {
  SceneRecord s;
  s.cols = cols;
  s.rows = rows;
  s.tiles = TileGrid(cols, rows, "g");
  return s;
}
}  // namespace

TEST(TileBlock, CopyKeepsCellsAndClipsToTheGrid) {
  SceneRecord s = scene(8, 8);
  s.tiles.set(6, 7, "a");
  s.tiles.set(7, 7, "");
  // Corners are inclusive, so columns and rows 6 to 9 clip to 6 and 7. Cells come row by row: "g",
  // "g" from row 6, then "a" and the empty cell from row 7, kept so the block stays rectangular.
  TileBlock b = copy_block(s, CellRect{6, 6, 9, 9});
  EXPECT_EQ(b.cols, 2);
  EXPECT_EQ(b.rows, 2);
  EXPECT_EQ(b.cells, (std::vector<std::string>{"g", "g", "a", ""}));
  EXPECT_TRUE(copy_block(s, CellRect{9, 9, 10, 10}).empty());
}

TEST(TileBlock, ClearEmptiesTheRectangleOnce) {
  SceneRecord s = scene(8, 8);
  EXPECT_TRUE(clear_block(s, CellRect{1, 1, 2, 2}));
  EXPECT_EQ(s.tiles.at(1, 1), "");
  EXPECT_EQ(s.tiles.at(3, 1), "g");
  EXPECT_FALSE(clear_block(s, CellRect{1, 1, 2, 2}));  // already empty: no change
}

TEST(TileBlock, PasteStaysInsideTheScene) {
  struct Case {
    int c, r;
    CellRect want;
  };
  const TileBlock b{2, 2, {"a", "b", "c", "d"}};
  // The block is shifted, not cropped, when it would cross an edge. At column 7 a block two wide
  // would need column 8, so it starts at 6; column -3 becomes 0.
  for (const Case& k : {Case{0, 0, {0, 0, 1, 1}}, Case{7, 7, {6, 6, 7, 7}}, Case{-3, 5, {0, 5, 1, 6}}}) {
    SceneRecord s = scene(8, 8);
    EXPECT_EQ(paste_target(s, b, k.c, k.r)->c0, k.want.c0);
    EXPECT_TRUE(paste_block(s, b, k.c, k.r));
    EXPECT_EQ(s.tiles.at(k.want.c0, k.want.r0), "a");
    EXPECT_EQ(s.tiles.at(k.want.c1, k.want.r1), "d");
    EXPECT_FALSE(paste_block(s, b, k.c, k.r));  // the same paste again changes nothing
  }
  // A block larger than the scene is cut at the right and bottom.
  SceneRecord small = scene(8, 8);
  TileBlock wide{10, 1, std::vector<std::string>(10, "w")};
  // The ten columns cannot fit in eight, so the start moves from column 3 to 0 and cells 8 and 9
  // are dropped. Index 7 is the last cell kept.
  wide.cells[7] = "x";
  auto t = paste_target(small, wide, 3, 3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->c0, 0);
  EXPECT_EQ(t->width(), 8);
  EXPECT_TRUE(paste_block(small, wide, 3, 3));
  EXPECT_EQ(small.tiles.at(7, 3), "x");
}
