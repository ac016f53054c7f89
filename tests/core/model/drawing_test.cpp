/*
 * Checks how a project's palettes, images and animations turn into pixels. Tests that need a
 * project build a fresh small document, then exercise palette lookup, tile id lookup, the palette
 * chosen for a 2 x 2 area, and finally whole pictures and scenes. Many expected colours are
 * written as palette entry numbers, so they can be traced back to the table in small_doc. The
 * drawing tests probe single pixels on both sides of an edge to show what is painted and what is
 * left alone.
 */
#include "core/model/drawing.h"

#include <gtest/gtest.h>

#include "core/model/library.h"
#include "core/model/palette.h"

using namespace tw;

namespace {
// The tests rely on the palette table and on the image order: two sprite palettes leave numbers 2
// and 3 without entries, and big goes in last so that images.back() finds it. A change here means
// working out the expected entry numbers again.
ProjectDocument small_doc() {
  ProjectDocument doc;
  Palettes& p = doc.palettes.edit();
  p.bg = {{26, 26, 10, 41}, {15, 7, 23, 40}, {15, 0, 16, 32}, {12, 2, 17, 33}};
  p.spr = {{15, 18, 33, 48}, {15, 25, 41, 48}};
  for (const auto& im : library_images()) doc.assets.images.emplace_back(im);
  ImageRecord big;
  big.id = "big";
  big.pal = 2;
  big.pixels = PixelGrid(16, std::string(16, '3'));
  // Only the top-left 8 x 8 block holds colour 1; the other three hold colour 3, so a picture cut
  // to one cell can be told from the whole image.
  for (int y = 0; y < 8; ++y) big.pixels[y] = std::string(8, '1') + std::string(8, '3');
  doc.assets.images.emplace_back(big);
  for (const auto& an : library_animations()) doc.assets.animations.emplace_back(an);
  doc.assets.animations.emplace_back(AnimationRecord{"anim_half", "半", {"missing", "lava"}, 0, false});
  doc.assets.animations.emplace_back(AnimationRecord{"anim_none", "空", {"missing"}, 5, true});
  return doc;
}

SceneRecord scene_of(int cols, int rows, std::vector<std::string> ids) {
  SceneRecord s;
  s.cols = cols;
  s.rows = rows;
  s.tiles = TileGrid::from_flat(cols, rows, ids);
  return s;
}

Argb hex(int index) {
  return colour_argb(index);
}
}  // namespace

TEST(Drawing, MissingPalettesDrawAsTheyPublish) {
  ProjectDocument doc = small_doc();
  Colours c = bg_colours(doc, 1);
  EXPECT_EQ(colour_text(c[0]), "#000000");
  EXPECT_EQ(colour_text(c[3]), "#F3BF3F");
  EXPECT_EQ(bg_colours(doc, 5), bg_colours(doc, 1)) << "number & 3";
  EXPECT_EQ(colour_text(spr_colours(doc, 1)[1]), "#009700");
  ASSERT_NE(bg_entries(doc, 5), nullptr);
  // Comparing addresses shows that the result points into the document's own palettes and not at a
  // copy.
  EXPECT_EQ(bg_entries(doc, 5), &doc.palettes->bg[1]) << "the entries follow the same rule";
  // The project holds two sprite palettes: the published ROM writes $0F for palettes 2 and 3.
  const std::array<int, 4> black{15, 15, 15, 15};
  ASSERT_NE(spr_entries(doc, 3), nullptr);
  EXPECT_EQ(*spr_entries(doc, 3), black);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(spr_colours(doc, 2)[i], hex(15)) << i;
  doc.palettes.edit().spr.clear();
  EXPECT_EQ(*spr_entries(doc, 0), black);
  EXPECT_EQ(colour_text(std::nullopt), "");
}

