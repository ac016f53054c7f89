#pragma once
// Reading picture files (PNG, JPEG, WebP, GIF, BMP) for the image importer: decoded with Qt's
// image readers and scaled down with smoothing so the longer side is at most 256 pixels.
// The interface takes standard types only, so callers outside the editor handle no Qt types.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/model/import_picture.h"

namespace tw::platform {

// Throws UserError "读不出来" when the file cannot be read or decoded and "读不出图片尺寸" for an
// empty picture.
RgbaPicture decode_picture_file(const std::filesystem::path& path);
RgbaPicture decode_picture_bytes(std::string_view bytes);

// Decode, then import_picture with the file's name.
ImportedPicture import_picture_file(const std::filesystem::path& path, const Palettes& palettes,
                                    const std::string& kind);

// The file patterns the import dialog offers (UTF-8).
std::string picture_file_filter();

}  // namespace tw::platform
