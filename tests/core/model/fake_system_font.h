#pragma once
// A system font stand-in for core tests (the real one needs Qt): every character is px / 2
// wide, and painting fills one rectangle per character.
#include "core/model/system_font.h"
#include "core/util/jsnum.h"

namespace tw::test {
class FakeSystemFont final : public SystemFont {
 public:
  double measure(std::string_view text, double px, bool) override {
    ++measured_calls;
    return double(js::code_points(text)) * px / 2;
  }
  void paint(Raster& surface, std::string_view text, double x, double y, double px, bool, Argb colour,
             const PixelRect& clip) override {
    const double w = px / 2;
    std::size_t i = 0;
    for (std::size_t at = 0; at < text.size(); ++i) {
      const char32_t c = js::next_code_point(text, at);
      if (c == U' ') continue;
      const int x0 = std::max(clip.x, int(x + double(i) * w)),
                x1 = std::min(clip.x + clip.w, int(x + double(i + 1) * w));
      const int y0 = std::max(clip.y, int(y)), y1 = std::min(clip.y + clip.h, int(y + px));
      if (x1 > x0 && y1 > y0) surface.fill_rect(x0, y0, x1 - x0, y1 - y0, colour);
    }
  }
  int measured_calls = 0;
};
}  // namespace tw::test