TEST(Drawing, ResolveTileImagesAnimationsAndNothing) {
  ProjectDocument doc = small_doc();
  TileResolver resolve = resolve_tile(doc);
  auto tree = resolve("tree");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->pal, 0);
  EXPECT_TRUE(tree->solid);
  EXPECT_TRUE(tree->frames.empty());
  EXPECT_EQ(tree->fps, 0);
  EXPECT_EQ((*tree->pixels)[0], "..2222..");

  auto water = resolve("anim_water");
  ASSERT_TRUE(water);
  EXPECT_EQ(water->frames.size(), 2u);
  EXPECT_EQ(water->fps, 3);
  EXPECT_TRUE(water->solid);
  EXPECT_EQ(water->pal, 3);

  auto half = resolve("anim_half");  // first frame names no image: the first existing one is shown
  ASSERT_TRUE(half);
  // The unknown id is dropped from the frame list and leaves no gap, so one of the two names
  // remains.
  EXPECT_EQ(half->frames.size(), 1u);
  EXPECT_EQ(half->pal, 1);
  EXPECT_EQ(half->fps, 4) << "a stored 0 runs at 4";
  EXPECT_FALSE(half->solid);

  EXPECT_FALSE(resolve("anim_none"));
  EXPECT_FALSE(resolve("nothing"));
}

TEST(Drawing, AttributeAreas) {
  const std::uint8_t N = kNoPalette;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> cells;  // 2 x 2
    int pal;
    bool mixed;
  };
  // A tie goes to the lower palette number, not to the cell met first: {3, 1, 3, 1} has two of
  // each and gives 1. Empty cells neither vote nor make an area mixed, and an area without votes
  // reports palette 0.
  const Case cases[] = {
      {"one of palette 1 and one of 2", {1, 2, N, N}, 1, true},
      {"two of palette 2 and one of 0", {2, 2, N, 0}, 2, true},
      {"two of palette 2 and one empty", {2, N, 2, N}, 2, false},
      {"nothing counts", {N, N, N, N}, 0, false},
      {"majority wins", {3, 1, 3, 1}, 1, true},
      {"three against one", {3, 3, 3, 0}, 3, true},
  };
  for (const Case& c : cases) {
    AttributeArea a = attribute_of_area(c.cells, 2, 2, 0, 0);
    EXPECT_EQ(a.pal, c.pal) << c.what;
    EXPECT_EQ(a.mixed, c.mixed) << c.what;
  }
  // Cells outside a 3 x 3 grid are skipped: area (1, 1) holds only cell (2, 2).
  std::vector<std::uint8_t> grid = {0, 0, 1, 0, 0, 2, 3, 3, 2};
  AttributeArea corner = attribute_of_area(grid, 3, 3, 1, 1);
  EXPECT_EQ(corner.pal, 2);
  EXPECT_FALSE(corner.mixed);
  AttributeArea right = attribute_of_area(grid, 3, 3, 1, 0);
  EXPECT_EQ(right.pal, 1);
  EXPECT_TRUE(right.mixed);
}

TEST(Drawing, SceneColoursUseTheBackdropAndListConflicts) {
  ProjectDocument doc = small_doc();
  // 3 x 2: grass(0) dirt(1) stone(2) / grass(0) grass(0) unknown
  SceneRecord s = scene_of(3, 2, {"grass", "dirt", "stone", "grass", "grass", "unknown"});
  // The backdrop is entry 0 of palette 0, here 26, and it replaces entry 0 of a cell's own
  // palette: cell (1, 0) uses palette 1, whose stored entry 0 is 15, yet shows 26.
  SceneColours sc = scene_colours(s, doc);
  EXPECT_EQ(sc.backdrop, hex(26));
  EXPECT_EQ(sc.cell_pals, (std::vector<std::uint8_t>{0, 1, 2, 0, 0, kNoPalette}));
  EXPECT_EQ(sc.colours_at(1, 0)[0], hex(26)) << "entry 0 is the backdrop";
  EXPECT_EQ(sc.colours_at(1, 0)[3], hex(40));
  EXPECT_EQ(sc.colours_at(2, 1)[2], hex(10)) << "no palette -> palette 0";
  EXPECT_EQ(sc.colours_at(9, 9)[2], hex(10)) << "outside -> palette 0";
  // Three columns and two rows round up to 2 x 1 areas. The first holds palettes 0, 1, 0, 0 and is
  // mixed; the second holds 2 and an unknown tile, which does not count.
  ASSERT_EQ(sc.areas.size(), 2u);
  EXPECT_EQ(sc.area_cols, 2);
  EXPECT_EQ(sc.area_rows, 1);
  EXPECT_EQ(sc.areas[0].pal, 0);
  EXPECT_TRUE(sc.areas[0].mixed);
  EXPECT_EQ(sc.areas[1].pal, 2);
  EXPECT_FALSE(sc.areas[1].mixed);
  EXPECT_EQ(sc.conflicts, (std::vector<CellPos>{{0, 0}}));

  doc.palettes.edit().bg.clear();
  EXPECT_EQ(scene_colours(s, doc).backdrop, argb(0, 0, 0)) << "no palettes: black";
}

