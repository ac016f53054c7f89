/*
 * Checks how drawings made of text rows are sized, padded, cut, read and changed. A row holds one
 * character per pixel, with '1' to '3' for colours and '.' for colour 0, and sizes are counted in
 * cells of 8 by 8 pixels, from 1 to 4 each way. Reading outside the rows gives 0, and a write that
 * does not fit returns the grid as it was.
 */
#include "core/model/pixels.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(PixelGrid, SizeAndNormalisationFollowTheRowsGiven) {
  struct Case {
    const char* what;
    PixelGrid in;
    GridTiles size;
    std::string first_row;
    std::size_t rows;
  };
  // Both sides go to the nearest multiple of 8, then into 1 to 4 cells: 12 / 8 = 1.5 gives 2, 11 /
  // 8 = 1.375 gives 1, and 3 / 8 rounds to 0 but is raised to 1.
  const Case cases[] = {
      {"12 characters round up to 16", PixelGrid(8, std::string(12, '1')), {2, 1}, "111111111111....", 8},
      {"11 characters round down and are cut", PixelGrid(8, std::string(11, '2')), {1, 1}, "22222222", 8},
      {"40 rows are cut to 32", PixelGrid(40, "33333333"), {1, 4}, "33333333", 32},
      {"3 rows are padded to 8", PixelGrid(3, "1......1"), {1, 1}, "1......1", 8},
      {"an empty grid is one cell", PixelGrid{}, {1, 1}, "........", 8},
      {"other characters read as colour 0", PixelGrid{"1x2 3#0."}, {1, 1}, "1.2.3...", 8},
      {"wide rows stop at 32", PixelGrid{std::string(60, '1')}, {4, 1}, std::string(32, '1'), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(grid_size(c.in), c.size);
    PixelGrid out = normalise_grid(c.in);
    ASSERT_EQ(out.size(), c.rows);
    EXPECT_EQ(out[0], c.first_row);
    for (const auto& row : out) EXPECT_EQ(row.size(), std::size_t(c.size.w * 8));
  }
}

TEST(PixelGrid, ExplicitSizesPadOrCut) {
  PixelGrid g = {"12312312", "3"};
  PixelGrid wide = normalise_grid(g, 2, 1);
  EXPECT_EQ(wide.size(), 8u);
  EXPECT_EQ(wide[0], "12312312........");
  EXPECT_EQ(wide[1], "3...............");
  PixelGrid big(24, std::string(24, '3'));
  PixelGrid small = normalise_grid(big, 1, 1);
  EXPECT_EQ(small, PixelGrid(8, "33333333"));
  EXPECT_EQ(normalise_grid(g, 9, 0), normalise_grid(g, 4, 1)) << "sizes are clamped to 1..4";
}

TEST(PixelGrid, BlankGrid) {
  EXPECT_EQ(blank_grid(), PixelGrid(8, "........"));
  EXPECT_EQ(blank_grid(2, 3), PixelGrid(24, std::string(16, '.')));
}

TEST(PixelGrid, PixelAtAndSetPixel) {
  const PixelGrid g = {"1.3x", "2"};
  struct Read {
    int x, y, value;
  };
  for (Read r : {Read{0, 0, 1}, {1, 0, 0}, {2, 0, 3}, {3, 0, 0}, {0, 1, 2}, {1, 1, 0}, {-1, 0, 0}, {0, 5, 0}})
    EXPECT_EQ(pixel_at(g, r.x, r.y), r.value) << r.x << "," << r.y;

  PixelGrid changed = set_pixel(g, 1, 0, 2);
  // Only the chosen pixel changes: the 'x', which reads as 0, stays as it is, since set_pixel does
  // not normalise.
  EXPECT_EQ(changed[0], "123x");
  EXPECT_EQ(g[0], "1.3x") << "the given grid is not changed";
  EXPECT_EQ(set_pixel(g, 0, 0, 0)[0], "..3x");
  EXPECT_EQ(set_pixel(g, 4, 0, 1), g) << "x past the row";
  EXPECT_EQ(set_pixel(g, 0, 2, 1), g) << "missing row";
  EXPECT_EQ(set_pixel(g, -1, 0, 1), g);
  EXPECT_EQ(set_pixel(g, 0, 0, 4), g) << "no such colour";
}
