/*
 * Appends the mixer's output to one growing sample buffer, with the mixer's frame count as the
 * clock.
 */
#include "core/audio/offline_output.h"

#include <cmath>

namespace tw {
void OfflineAudioOutput::render(int frames) {
  if (frames <= 0) return;
  std::size_t at = samples_.size();
  samples_.resize(at + static_cast<std::size_t>(frames));
  mixer_.render(samples_.data() + at, frames);
}

void OfflineAudioOutput::render_until(double seconds) {
  // The target is an absolute frame, so rounding doesn't add up over repeated calls, and a time
  // already passed renders nothing.
  auto target = static_cast<std::int64_t>(std::llround(seconds * sample_rate()));
  std::int64_t left = target - mixer_.frame();
  while (left > 0) {
    int n = static_cast<int>(std::min<std::int64_t>(left, 4096));
    render(n);
    left -= n;
  }
}
}  // namespace tw
