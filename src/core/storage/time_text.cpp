/*
 * Turns a fixed-layout ISO 8601 time into epoch milliseconds. Reader walks the text from left to
 * right, each digits or lit call consuming what it matches, so the calls in parse_iso8601_ms must
 * follow the order of the text. The fields are then range-checked, turned into minutes and
 * corrected by the offset.
 */
#include "core/storage/time_text.h"

namespace tw {
namespace {
// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // Years start in March here, which puts the leap day last. 1970-01-01 becomes year 1969, era 4,
  // yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Reader {
  std::string_view s;
  std::size_t i = 0;
  bool digits(int count, int& out) {
    out = 0;
    for (int k = 0; k < count; ++k) {
      if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
      out = out * 10 + (s[i++] - '0');
    }
    return true;
  }
  bool lit(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
};
}  // namespace

std::optional<std::int64_t> parse_iso8601_ms(std::string_view text) {
  Reader r{text};
  int y, mo, d, h, mi, sec = 0, ms = 0;
  if (!r.digits(4, y) || !r.lit('-') || !r.digits(2, mo) || !r.lit('-') || !r.digits(2, d))
    return std::nullopt;
  if (!r.lit('T') || !r.digits(2, h) || !r.lit(':') || !r.digits(2, mi)) return std::nullopt;
  if (r.lit(':')) {
    if (!r.digits(2, sec)) return std::nullopt;
    if (r.lit('.')) {
      int scale = 100, digit;
      if (!r.digits(1, digit)) return std::nullopt;
      do {
        // Digits past the third add nothing because scale has reached 0: ".1239" gives 123.
        ms += digit * scale;
        scale /= 10;
      } while (r.digits(1, digit));
    }
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return std::nullopt;
  std::int64_t offset_min = 0;
  if (!r.lit('Z')) {
    int sign = r.lit('+') ? 1 : (r.lit('-') ? -1 : 0);
    int oh, om;
    if (sign == 0 || !r.digits(2, oh) || !r.lit(':') || !r.digits(2, om)) return std::nullopt;
    // Subtracted below, as local time runs ahead of UTC for "+": 05:00+08:00 is 21:00 UTC on the
    // day before.
    offset_min = sign * (oh * 60 + om);
  }
  if (r.i != text.size()) return std::nullopt;
  std::int64_t minutes = days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 1440 +
                         h * 60 + mi - offset_min;
  return (minutes * 60 + sec) * 1000 + ms;
}
}  // namespace tw
