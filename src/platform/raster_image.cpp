#include "platform/raster_image.h"

#include <QBuffer>
#include <QByteArray>
#include <cstring>

#include "platform/files/atomic_write.h"
#include "platform/png_writer.h"

namespace tw {
QImage to_qimage(const Raster& raster) {
  QImage img(raster.width(), raster.height(), QImage::Format_ARGB32);
  for (int y = 0; y < raster.height(); ++y)
    std::memcpy(img.scanLine(y), raster.data() + std::size_t(y) * raster.width(),
                std::size_t(raster.width()) * 4);
  return img;
}

Raster from_qimage(const QImage& image) {
  QImage img = image.convertToFormat(QImage::Format_ARGB32);
  Raster r(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y)
    std::memcpy(r.data() + std::size_t(y) * img.width(), img.constScanLine(y), std::size_t(img.width()) * 4);
  return r;
}

std::string encode_png(const Raster& raster) {
  const int w = raster.width(), h = raster.height();
  const std::size_t n = std::size_t(w) * std::size_t(h);
  const Argb* px = raster.data();
  // Opaque pictures of at most 256 colours (scenes, windows) as indexed colour: a quarter of the
  // bytes to compress, so a quarter of the time.
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> indices(n);
  bool indexed = true;
  Argb last = 0;
  std::uint8_t last_index = 0;
  for (std::size_t i = 0; i < n && indexed; ++i) {
    const Argb c = px[i];
    if ((c >> 24) != 0xFF) {
      indexed = false;
      break;
    }
    if (i == 0 || c != last) {
      const std::uint32_t rgb = c & 0xFFFFFFu;
      std::size_t k = 0;
      while (k < palette.size() && palette[k] != rgb) ++k;
      if (k == palette.size()) {
        if (palette.size() == 256) {
          indexed = false;
          break;
        }
        palette.push_back(rgb);
      }
      last = c;
      last_index = std::uint8_t(k);
    }
    indices[i] = last_index;
  }
  if (indexed && n > 0) return platform::png_indexed(indices.data(), w, h, palette);
  std::vector<std::uint8_t> rgba(n * 4);
  for (std::size_t i = 0; i < n; ++i) {
    const Argb c = px[i];
    rgba[i * 4] = std::uint8_t(c >> 16);
    rgba[i * 4 + 1] = std::uint8_t(c >> 8);
    rgba[i * 4 + 2] = std::uint8_t(c);
    rgba[i * 4 + 3] = std::uint8_t(c >> 24);
  }
  return platform::png_rgba(rgba.data(), w, h);
}

void write_png(const Raster& raster, const std::string& path) {
  files::write_file_atomically(path, encode_png(raster));
}
}  // namespace tw
