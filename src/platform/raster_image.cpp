#include "platform/raster_image.h"

#include <QBuffer>
#include <QByteArray>
#include <cstring>

#include "platform/files/atomic_write.h"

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
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  to_qimage(raster).save(&buffer, "PNG");
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void write_png(const Raster& raster, const std::string& path) {
  files::write_file_atomically(path, encode_png(raster));
}
}  // namespace tw
