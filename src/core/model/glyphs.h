#pragma once
// The dot-matrix font: one 5 x 7 glyph for every printable ASCII character (space to tilde),
// sitting in the top-left of an 8 x 8 cell, and the three styles the window fonts draw with.
#include <array>
#include <cstdint>
#include <string_view>

namespace tw {
// Eight rows, top first; bit 7 of a row is the cell's leftmost column.
using Glyph = std::array<std::uint8_t, 8>;

enum class GlyphStyle : std::uint8_t {
  plain,  // the glyph as drawn ("pixel" and "system")
  bold,   // every set pixel also sets its right-hand neighbour
  slant,  // rows 4, 5 and 6 one pixel to the right
};
// "bold" and "slant" have their own style; every other font draws plain.
GlyphStyle glyph_style(std::string_view font);

bool has_glyph(char32_t c);
// The styled glyph of c; a character without a glyph shows the glyph of "?".
const Glyph& glyph(char32_t c, GlyphStyle style = GlyphStyle::plain);
inline bool glyph_pixel(const Glyph& g, int col, int row) {
  return (g[row] >> (7 - col)) & 1;
}
}  // namespace tw
