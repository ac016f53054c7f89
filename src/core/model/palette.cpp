/*
 * Turns a colour index into RGB, hex and label text, a dark-or-not answer and a Chinese colour
 * name, and finds the entry closest to an RGB value. Colours come from one constant table, and the
 * index is masked to its low six bits, so 64 wraps to 0 and -1 to 63. Palette names build on the
 * single-colour name, and matching works in YUV.
 */
#include "core/model/palette.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace tw {
namespace {
constexpr std::uint32_t kTable[64] = {
    0x757575, 0x271B8F, 0x0000AB, 0x47009F, 0x8F0077, 0xAB0013, 0xA70000, 0x7F0B00,
    0x432F00, 0x004700, 0x005100, 0x003F17, 0x1B3F5F, 0x000000, 0x000000, 0x000000,
    0xBCBCBC, 0x0073EF, 0x233BEF, 0x8300F3, 0xBF00BF, 0xE7005B, 0xDB2B00, 0xCB4F0F,
    0x8B7300, 0x009700, 0x00AB00, 0x00933B, 0x00838B, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0x3FBFFF, 0x5F97FF, 0xA78BFD, 0xF77BFF, 0xFF77B7, 0xFF7763, 0xFF9B3B,
    0xF3BF3F, 0x83D313, 0x4FDF4B, 0x58F898, 0x00EBDB, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xABE7FF, 0xC7D7FF, 0xD7CBFF, 0xFFC7FF, 0xFFC7DB, 0xFFBFB3, 0xFFDBAB,
    0xFFE7A3, 0xE3FFA3, 0xABF3BF, 0xB3FFCF, 0x9FFFF3, 0x000000, 0x000000, 0x000000,
};

double saturation(const Rgb& c) {
  int mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  return mx == 0 ? 0 : double(mx - mn) / mx;
}

struct Yuv {
  double y, u, v;
};
Yuv yuv(double r, double g, double b) {
  return {0.299 * r + 0.587 * g + 0.114 * b, -0.147 * r - 0.289 * g + 0.436 * b, 0.615 * r - 0.515 * g - 0.100 * b};
}
}  // namespace

Rgb colour_rgb(int index) {
  std::uint32_t v = kTable[index & 63];
  return {int(v >> 16), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

Argb colour_argb(int index) { return 0xFF000000u | kTable[index & 63]; }

std::string colour_hex(int index) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", unsigned(kTable[index & 63]));
  return buf;
}

std::string colour_label(int index) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "$%02X", unsigned(index & 63));
  return buf;
}

bool is_dark_colour(int index) {
  Rgb c = colour_rgb(index);
  return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 96;
}

std::string colour_name(int index) {
  Rgb c = colour_rgb(index);
  double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  double v = mx, s = mx == 0 ? 0 : (mx - mn) / mx;
  if (v < 0.22) return "黑";
  if (s < 0.14) return v > 0.82 ? "白" : "灰";
  // Colours of low saturation have returned by now, so d is above zero. Index 22 is DB2B00: red
  // leads, h = 60 * 43 / 219, about 11.8, which gives 红.
  double d = mx - mn, h;
  if (mx == r) h = 60 * ((g - b) / d);
  else if (mx == g) h = 60 * ((b - r) / d + 2);
  else h = 60 * ((r - g) / d + 4);
  // Reached when red leads and blue exceeds green: index 5, AB0013, gives about -6.7, which wraps
  // to 353.3 and ends as 粉红.
  if (h < 0) h += 360;
  if (h < 18) return "红";
  if (h < 42) return "橙";
  if (h < 68) return "黄";
  if (h < 95) return "黄绿";
  if (h < 152) return "绿";
  if (h < 185) return "青";
  if (h < 215) return "天蓝";
  if (h < 258) return "蓝";
  if (h < 292) return "紫";
  if (h < 330) return "洋红";
  return "粉红";
}

std::string palette_name(const std::array<int, 4>& palette) {
  int best = -1;
  double best_s = -1;
  // Starts at 1 to leave colour 0 out of the choice.
  for (int i = 1; i < 4; ++i) {
    double s = saturation(colour_rgb(palette[i]));
    if (s > best_s) {
      best_s = s;
      best = i;
    }
  }
  // Three blacks have saturation 0, so such a palette is 灰 although colour_name alone would say 黑.
  if (best < 0 || best_s < 0.28) return "灰";
  return colour_name(palette[best]);
}

int nearest_colour(int r, int g, int b, const std::vector<int>& candidates) {
  Yuv p = yuv(r, g, b);
  int best = 0;
  double best_d = std::numeric_limits<double>::infinity();
  auto consider = [&](int i) {
    Rgb c = colour_rgb(i);
    Yuv q = yuv(c.r, c.g, c.b);
    double d = (p.y - q.y) * (p.y - q.y) + 1.4 * ((p.u - q.u) * (p.u - q.u) + (p.v - q.v) * (p.v - q.v));
    // Index 13 shares its black with others such as 14. The extra 1 makes pure black give 14 over
    // the full table, while 13 still wins as the sole candidate.
    if ((i & 63) == 13) d += 1;
    if (d < best_d || (d == best_d && i < best)) {
      best_d = d;
      best = i;
    }
  };
  if (candidates.empty())
    for (int i = 0; i < 64; ++i) consider(i);
  else
    for (int i : candidates) consider(i);
  return best;
}
}  // namespace tw
