#pragma once
// A plain 32-bit raster (0xAARRGGBB per pixel, the layout of QImage::Format_ARGB32) that the
// core draws pictures, scenes and window frames into. The platform layer wraps it as a QImage
// for the screen and for PNG files.
#include <cstdint>
#include <vector>

namespace tw {
using Argb = std::uint32_t;
constexpr Argb argb(int r, int g, int b, int a = 255) {
  return (Argb(a) << 24) | (Argb(r) << 16) | (Argb(g) << 8) | Argb(b);
}

class Raster {
 public:
  Raster() = default;
  Raster(int width, int height, Argb fill = 0) : w_(width), h_(height), px_(std::size_t(width) * height, fill) {}

  int width() const { return w_; }
  int height() const { return h_; }
  Argb pixel(int x, int y) const { return px_[std::size_t(y) * w_ + x]; }
  void set_pixel(int x, int y, Argb c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[std::size_t(y) * w_ + x] = c;
  }
  // Clipped to the raster.
  void fill_rect(int x, int y, int w, int h, Argb c);
  const Argb* data() const { return px_.data(); }
  Argb* data() { return px_.data(); }

 private:
  int w_ = 0, h_ = 0;
  std::vector<Argb> px_;
};
}  // namespace tw
