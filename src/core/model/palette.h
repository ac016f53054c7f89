#pragma once
// The console's 64-colour table and the names and rules built on it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/raster.h"

namespace tw {
struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Index taken modulo 64.
Rgb colour_rgb(int index);
Argb colour_argb(int index);
std::string colour_hex(int index);    // "#757575"
std::string colour_label(int index);  // "$0F"
bool is_dark_colour(int index);
std::string colour_name(int index);  // "黑", "白", "灰", "红", ...
std::string palette_name(const std::array<int, 4>& palette);
// Nearest by the YUV distance; candidates default to the whole table. Lowest index on ties.
int nearest_colour(int r, int g, int b, const std::vector<int>& candidates = {});
}  // namespace tw