TEST(Drawing, DrawGridScalesSkipsTransparentAndMissingColours) {
  PixelGrid g = {"1.2.3..."};
  Colours c = {argb(1, 1, 1), argb(10, 0, 0), std::nullopt, argb(0, 0, 30)};
  Raster r(32, 32, argb(9, 9, 9));
  // With origin (2, 1) and scale 2, column i starts at x = 2 + 2i: the 1 lands on x = 2, the
  // colourless 2 on x = 6 and the 3 on x = 10.
  draw_grid(r, g, c, 2, 1, 2, true);
  EXPECT_EQ(r.pixel(2, 1), argb(10, 0, 0));
  EXPECT_EQ(r.pixel(3, 2), argb(10, 0, 0));
  EXPECT_EQ(r.pixel(4, 1), argb(9, 9, 9)) << "transparent 0";
  EXPECT_EQ(r.pixel(6, 1), argb(9, 9, 9)) << "missing colour draws nothing";
  EXPECT_EQ(r.pixel(10, 1), argb(0, 0, 30));
  draw_grid(r, g, c, 2, 1, 2);
  EXPECT_EQ(r.pixel(4, 1), argb(1, 1, 1)) << "opaque 0";
}

TEST(Drawing, PicturesOfAGridAndOfItsFirstCell) {
  ProjectDocument doc = small_doc();
  const PixelGrid& big = doc.assets.images.back()->pixels;
  Colours c = bg_colours(doc, 2);
  // In palette 2, colour 1 is entry 0 and colour 3 is entry 32. Both pictures come out 32 pixels
  // wide (16 x 2 and 8 x 4), so only their pixels tell them apart.
  Raster whole = grid_picture(big, c, 2);
  EXPECT_EQ(whole.width(), 32);
  EXPECT_EQ(whole.height(), 32);
  EXPECT_EQ(whole.pixel(0, 0), hex(0));
  EXPECT_EQ(whole.pixel(31, 31), hex(32));
  Raster cell = cell_picture(big, c, 4);
  EXPECT_EQ(cell.width(), 32);
  EXPECT_EQ(cell.height(), 32);
  for (int y = 0; y < 32; y += 7)
    for (int x = 0; x < 32; x += 7) EXPECT_EQ(cell.pixel(x, y), hex(0)) << "only the top-left 8 x 8";
}

