/*
 * Paints a solid red image, encodes it as PNG in memory and returns it as base64 text, or nullopt
 * when a step fails.
 */
#include "platform/vision_probe.h"

#include <QBuffer>
#include <QImage>

namespace tw::platform {
std::optional<std::string> red_probe_data_url() {
  QImage image(16, 16, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  image.fill(QColor(0xe0, 0x20, 0x20));
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || png.isEmpty()) return std::nullopt;
  return "data:image/png;base64," + png.toBase64().toStdString();
}
}  // namespace tw::platform
