/*
 * Converts between encoded image bytes and a packed buffer of width × height × 4 bytes. Decoding
 * goes through QImage, encoding through png_rgba, and failures on either side surface as
 * UserError.
 */
#include "platform/rgba_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <cstring>

#include "core/util/user_error.h"
#include "platform/png_writer.h"

namespace tw::platform {

RgbaPicture decode_rgba_exact(const std::string& bytes, const std::string& name) {
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())) ||
      image.isNull())
    throw UserError("无法读取图片：" + name);
  // setColorSpace only changes the tag; the sample values stay as decoded.
  image.setColorSpace(QColorSpace());
  image = image.convertToFormat(QImage::Format_RGBA8888);
  RgbaPicture out;
  out.width = image.width();
  out.height = image.height();
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  // Row y starts at y × width × 4: in a picture 3 pixels wide, row 2 starts at byte 24.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4,
                image.constScanLine(y), static_cast<std::size_t>(out.width) * 4);
  return out;
}

std::string encode_rgba_png(const RgbaPicture& picture) {
  // png_rgba gets a bare pointer, so the length is checked here: 2 × 2 needs 16 bytes.
  if (picture.rgba.size() !=
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    throw UserError("卡带图导出失败");
  try {
    return png_rgba(picture.rgba.data(), picture.width, picture.height);
  } catch (const UserError&) {
    throw UserError("卡带图导出失败");
  }
}

}  // namespace tw::platform
