/*
 * Accepts bytes as a cover when both the declared and the decoded size are within the limit, and
 * reports the size with a media type.
 */
#include "platform/cover_image_probe.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace tw::platform {
std::optional<CoverImage> probe_cover_image(std::string_view bytes) {
  // This copies nothing, so bytes must stay alive until the reader is done.
  QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kCoverMaxSide || size.height() > kCoverMaxSide) return std::nullopt;
  const QByteArray format = reader.format().toLower();
  const QImage image = reader.read();
  if (image.isNull() || image.width() > kCoverMaxSide || image.height() > kCoverMaxSide) return std::nullopt;
  CoverImage out;
  out.width = image.width();
  out.height = image.height();
  // Both JPEG names map to image/jpeg; others are used directly, so "png" gives image/png.
  out.mediaType = format == "jpg" || format == "jpeg" ? "image/jpeg" : "image/" + format.toStdString();
  return out;
}
}  // namespace tw::platform
