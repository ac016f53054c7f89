#pragma once
// The outline of a sound for drawing: the lowest and highest sample of each bucket.
#include <vector>

namespace tw {
struct WaveformPeaks {
  std::vector<float> low, high;  // one pair per bucket
};
inline constexpr int kMaxWaveformBuckets = 2048;

// min(buckets, samples) buckets (buckets limited to 1..2048); bucket i covers samples
// [i·n/b, (i+1)·n/b). Non-finite samples count as 0.
WaveformPeaks waveform_peaks(const std::vector<float>& mono, int buckets = kMaxWaveformBuckets);
}  // namespace tw
