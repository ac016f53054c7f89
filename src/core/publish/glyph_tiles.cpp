/*
 * Draws 8 by 8 tiles as character grids, with '.' for colour 0 and a digit for the others, and
 * hands them to write_tile for encoding.
 */
#include "core/publish/glyph_tiles.h"

#include <string>

#include "core/model/glyphs.h"
#include "core/publish/chr_encoder.h"

namespace tw {

void write_glyph_tile(std::vector<std::uint8_t>& chr, int table_base, int tile, char32_t c, int fg, int bg,
                      bool blank_unknown) {
  // When false, every pixel takes bg, whatever glyph() returned for the unknown character.
  const bool drawn = has_glyph(c) || !blank_unknown;
  const Glyph& g = glyph(c, GlyphStyle::plain);
  PixelGrid grid(8, std::string(8, '.'));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int v = drawn && glyph_pixel(g, x, y) ? fg : bg;
      grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          v == 0 ? '.' : static_cast<char>('0' + v);
    }
  write_tile(chr, table_base, tile, grid);
}

void write_solid_tile(std::vector<std::uint8_t>& chr, int table_base, int tile, int colour) {
  // Colour 3 becomes '3', the same notation as above.
  const char ch = colour == 0 ? '.' : static_cast<char>('0' + colour);
  write_tile(chr, table_base, tile, PixelGrid(8, std::string(8, ch)));
}

}  // namespace tw
