#pragma once
// Reading picture files (PNG, JPEG, WebP, GIF, BMP) for the image importer: decoded with Qt's
// image readers and scaled down with smoothing so the longer side is at most 256 pixels.
#include <string>

#include "core/model/import_picture.h"

class QByteArray;
class QString;

namespace tw::platform {

// Throws UserError "读不出来" when the file cannot be read or decoded and "读不出图片尺寸" for an
// empty picture.
RgbaPicture decode_picture_file(const QString& path);
RgbaPicture decode_picture_bytes(const QByteArray& bytes);

// Decode, then import_picture with the file's name.
ImportedPicture import_picture_file(const QString& path, const Palettes& palettes, const std::string& kind);

// The file patterns the import dialog offers.
QString picture_file_filter();

}  // namespace tw::platform
