#include "platform/picture_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstring>

#include "core/util/user_error.h"
#include "platform/files/bounded_read.h"
#include "platform/files/file_error.h"

namespace tw::platform {
namespace {
using import_rules::kMaxSide;

QSize fitted(QSize size) {
  int longer = std::max(size.width(), size.height());
  if (longer <= kMaxSide) return size;
  double k = double(kMaxSide) / longer;
  return {std::max(1, int(size.width() * k + 0.5)), std::max(1, int(size.height() * k + 0.5))};
}

RgbaPicture read(QImageReader& reader) {
  reader.setAutoTransform(true);
  reader.setQuality(100);  // smooth scaling in readers that scale while decoding
  QSize size = reader.size();
  // Formats that can decode at a smaller size (JPEG) do most of the reduction while decoding;
  // the last step is always a smooth scale.
  if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    QSize target = fitted(size);
    if (target != size) reader.setScaledSize(target);
  }
  QImage image = reader.read();
  if (image.isNull()) {
    if (size.isValid() && (size.width() == 0 || size.height() == 0)) throw UserError("读不出图片尺寸");
    throw UserError("读不出来");
  }
  if (image.width() <= 0 || image.height() <= 0) throw UserError("读不出图片尺寸");
  QSize target = fitted(image.size());
  if (target != image.size()) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  image = image.convertToFormat(QImage::Format_RGBA8888);

  RgbaPicture out;
  out.width = image.width();
  out.height = image.height();
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.rgba[std::size_t(y) * out.width * 4], image.constScanLine(y),
                std::size_t(out.width) * 4);
  return out;
}
// Larger than any picture worth importing as 8 × 8 tiles.
constexpr std::uint64_t kPictureReadLimit = 128ull << 20;
}  // namespace

RgbaPicture decode_picture_file(const std::filesystem::path& path) {
  // Read as a bounded regular file first: a FIFO would hang the image reader, a device never ends.
  std::string bytes;
  try {
    bytes = files::read_regular_file(path.string(), kPictureReadLimit);
  } catch (const files::FileError&) {
    throw UserError("读不出来");
  }
  return decode_picture_bytes(bytes);
}

RgbaPicture decode_picture_bytes(std::string_view bytes) {
  QBuffer buffer;
  buffer.setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return read(reader);
}

ImportedPicture import_picture_file(const std::filesystem::path& path, const Palettes& palettes,
                                    const std::string& kind) {
  RgbaPicture picture = decode_picture_file(path);
  const std::u8string name = path.filename().u8string();
  return import_picture(picture, std::string(name.begin(), name.end()), palettes, kind);
}

std::string picture_file_filter() {
  return "图片 (*.png *.jpg *.jpeg *.webp *.gif *.bmp *.PNG *.JPG *.JPEG *.WEBP *.GIF *.BMP)";
}

}  // namespace tw::platform
