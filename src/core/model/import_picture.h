#pragma once
// Turning any picture into a four-colour 8 x 8 pattern with an automatically chosen palette.
// Decoding and down-scaling happen in the platform layer; this works on plain RGBA pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw {

// Row-major, 4 bytes per pixel (r, g, b, a; alpha not premultiplied).
struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

struct ImportedPicture {
  int pal = 0;
  PixelGrid pixels;  // 8 rows of 8 characters
  std::string name;
};

namespace import_rules {
constexpr int kMaxSide = 256;               // the decoder scales the longer side down to this
constexpr int kTransparentAlpha = 24;       // alpha below this is transparent
constexpr int kBackgroundTolerance = 3364;  // 58 squared, RGB distance to the background colour
constexpr double kCoverageCut = 0.4;
constexpr double kTileBackgroundWeight = 0.35;
constexpr int kSpeckleMinimum = 10;
}  // namespace import_rules

// kind "bg" picks among the background palettes, anything else among the sprite palettes.
// Throws UserError "读不出图片尺寸" for an empty picture.
ImportedPicture import_picture(const RgbaPicture& picture, std::string_view file_name,
                               const Palettes& palettes, std::string_view kind);

// The cleaned display name for a picture file: the base name without extension, without a trailing
// date-time stamp or hex run, reserved characters turned into spaces, at most 12 characters.
std::string picture_name(std::string_view file_name);

}  // namespace tw
