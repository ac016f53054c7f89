#pragma once
// Decoded audio as the analysis reads it: the mono mix (the average of the source's channels)
// at the source's own rate.
#include <cstddef>
#include <vector>

namespace tw {
struct AudioSamples {
  std::vector<float> mono;
  double sample_rate = 44100;
  int channels = 1;    // of the source, before mixing
  double seconds = 0;  // the source's duration (the container's when it gives one)
};

// The mean of each frame of `channels` interleaved samples; non-finite samples count as 0.
std::vector<float> mix_to_mono(const float* interleaved, std::size_t frames, int channels);
}  // namespace tw
