#include "core/model/window_fit.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/model/system_font.h"
#include "core/util/jsnum.h"
#include "core/util/json.h"
#include "fake_system_font.h"

namespace tw {
namespace {
TEST(WindowFit, DotMatrixFitsFollowTheFixtureTable) {
  std::ifstream in(std::string(TW_TEST_DATA) + "/core/model/fixtures/windows/fits.json");
  for (const Json& c : Json::parse(in)) {
    const std::string why = c["why"].get<std::string>();
    const DotLayout l = fit_dot_matrix(c["text"].get<std::string>(), c["w"].get<double>(),
                                       c["h"].get<double>(), c["s"].get<double>());
    EXPECT_EQ(l.unit, c["unit"].get<int>()) << why;
    EXPECT_EQ(l.cols, c["cols"].get<int>()) << why;
    std::vector<std::string> lines;
    for (const auto& line : l.lines) lines.push_back(js::to_utf8(line));
    EXPECT_EQ(lines, c["lines"].get<std::vector<std::string>>()) << why;
    if (c.contains("dot")) {
      EXPECT_DOUBLE_EQ(l.dot, c["dot"].get<double>()) << why;
    }
    if (l.unit > 0) {
      EXPECT_DOUBLE_EQ(l.cell, 8 * l.dot) << why;
      EXPECT_DOUBLE_EQ(l.h, double(l.lines.size()) * l.cell) << why;
    }
  }
}

TEST(WindowFit, LayoutSizeIsTheLongestLine) {
  const DotLayout l = fit_dot_matrix("AB\nABCD", 100, 70, 1);
  EXPECT_EQ(l.unit, 3);
  EXPECT_DOUBLE_EQ(l.w, 4 * 24);
  EXPECT_DOUBLE_EQ(l.h, 2 * 24);
}

TEST(WindowFit, SystemFontSizesBreaksAndEllipsis) {
  test::FakeSystemFont font;  // every character is px / 2 wide
  // The break moves back to the last space before a word that would overflow.
  SystemLayout l = fit_system_font(font, "HELLO WORLD", 80, 40, 1, false);
  EXPECT_EQ(l.px, 16);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"HELLO", "WORLD"}));
  EXPECT_EQ(l.line_height, 19);
  EXPECT_EQ(l.height, 38);
  // Lower: a smaller size fits the text on one line, whose height is the size itself.
  l = fit_system_font(font, "HELLO WORLD", 80, 30, 1, false);
  EXPECT_EQ(l.px, 14);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"HELLO WORLD"}));
  EXPECT_EQ(l.line_height, 14);
  // Scale 2 steps by 2 pixels from 32.
  l = fit_system_font(font, "HI", 100, 100, 2, false);
  EXPECT_EQ(l.px, 32);
  // Nothing fits: size 10·s, the lines that fit (at least one), the last with "…" inside the width.
  l = fit_system_font(font, "ONE TWO THREE FOUR FIVE SIX", 40, 5, 1, true);
  EXPECT_EQ(l.px, 10);
  EXPECT_TRUE(l.cjk);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.lines[0], "ONE TWO…");
  EXPECT_LE(font.measure(l.lines[0], 10, true), 40);
}

TEST(WindowFit, SystemFontLinesAlwaysTakeACharacter) {
  test::FakeSystemFont font;
  // Every character is wider than the line: one character a line, and the fit ends.
  const SystemLayout l = fit_system_font(font, "ABC DEF", 2, 1000, 1, false);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(fit_system_font(font, "HI", 100, 100, 0, false).lines.size(), 0u);
}

TEST(WindowFit, CachesRememberAndEmptyWhenFull) {
  WindowFitCache cache;
  auto a = cache.dot_matrix("HELLO", 100, 40, 1, "pixel");
  EXPECT_EQ(cache.dot_matrix("HELLO", 100, 40, 1, "bold"), a);  // the font does not change the layout
  EXPECT_NE(cache.dot_matrix("HELLO", 100, 40, 2, "pixel"), a);
  for (int i = 0; i < int(WindowFitCache::kLimit); ++i)
    cache.dot_matrix(std::to_string(i), 100, 40, 1, "pixel");
  auto b = cache.dot_matrix("HELLO", 100, 40, 1, "pixel");
  EXPECT_NE(b, a);  // emptied when full, so fitted afresh
  EXPECT_EQ(b->lines, a->lines);
  test::FakeSystemFont font;
  auto s = cache.system_font(font, "你好", 100, 40, 1, true);
  EXPECT_EQ(cache.system_font(font, "你好", 100, 40, 1, true), s);
  EXPECT_EQ(font.measured_calls > 0, true);
}
}  // namespace
}  // namespace tw
