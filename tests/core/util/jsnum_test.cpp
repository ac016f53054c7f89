/*
 * Pins down number and text helpers that follow JavaScript's rules, where C++ would round, convert
 * or measure differently, together with the JSON wrappers' handling of bad input. Each test stands
 * alone and compares results with literal values. The places where the helpers differ from
 * JavaScript on purpose, such as numbers written without an exponent, are fixed here too.
 */
#include "core/util/jsnum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tw;

// Halves go towards positive infinity, so -2.5 gives -2 while 2.5 gives 3. round_step counts in
// steps: 0.375 / 0.25 = 1.5 steps, rounded to 2, gives 0.5.
TEST(JsNumbers, RoundingIsHalvesUp) {
  struct Case { double in, out; } cases[] = {{2.5, 3}, {-2.5, -2}, {-2.6, -3}, {0.49999, 0}, {1.5, 2}, {-0.5, 0}};
  for (auto c : cases) EXPECT_EQ(js::round_half(c.in), c.out) << c.in;
  EXPECT_EQ(js::round_step(0.3, 0.25), 0.25);
  EXPECT_EQ(js::round_step(0.375, 0.25), 0.5);
}

// The fraction is cut towards zero, then the value wraps modulo 2^32: 4294967297 is 2^32 + 1 and
// gives 1, and 2^31 becomes the lowest int. NaN and infinity give 0.
TEST(JsNumbers, Int32WrapsAndTruncates) {
  struct Case { double in; int out; } cases[] = {
      {3.9, 3}, {-3.9, -3}, {2147483648.0, -2147483648}, {4294967297.0, 1}, {-4294967297.0, -1},
      {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 0}, {1e300, 0}};
  for (auto c : cases) EXPECT_EQ(js::to_int32(c.in), c.out) << c.in;
}

// Text that JavaScript would turn into NaN gives no value, which differs from the 0 of an empty
// text, null or an empty array. Infinity is accepted only when spelled out, so "inf" is refused.
TEST(JsNumbers, NumberConversionFollowsJs) {
  EXPECT_EQ(js::to_number(Json("2")), 2.0);
  EXPECT_EQ(js::to_number(Json("  7.5 ")), 7.5);
  EXPECT_EQ(js::to_number(Json("")), 0.0);
  EXPECT_EQ(js::to_number(Json("0x1F")), 31.0);
  EXPECT_EQ(js::to_number(Json(true)), 1.0);
  EXPECT_EQ(js::to_number(Json(nullptr)), 0.0);
  EXPECT_EQ(js::to_number(Json::array()), 0.0);
  EXPECT_EQ(js::to_number(Json::array({"4"})), 4.0);
  EXPECT_FALSE(js::to_number(Json("abc")));
  EXPECT_FALSE(js::to_number(Json("1e")));
  EXPECT_FALSE(js::to_number(Json("inf")));
  EXPECT_FALSE(js::to_number(Json::object()));
  EXPECT_TRUE(std::isinf(*js::to_number(Json("-Infinity"))));
}

// The text has as many digits as are needed to read the same double back, hence the long form of
// 0.1 + 0.2. Negative zero loses its sign.
TEST(JsNumbers, ShortestTextWithoutExponent) {
  struct Case { double in; const char* out; } cases[] = {
      {8, "8"}, {0.5, "0.5"}, {-0.0, "0"}, {1e-7, "0.0000001"}, {1e21, "1000000000000000000000"},
      {0.1 + 0.2, "0.30000000000000004"}, {-12.25, "-12.25"}, {123456789, "123456789"}, {1.35, "1.35"}};
  for (auto c : cases) EXPECT_EQ(js::format_number(c.in), c.out);
}

// Lengths count UTF-16 units, not bytes or characters: the emoji takes two, so "a😀" is 3 long.
TEST(JsText, Utf16LengthsAndCuts) {
  EXPECT_EQ(js::utf16_length("abc"), 3u);
  EXPECT_EQ(js::utf16_length("未命名"), 3u);
  EXPECT_EQ(js::utf16_length("a😀"), 3u);
  EXPECT_EQ(js::utf16_cut("a😀b", 2), "a");  // never half a surrogate pair
  EXPECT_EQ(js::utf16_cut("a😀b", 3), "a😀");
  EXPECT_EQ(js::utf16_cut("像素游戏工坊", 4), "像素游戏");
  EXPECT_EQ(js::code_points("a😀像"), 3u);
  // The literals are split because "b" is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ(js::sanitize_utf8("a\xff" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(JsText, TrimAndTruthiness) {
  EXPECT_EQ(js::trim("\u3000 名字\t\n"), "名字");
  EXPECT_EQ(js::trim("   "), "");
  {
    std::string text = " \xC2\xA0lda #1\r";  // the view points into the original text
    std::string_view v = js::trim_view(text);
    EXPECT_EQ(v, "lda #1");
    // Three bytes are skipped: one for the space and two for the no-break space in UTF-8.
    EXPECT_EQ(v.data(), text.data() + 3);
  }
  EXPECT_FALSE(js::truthy(Json(0)));
  EXPECT_FALSE(js::truthy(Json("")));
  EXPECT_FALSE(js::truthy(Json(nullptr)));
  EXPECT_TRUE(js::truthy(Json("0")));
  EXPECT_TRUE(js::truthy(Json::array()));
  Json o = {{"a", 1}};
  EXPECT_FALSE(js::truthy_field(o, "missing"));
  EXPECT_TRUE(js::bool_field(o, "missing", true));
  EXPECT_EQ(js::to_base36(35), "z");
  EXPECT_EQ(js::to_base36(36), "10");
}

// 100000 open brackets would exhaust the stack of a recursive reader. One function reports failure
// by a discarded value, the other by throwing. Dumping text that is not valid UTF-8 must not
// throw, as the JSON library does by default.
TEST(Json, DeepNestingIsRefusedNotACrash) {
  std::string deep(100000, '[');
  EXPECT_TRUE(try_parse_json(deep).is_discarded());
  EXPECT_THROW(parse_json(deep), nlohmann::json::parse_error);
  Json bad = std::string("\xff\xfe");
  EXPECT_NO_THROW(dump_json(bad));
}

// Unlike round_half, -1.25 moves away from zero to -1.3. The double nearest to 1.005 lies slightly
// below it, so it gives "1.00", and a result of zero carries no minus sign.
TEST(JsNumbers, ToFixedRoundsHalvesAwayFromZero) {
  struct Case { double in; int digits; const char* out; } cases[] = {
      {4.2666, 1, "4.3"}, {0, 1, "0.0"}, {0.25, 1, "0.3"}, {-1.25, 1, "-1.3"}, {12, 0, "12"}, {0.04, 1, "0.0"},
      {-0.04, 1, "0.0"}, {1.005, 2, "1.00"}};
  for (auto c : cases) EXPECT_EQ(js::to_fixed(c.in, c.digits), c.out) << c.in;
}