TEST(Drawing, DrawSceneFillsTheBackdropAndDrawsEachCellOpaque) {
  ProjectDocument doc = small_doc();
  SceneRecord s = scene_of(4, 4,
                           {"grass", "path", "big", "unknown", "anim_water", "tree", "grass", "grass",
                            "grass", "grass", "grass", "grass", "grass", "grass", "grass", "big"});
  Raster r(4 * 16 + 6, 4 * 16 + 6, argb(5, 5, 5));
  // The last argument shows only where no tile is drawn, as at the unknown id; colour 0 inside a
  // drawn tile still takes the scene's own backdrop, 26.
  draw_scene(r, s, doc, 3, 3, 2, argb(200, 0, 200));
  EXPECT_EQ(r.pixel(0, 0), argb(5, 5, 5)) << "outside the scene";
  EXPECT_EQ(r.pixel(3, 3), hex(26)) << "grass";
  EXPECT_EQ(r.pixel(3 + 16, 3), hex(40)) << "path: colour 3 of palette 1";
  EXPECT_EQ(r.pixel(3 + 32 + 15, 3 + 15), hex(0)) << "a 16 x 16 image shows its top-left cell";
  EXPECT_EQ(r.pixel(3 + 48, 3), argb(200, 0, 200)) << "unknown id: backdrop only";
  EXPECT_EQ(r.pixel(3, 3 + 16), hex(17)) << "animation: first frame (water)";
  EXPECT_EQ(r.pixel(3 + 16, 3 + 16), hex(26)) << "tree corner: colour 0 is the scene backdrop";
  EXPECT_EQ(r.pixel(3 + 16 + 4, 3 + 16), hex(10)) << "tree outline";
  EXPECT_EQ(r.pixel(3 + 64 + 2, 3 + 48), argb(5, 5, 5)) << "a large picture never spills over the edge";

  Raster clipped(10, 10, 0);
  draw_scene(clipped, s, doc, -5, -5, 1);  // partly off the surface: clipped, no crash
  EXPECT_EQ(clipped.pixel(0, 0), hex(26));
  Raster off(4, 4, 7);
  // At scale 3 the scene is 4 x 8 x 3 = 96 pixels wide and high, so from -100 it ends before 0.
  draw_scene(off, s, doc, -100, 50, 3);  // wholly off the surface
  draw_scene(off, s, doc, 40, -100, 3);
  EXPECT_EQ(off.pixel(0, 0), 7u);

  // Without palettes every colour is $0F, as the published game shows it.
  doc.palettes.edit().bg.clear();
  Raster bare(32, 32, 7);
  draw_scene(bare, s, doc, 0, 0, 1, std::nullopt);
  EXPECT_EQ(bare.pixel(0, 0), hex(15)) << "grass";
  EXPECT_EQ(bare.pixel(8 + 1, 8), argb(0, 0, 0)) << "tree corner: colour 0";
}

TEST(Drawing, WindowBoxFrameAndInnerArea) {
  Raster r(40, 30, 0);
  Colours c = {argb(0, 0, 1), argb(0, 0, 2), std::nullopt, argb(0, 0, 3)};
  PixelRect inner = draw_window_box(r, {2, 2, 30, 20}, c, "box", 4);  // t = 2
  // The frame takes 2t = 4 pixels on each side: x and y go from 2 to 6, the width from 30 to 22
  // and the height from 20 to 12.
  EXPECT_EQ(inner, (PixelRect{6, 6, 22, 12}));
  EXPECT_EQ(r.pixel(2, 2), argb(0, 0, 3)) << "outer band";
  EXPECT_EQ(r.pixel(15, 4), argb(0, 0, 1)) << "dark ring";
  EXPECT_EQ(r.pixel(15, 15), argb(0, 0, 2)) << "inside";
  // (7, 7) lies inside the returned area, so a corner square reaches a little into it; (28, 18)
  // lies on the ring, where the square covers the dark colour.
  EXPECT_EQ(r.pixel(7, 7), argb(0, 0, 3)) << "corner square";
  EXPECT_EQ(r.pixel(28, 18), argb(0, 0, 3)) << "corner square bottom right";

  Raster plain(40, 30, 0);
  PixelRect in2 = draw_window_box(plain, {0, 0, 20, 20}, Colours{}, "line", 1);  // t = max(1, round(0.5)) = 1
  EXPECT_EQ(in2, (PixelRect{2, 2, 16, 16}));
  EXPECT_EQ(plain.pixel(0, 0), argb(255, 255, 255));
  EXPECT_EQ(plain.pixel(1, 1), argb(0, 0, 0));
  EXPECT_EQ(plain.pixel(2, 2), argb(0x22, 0x22, 0x22)) << "no corner squares outside the box style";
}
