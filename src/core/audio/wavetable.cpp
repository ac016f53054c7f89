/*
 * Sums sine harmonics into one-period tables and hands out the one that suits a note's frequency.
 * The constructor measures the full waveform once to fix the scale; tables are then built on
 * demand under a lock and kept. The factory functions differ only in the amplitudes they supply.
 */
#include "core/audio/wavetable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {
namespace {
constexpr double kPi = std::numbers::pi;
}

Wavetable::Wavetable(std::vector<double> amplitudes) : amplitudes_(std::move(amplitudes)) {
  if (amplitudes_.empty()) amplitudes_.push_back(1);
  tables_.resize(amplitudes_.size());
  // This trial build runs while scale_ is still 1, so it shows the raw peak. It is not kept,
  // because cached tables need the final scale.
  std::vector<float> full = build(harmonics());
  double peak = 0;
  for (float v : full) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  scale_ = peak > 0 ? 1 / peak : 1;
}

std::vector<float> Wavetable::build(int count) const {
  // sin(2 pi k i / N) is entry (k i) mod N of one sine period, so each harmonic is a lookup.
  static const std::vector<double> sine = [] {
    std::vector<double> t(kSize);
    for (int i = 0; i < kSize; ++i) t[i] = std::sin(2 * kPi * i / kSize);
    return t;
  }();
  std::vector<double> acc(kSize, 0.0);
  for (int k = 1; k <= count; ++k) {
    double a = amplitudes_[k - 1];
    if (a == 0) continue;
    // The mask stands in for the modulo and relies on kSize being a power of two.
    for (int i = 0; i < kSize; ++i) acc[i] += a * sine[(static_cast<std::size_t>(k) * i) & (kSize - 1)];
  }
  std::vector<float> out(kSize + 1);  // one guard sample for interpolation
  for (int i = 0; i < kSize; ++i) out[i] = static_cast<float>(acc[i] * scale_);
  out[kSize] = out[0];
  return out;
}

std::shared_ptr<const std::vector<float>> Wavetable::table_for(double freq, double sample_rate) const {
  int count = harmonics();
  if (freq > 0 && sample_rate > 0) {
    // At 44100 Hz, a 440 Hz note gives ceil(50.1) - 1 = 50 harmonics; at 441 Hz the 50th would
    // fall exactly on Nyquist, so 49 remain. The fundamental is kept even when it lies above the
    // limit.
    double below = std::ceil(sample_rate / 2 / freq) - 1;  // harmonics strictly below Nyquist
    count = static_cast<int>(std::clamp(below, 1.0, static_cast<double>(count)));
  }
  // Held during the build as well, so two threads cannot fill the same slot.
  std::lock_guard lock(mutex_);
  auto& slot = tables_[count - 1];
  if (!slot) slot = std::make_shared<const std::vector<float>>(build(count));
  return slot;
}

std::shared_ptr<const Wavetable> make_pulse_wave(int duty_setting) {
  static constexpr double kDuty[4] = {0.125, 0.25, 0.5, 0.75};
  double duty = (duty_setting >= 0 && duty_setting <= 3) ? kDuty[duty_setting] : 0.5;
  std::vector<double> amps;
  for (int k = 1; k <= 23; ++k) amps.push_back(2 / (k * kPi) * std::sin(kPi * k * duty));
  return std::make_shared<const Wavetable>(std::move(amps));
}

std::shared_ptr<const Wavetable> make_triangle_wave() {
  // Odd harmonics falling with 1/k^2; by k = 63 they are 72 dB down.
  std::vector<double> amps(63, 0.0);
  // The sign alternates over the odd harmonics: about 0.81 for k = 1, -0.09 for k = 3 and 0.03 for
  // k = 5.
  for (int k = 1; k <= 63; k += 2) amps[k - 1] = 8 / (kPi * kPi) * (((k - 1) / 2) % 2 ? -1 : 1) / (k * k);
  return std::make_shared<const Wavetable>(std::move(amps));
}

std::shared_ptr<const Wavetable> make_sine_wave() {
  return std::make_shared<const Wavetable>(std::vector<double>{1});
}
}  // namespace tw
