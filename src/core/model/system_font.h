#pragma once
// What window drawing needs from the platform's text engine: a bold face that covers Chinese
// and a bold monospace face, measured and painted at a pixel size straight into a Raster.
#include <string_view>

#include "core/model/drawing.h"
#include "core/model/raster.h"

namespace tw {
class SystemFont {
 public:
  virtual ~SystemFont() = default;
  // Advance width in pixels of one line of UTF-8 text; `cjk` picks the Chinese face.
  virtual double measure(std::string_view text, double px, bool cjk) = 0;
  // Paints one line whose px-high box starts at y (a capital's or ideograph's ink centred in
  // it), touching no pixel outside `clip`.
  virtual void paint(Raster& surface, std::string_view text, double x, double y, double px, bool cjk,
                     Argb colour, const PixelRect& clip) = 0;
};
}  // namespace tw
