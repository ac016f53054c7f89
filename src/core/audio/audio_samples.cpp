/*
 * Averages interleaved frames in double precision; a non-finite sample still counts in the
 * divisor, so {0.5, NaN} gives 0.25, and null data or no channels gives an empty vector.
 */
#include "core/audio/audio_samples.h"

#include <cmath>

namespace tw {
std::vector<float> mix_to_mono(const float* interleaved, std::size_t frames, int channels) {
  std::vector<float> out;
  if (channels < 1 || interleaved == nullptr) return out;
  out.resize(frames);
  const auto ch = static_cast<std::size_t>(channels);
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (std::size_t c = 0; c < ch; ++c) {
      const float s = interleaved[f * ch + c];
      if (std::isfinite(s)) sum += s;
    }
    out[f] = static_cast<float>(sum / channels);
  }
  return out;
}
}  // namespace tw
