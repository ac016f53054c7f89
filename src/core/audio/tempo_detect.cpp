/*
 * Estimates tempo by measuring loudness per 10 ms frame, keeping the rises, picking the peaks
 * among them and converting the median gap between peaks to BPM. A stage with too little to work
 * on returns 120.
 */
#include "core/audio/tempo_detect.h"

#include <algorithm>
#include <cmath>

#include "core/util/jsnum.h"

namespace tw {
int detect_tempo(const std::vector<float>& mono, double sample_rate) {
  constexpr int kFallback = 120;
  if (!std::isfinite(sample_rate)) return kFallback;
  const double frame_d = std::floor(0.01 * sample_rate);
  if (!(frame_d >= 1)) return kFallback;
  const auto frame = static_cast<std::size_t>(frame_d);
  const std::size_t n = mono.size() / frame;
  if (n < 40) return kFallback;

  std::vector<double> strength(n);
  double previous = 0, total = 0;
  for (std::size_t f = 0; f < n; ++f) {
    double sum = 0;
    for (std::size_t i = f * frame; i < (f + 1) * frame; ++i) {
      const double s = std::isfinite(mono[i]) ? mono[i] : 0.0;
      sum += s * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(frame));
    // Only rises count, so a decaying sound adds nothing.
    strength[f] = std::max(0.0, rms - previous);
    previous = rms;
    total += strength[f];
  }
  const double mean = total / static_cast<double>(n);

  std::vector<std::size_t> peaks;
  for (std::size_t f = 1; f + 1 < n && peaks.size() < 40; ++f) {
    // The strict comparison with the mean keeps silence, where both are 0, from producing peaks.
    if (strength[f] > 1.6 * mean && strength[f] >= strength[f - 1] && strength[f] >= strength[f + 1])
      peaks.push_back(f);
  }
  if (peaks.size() < 4) return kFallback;
  std::vector<double> gaps;
  for (std::size_t i = 1; i < peaks.size(); ++i) gaps.push_back(static_cast<double>(peaks[i] - peaks[i - 1]));
  std::sort(gaps.begin(), gaps.end());
  double interval = gaps[gaps.size() / 2] * 0.01;
  // A zero interval would never leave the doubling loop. A median gap of 20 frames is 0.2 s,
  // doubles to 0.4 s and gives 150 BPM.
  if (!(interval > 0)) return kFallback;
  while (interval < 0.3) interval *= 2;
  while (interval > 1) interval /= 2;
  return js::clamp_int(js::round_half(60 / interval), 50, 200);
}
}  // namespace tw
