/*
 * Converts the project's pixel art and palettes into the bytes the console's picture hardware
 * reads. build_chr starts from a zeroed image and sends background images, action frames and
 * bullets through write_tile, which does the bounds checks for all of them. encode_palettes works
 * independently of it.
 */
#include "core/publish/chr_encoder.h"

#include "core/model/pixels.h"
#include "core/publish/sprite_patterns.h"

namespace tw {

void write_tile(std::vector<std::uint8_t>& chr, int table_base, int tile, const PixelGrid& grid, int ox,
                int oy) {
  if (tile < 1 || tile > 255) return;
  const std::size_t at = static_cast<std::size_t>(table_base) + static_cast<std::size_t>(tile) * 16;
  // A tile that would reach past the buffer is dropped whole, without an error.
  if (table_base < 0 || at + 16 > chr.size()) return;
  for (int y = 0; y < 8; ++y) {
    std::uint8_t plane0 = 0, plane1 = 0;
    for (int x = 0; x < 8; ++x) {
      int v = pixel_at(grid, ox + x, oy + y);
      std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> x);
      // Each pixel value 0-3 is split over two planes: a row 3,0,0,0,0,0,0,1 gives plane0 $81 and
      // plane1 $80.
      if (v & 1) plane0 |= bit;
      if (v & 2) plane1 |= bit;
    }
    chr[at + y] = plane0;
    chr[at + 8 + y] = plane1;
  }
}

std::vector<std::uint8_t> build_chr(const ProjectDocument& project, const SpritePatternPlan& plan) {
  std::vector<std::uint8_t> chr(kChrSize, 0);
  const auto& images = project.assets.images;
  for (std::size_t i = 0; i < images.size() && i < 255; ++i)
    write_tile(chr, kBackgroundTable, static_cast<int>(i) + 1, images[i]->pixels);
  // A frame takes tw * th consecutive tiles, row by row: with base 10 and 2 x 3 tiles, frame 1 at
  // x = 1, y = 2 is tile 10 + 6 + 4 + 1 = 21.
  for (const ActionEntry& a : plan.actions) {
    for (int f = 0; f < static_cast<int>(a.grids.size()); ++f)
      for (int y = 0; y < a.th; ++y)
        for (int x = 0; x < a.tw; ++x)
          write_tile(chr, kSpriteTable, a.base + f * a.tw * a.th + y * a.tw + x, a.grids[f], 8 * x, 8 * y);
  }
  for (const BulletArt& b : plan.bullets) write_tile(chr, kSpriteTable, b.tile, b.pixels);
  return chr;
}

std::array<std::uint8_t, 32> encode_palettes(const ProjectDocument& project) {
  std::array<std::uint8_t, 32> out;
  out.fill(0x0F);
  const Palettes& p = *project.palettes;
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      if (i < static_cast<int>(p.bg.size())) out[i * 4 + k] = static_cast<std::uint8_t>(p.bg[i][k] & 63);
      if (i < static_cast<int>(p.spr.size()))
        out[16 + i * 4 + k] = static_cast<std::uint8_t>(p.spr[i][k] & 63);
    }
  // The console mirrors these four entries onto the background ones, so a different value here
  // could replace the backdrop colour on upload.
  for (int i : {16, 20, 24, 28}) out[i] = out[0];
  return out;
}

}  // namespace tw
