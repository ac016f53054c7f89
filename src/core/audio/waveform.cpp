/*
 * Reduces samples to low and high pairs by splitting them into nearly equal, gapless buckets.
 */
#include "core/audio/waveform.h"

#include <algorithm>
#include <cmath>

namespace tw {
WaveformPeaks waveform_peaks(const std::vector<float>& mono, int buckets) {
  WaveformPeaks out;
  const std::size_t n = mono.size();
  const std::size_t b = std::min(n, static_cast<std::size_t>(std::clamp(buckets, 1, kMaxWaveformBuckets)));
  out.low.resize(b);
  out.high.resize(b);
  for (std::size_t i = 0; i < b; ++i) {
    // Ten samples in 4 buckets split at 0, 2, 5, 7 and 10. As b never exceeds n, no bucket is
    // empty, and empty input skips the loop and its division.
    const std::size_t from = i * n / b, to = (i + 1) * n / b;
    float lo = 0, hi = 0;
    bool first = true;
    for (std::size_t k = from; k < to; ++k) {
      const float s = std::isfinite(mono[k]) ? mono[k] : 0.0f;
      if (first || s < lo) lo = s;
      if (first || s > hi) hi = s;
      first = false;
    }
    out.low[i] = lo;
    out.high[i] = hi;
  }
  return out;
}
}  // namespace tw
