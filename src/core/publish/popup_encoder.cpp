#include "core/publish/popup_encoder.h"

#include "core/model/palette.h"

namespace tw {

int brightest_colour(const std::array<std::uint8_t, 32>& palettes, int palette) {
  const int base = 4 * (palette & 3);
  int best = 1;
  double best_luma = -1;
  for (int k = 1; k <= 3; ++k) {
    const Rgb c = colour_rgb(palettes[static_cast<std::size_t>(base + k)] & 63);
    const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    if (luma > best_luma) {
      best_luma = luma;
      best = k;
    }
  }
  return best;
}

PopupEncoding encode_popups(const ProjectDocument&) {
  // Filled in with the shared window text rules.
  return {};
}

}  // namespace tw
