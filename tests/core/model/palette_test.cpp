/*
 * Checks single colours (label, hex, RGB, word, darkness), then palette words and the
 * nearest-colour search, against known table values.
 */
#include "core/model/palette.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(Palette, LabelsHexAndNames) {
  EXPECT_EQ(colour_label(15), "$0F");
  // Indices past 63 wrap: 70 - 64 = 6.
  EXPECT_EQ(colour_label(70), "$06");
  EXPECT_EQ(colour_hex(0x21), "#3FBFFF");
  EXPECT_EQ(colour_rgb(64 + 0x16), (Rgb{0xDB, 0x2B, 0x00}));
  struct { int index; const char* name; } names[] = {{0x0F, "黑"}, {0x20, "白"}, {0x00, "灰"}, {0x16, "红"}, {0x2A, "绿"}};
  for (auto c : names) EXPECT_EQ(colour_name(c.index), c.name) << c.index;
  EXPECT_TRUE(is_dark_colour(0x0F));
  EXPECT_FALSE(is_dark_colour(0x30));
}

TEST(Palette, PaletteNamesUseTheMostSaturatedEntry) {
  EXPECT_EQ(palette_name({15, 0, 16, 32}), "灰");
  // Of 7, 23 and 40 the most saturated is 7 ($07 #7F0B00).
  EXPECT_EQ(palette_name({15, 7, 23, 40}), colour_name(7));
}

TEST(Palette, NearestColourByYuvDistance) {
  EXPECT_EQ(nearest_colour(0, 0, 0), 0x0E);  // $0D carries a penalty, so black maps to $0E
  EXPECT_EQ(nearest_colour(255, 255, 255), 0x20);
  EXPECT_EQ(nearest_colour(0xDB, 0x2B, 0x00), 0x16);
  // The candidate list limits the search: near-white gives 48 ($30) here, while the full search
  // above gives 0x20 for white.
  EXPECT_EQ(nearest_colour(250, 250, 250, {15, 48}), 48);
}
