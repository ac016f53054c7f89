#pragma once
// Pitch of one window of audio by normalised autocorrelation.
#include <cstddef>
#include <optional>
#include <vector>

namespace tw {
struct DetectedPitch {
  double frequency = 0;
  double confidence = 0;  // the normalised correlation at the chosen lag
};

// The window [start, start + length) of mono. Lags span 1000 Hz down to 60 Hz; every third
// sample is correlated. Among the runs of positive correlation the fundamental is the first
// run whose best lag comes within 90 % of the strongest; nothing when that is below 0.5.
std::optional<DetectedPitch> detect_pitch(const std::vector<float>& mono, double sample_rate,
                                          std::size_t start, std::size_t length);
}  // namespace tw
