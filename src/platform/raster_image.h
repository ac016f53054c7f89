#pragma once
// Bridges the core raster and Qt images: PNG files, decoding imports, the screen.
#include <QImage>
#include <string>

#include "core/model/raster.h"

namespace tw {
// A deep copy as QImage::Format_ARGB32.
QImage to_qimage(const Raster& raster);
Raster from_qimage(const QImage& image);
// PNG bytes of a raster.
std::string encode_png(const Raster& raster);
// Writes a PNG file through the atomic writer; throws its FileError (a UserError) on failure.
void write_png(const Raster& raster, const std::string& path);
}  // namespace tw
