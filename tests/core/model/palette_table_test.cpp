/*
 * Checks the fixed colour table through its lookups: the word for a hue, the dark test, the word
 * for a whole palette and the nearest-colour search. The tests pass literal indices and share no
 * state.
 */
#include <gtest/gtest.h>

#include "core/model/palette.h"

using namespace tw;

TEST(PaletteTable, ColourWordsAcrossTheHueWheel) {
  struct Case {
    int index;
    const char* name;
  };
  // The last row is 0x40 past $29 and must give the same word, so an index beyond 63 wraps.
  const Case cases[] = {{0x0D, "黑"},   {0x10, "灰"},   {0x30, "白"},         {0x17, "橙"},
                        {0x28, "黄"},   {0x29, "黄绿"}, {0x1A, "绿"},         {0x1C, "青"},
                        {0x21, "天蓝"}, {0x12, "蓝"},   {0x13, "紫"},         {0x14, "洋红"},
                        {0x15, "粉红"}, {0x06, "红"},   {0x40 + 0x29, "黄绿"}};
  for (const Case& c : cases) EXPECT_EQ(colour_name(c.index), c.name) << colour_label(c.index);
}

TEST(PaletteTable, DarkSwatchesByLuminance) {
  // 0.299 r + 0.587 g + 0.114 b < 96: $00 (#757575, 117) is light, $1C (#00838B, 92.7) dark.
  EXPECT_FALSE(is_dark_colour(0x00));
  EXPECT_TRUE(is_dark_colour(0x1C));
  EXPECT_FALSE(is_dark_colour(0x17));
  EXPECT_TRUE(is_dark_colour(0x06));
}

TEST(PaletteTable, PaletteWordsAndTies) {
  EXPECT_EQ(palette_name({26, 26, 10, 41}), "绿");
  EXPECT_EQ(palette_name({12, 2, 17, 33}), "蓝") << "$02 and $11 are both fully saturated: the earlier wins";
  // 48 ($30) alone reads 白, but a palette with no hue in entries 1 to 3 reads 灰.
  EXPECT_EQ(palette_name({0, 48, 32, 16}), "灰") << "entry 0 is ignored";
  EXPECT_EQ(palette_name({15, 32, 32, 0x27}), "橙");
}

TEST(PaletteTable, NearestColourPenaltyAndCandidates) {
  EXPECT_EQ(nearest_colour(0, 0, 0, {13, 14}), 14) << "$0D costs one more";
  // With one candidate the extra cost changes nothing: 13 still wins.
  EXPECT_EQ(nearest_colour(0, 0, 0, {13}), 13);
  EXPECT_EQ(nearest_colour(0, 0, 0, {15, 14}), 14) << "equal distance: the lowest index";
  EXPECT_EQ(nearest_colour(0x3F, 0xBF, 0xFF), 0x21);
  EXPECT_EQ(nearest_colour(250, 120, 10, {0x16, 0x27, 0x28}), 0x27);
}
