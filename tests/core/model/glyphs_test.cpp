/*
 * Checks the 8 x 8 character bitmaps in their plain, bold and slanted styles. Selected glyphs are
 * turned into rows of text and compared with a fixture file, while loops over the printable range
 * 32 to 126 test rules on size, boldness and distinctness. Characters outside that range must fall
 * back to the question mark.
 */
#include "core/model/glyphs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tw {
namespace {
std::string rows_of(const Glyph& g) {
  std::string out;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) out += glyph_pixel(g, c, r) ? '#' : '.';
    out += '\n';
  }
  return out;
}

GlyphStyle style_named(const std::string& s) {
  return s == "bold" ? GlyphStyle::bold : s == "slant" ? GlyphStyle::slant : GlyphStyle::plain;
}

TEST(Glyphs, TellingRowsAndStylesMatchTheFixture) {
  std::ifstream in(std::string(TW_TEST_DATA) + "/core/model/fixtures/windows/glyphs.txt");
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    // Comments and blank lines are skipped only between blocks. A block is a header, with the
    // character at index 0 and the style from index 2, then eight rows read by the inner loop, so
    // a row may itself start with '#'.
    if (line.empty() || line[0] == '#') continue;
    const char ch = line[0];
    const std::string style = line.substr(2);
    std::string expected;
    for (int r = 0; r < 8 && std::getline(in, line); ++r) expected += line + "\n";
    EXPECT_EQ(rows_of(glyph(char32_t(ch), style_named(style))), expected) << ch << " " << style;
    ++checked;
  }
  // Without this count a missing fixture file would pass, as the loop would never run.
  EXPECT_EQ(checked, 7);
}

TEST(Glyphs, EveryPrintableCharacterHasAFiveBySevenGlyph) {
  for (char32_t c = 32; c <= 126; ++c) {
    ASSERT_TRUE(has_glyph(c));
    const Glyph& g = glyph(c);
    int set = 0;
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col)
        if (glyph_pixel(g, col, r)) {
          ++set;
          EXPECT_TRUE(col < 5 && r < 7) << char(c) << " sets (" << col << ", " << r << ")";
        }
    EXPECT_EQ(set == 0, c == ' ') << char(c);
    // Bold is built from the glyph's own pixels: exactly the plain pixels and their right neighbours.
    const Glyph& b = glyph(c, GlyphStyle::bold);
    // Shifting right by one moves a row's pixels one column to the right: 10001000 becomes
    // 11001100. Bold can therefore reach column 5, one past the plain limit.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(b[r], std::uint8_t(g[r] | (g[r] >> 1))) << char(c);
  }
  // Distinct characters look distinct.
  for (char32_t a = 33; a <= 126; ++a)
    for (char32_t b = a + 1; b <= 126; ++b) EXPECT_NE(glyph(a), glyph(b)) << char(a) << " " << char(b);
}

TEST(Glyphs, MissingCharactersShowTheQuestionMark) {
  EXPECT_FALSE(has_glyph(U'…'));
  EXPECT_FALSE(has_glyph(U'\n'));
  EXPECT_FALSE(has_glyph(127));
  EXPECT_EQ(glyph(U'…'), glyph(U'?'));
  EXPECT_EQ(glyph(U'世', GlyphStyle::slant), glyph(U'?', GlyphStyle::slant));
  EXPECT_EQ(glyph_style("bold"), GlyphStyle::bold);
  EXPECT_EQ(glyph_style("slant"), GlyphStyle::slant);
  EXPECT_EQ(glyph_style("system"), GlyphStyle::plain);
  EXPECT_EQ(glyph_style("whatever"), GlyphStyle::plain);
}
}  // namespace
}  // namespace tw
