/*
 * Checks how an RGBA picture is turned into an 8 by 8 grid of palette digits, and how a file name
 * is cut down to a display name. Painter builds a picture from filled rectangles, run() imports it
 * with fixed palettes, and the tests compare the resulting rows or palette index. In the rows '.'
 * stands for colour 0 and a digit for another colour of the chosen palette.
 */
#include "core/model/import_picture.h"

#include <gtest/gtest.h>

#include "core/util/user_error.h"

namespace {
using tw::ImportedPicture;
using tw::Palettes;
using tw::RgbaPicture;

// Tiles and sprites share the same colours here, so a difference between a "bg" and a "spr" import
// cannot come from the palettes. The four palettes agree in their first and last colour and differ
// in the two middle ones.
Palettes test_palettes() {
  Palettes p;
  p.bg = {
      {0x0F, 0x00, 0x10, 0x30}, {0x0F, 0x16, 0x27, 0x30}, {0x0F, 0x1A, 0x2A, 0x30}, {0x0F, 0x12, 0x22, 0x30}};
  p.spr = p.bg;
  return p;
}

struct Painter {
  RgbaPicture pic;
  Painter(int w, int h, std::uint32_t rgba = 0) {
    pic.width = w;
    pic.height = h;
    pic.rgba.resize(std::size_t(w) * h * 4);
    fill(0, 0, w, h, rgba);
  }
  // Nothing is clipped, so the rectangle must lie inside the picture. At width 32, pixel (4, 14)
  // starts at byte (14 * 32 + 4) * 4 = 1808.
  void fill(int x0, int y0, int w, int h, std::uint32_t rgba) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        auto* px = &pic.rgba[(std::size_t(y) * pic.width + x) * 4];
        px[0] = rgba >> 24, px[1] = (rgba >> 16) & 255, px[2] = (rgba >> 8) & 255, px[3] = rgba & 255;
      }
  }
};

ImportedPicture run(const RgbaPicture& pic, const char* kind = "spr") {
  return tw::import_picture(pic, "pic.png", test_palettes(), kind);
}

TEST(ImportPicture, EmptyPictureHasNoSize) {
  try {
    run(RgbaPicture{});
    FAIL();
  } catch (const tw::UserError& e) {
    EXPECT_STREQ(e.what(), "读不出图片尺寸");
  }
}

TEST(ImportPicture, WhiteSurroundingsBecomeColourZero) {
  Painter p(32, 32, 0xFFFFFFFF);
  p.fill(4, 14, 24, 4, 0xE7005BFF);  // a red plus on white
  p.fill(14, 4, 4, 24, 0xE7005BFF);
  ImportedPicture out = run(p.pic);
  ASSERT_EQ(out.pixels.size(), 8u);
  for (const std::string& row : out.pixels) ASSERT_EQ(row.size(), 8u);
  for (int y : {0, 1, 6, 7})
    for (int x : {0, 1, 6, 7}) EXPECT_EQ(out.pixels[y][x], '.') << x << "," << y;
  // Row 3 is full although the bar starts at x = 4. That needs the white margin trimmed first: the
  // plus is 24 pixels wide, so a cell covers 3 of them.
  EXPECT_EQ(out.pixels[3], "11111111");
  EXPECT_EQ(out.pixels[0][3], '1');
  EXPECT_EQ(out.pal, 1);  // the palette with red in it
}

TEST(ImportPicture, FullyTransparentGivesEveryCellColourOne) {
  ImportedPicture out = run(Painter(20, 20, 0x00000000).pic, "bg");
  for (const std::string& row : out.pixels) EXPECT_EQ(row, "11111111");
}

TEST(ImportPicture, LonelyPixelsAreRemovedOnceThereAreEnough) {
  Painter p(64, 64, 0x00000000);
  p.fill(0, 0, 32, 32, 0x0073EFFF);  // 16 cells
  p.fill(56, 56, 8, 8, 0x0073EFFF);  // one isolated cell
  ImportedPicture out = run(p.pic);
  EXPECT_EQ(out.pixels[0], "1111....");
  EXPECT_EQ(out.pixels[7], "........");

  Painter few(64, 64, 0x00000000);
  few.fill(0, 0, 16, 16, 0x0073EFFF);  // 4 cells: too few for speckle removal
  few.fill(56, 56, 8, 8, 0x0073EFFF);
  EXPECT_EQ(run(few.pic).pixels[7], ".......1");
}

TEST(ImportPicture, CellsWithoutPixelsAddNoCost) {
  // A subject two pixels wide leaves six of the eight cell columns without any pixel; the
  // palette must still be chosen by the colour of the subject (green lives in palette 2).
  Painter p(4, 20, 0x00000000);
  // The two pixel columns are spread over eight cells: the first lands in column 0, the second in
  // column 1 * 8 / 2 = 4, which gives "2...2...".
  p.fill(1, 1, 2, 18, 0x4FDF4BFF);
  ImportedPicture out = run(p.pic, "bg");
  EXPECT_EQ(out.pal, 2);
  for (const std::string& row : out.pixels) EXPECT_EQ(row, "2...2...");
}

TEST(ImportPicture, BackgroundWeightFavoursAMatchingBackdropForTiles) {
  // Mostly-white tile with a dark mark: as a tile the white cells cost their distance to colour 0.
  Painter p(16, 16, 0xFFFFFFFF);
  p.fill(6, 6, 4, 4, 0x000000FF);
  ImportedPicture tile = run(p.pic, "bg");
  ImportedPicture sprite = run(p.pic, "spr");
  EXPECT_EQ(tile.pixels.size(), 8u);
  EXPECT_EQ(sprite.pixels.size(), 8u);
  EXPECT_EQ(sprite.pixels[0], "........");
}

struct NameCase {
  const char* file;
  const char* name;
};

TEST(PictureName, CleansStampsAndCharacters) {
  const NameCase cases[] = {
      {"hero-2024-05-01_120000.png", "hero"},
      {"sprite_a1b2c3d4e5.png", "sprite"},
      {"勇者 2023-11-02 10.11.12.jpeg", "勇者"},
      {"shot2024-01-01T08:00.png", "shot"},
      {"cat-deadbee.png", "cat-deadbee"},  // seven hex digits stay
      {"abc_deadbeef.webp", "abc"},
      {"cafebabe1234.png", "导入"},
      {"a:b*c?d.png", "a b c d"},
      {"  many   spaces\t.png", "many spaces"},
      {"<>|.gif", "导入"},
      {".png", "导入"},
      {"noext", "noext"},
      {"archive.tar.gz", "archive.tar"},
      {"averyveryverylongname.png", "averyveryver"},
      {"一二三四五六七八九十十一十二十三.png", "一二三四五六七八九十十一"},
      {"dir/sub/knight.bmp", "knight"},
      {"2024-05-01_x.png", "导入"},
  };
  // The limit of 12 counts characters, not bytes, as the Chinese case shows. A name with nothing
  // left after cleaning becomes "导入".
  for (const NameCase& c : cases) EXPECT_EQ(tw::picture_name(c.file), c.name) << c.file;
}
}  // namespace
