#pragma once
// Glyph tiles of the dot-matrix font in the pattern image, for the status bar and pop-ups.
#include <cstdint>
#include <vector>

namespace tw {

// Tile `tile` of the table at table_base: the plain glyph of c in colour fg on colour bg. A
// character without a glyph is drawn blank when blank_unknown, else as the font's "?".
void write_glyph_tile(std::vector<std::uint8_t>& chr, int table_base, int tile, char32_t c, int fg, int bg,
                      bool blank_unknown = false);
// Every pixel in one colour.
void write_solid_tile(std::vector<std::uint8_t>& chr, int table_base, int tile, int colour);

}  // namespace tw
