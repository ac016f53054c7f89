#pragma once
// The 8 KB pattern image (two tables of 256 tiles in the console's 2-bit planar format) and
// the 32-byte palette block.
#include <array>
#include <cstdint>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct SpritePatternPlan;

inline constexpr int kChrSize = 8192;
inline constexpr int kBackgroundTable = 0;
inline constexpr int kSpriteTable = 4096;

// Writes the 8x8 cell whose top-left pixel is (ox, oy) as tile `tile` of the table at
// table_base: 16 bytes, plane 0 rows then plane 1 rows, bit 7 the leftmost pixel. Tiles
// below 1 or above 255 are not written (tile 0 stays empty).
void write_tile(std::vector<std::uint8_t>& chr, int table_base, int tile, const PixelGrid& grid, int ox = 0,
                int oy = 0);

// Images (the first 255) in table 0 from tile 1; the planned action frames and bullet arts in
// table 1.
std::vector<std::uint8_t> build_chr(const ProjectDocument& project, const SpritePatternPlan& plan);

// Background palettes 0-3 then sprite palettes 0-3, each colour AND 63 ($0F where a palette is
// missing); colour 0 of every sprite palette repeats the universal background colour.
std::array<std::uint8_t, 32> encode_palettes(const ProjectDocument& project);
}  // namespace tw
