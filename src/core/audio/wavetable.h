#pragma once
// Band-limited periodic waveforms built from sine harmonics. A waveform keeps one table per
// harmonic count, so a high note only gets the harmonics below the Nyquist frequency; all
// tables share the scale that brings the full waveform to a peak of 1.
#include <memory>
#include <mutex>
#include <vector>

namespace tw {
class Wavetable {
 public:
  static constexpr int kSize = 2048;  // samples per period
  // amplitudes[k - 1] is the sine amplitude of harmonic k.
  explicit Wavetable(std::vector<double> amplitudes);
  int harmonics() const { return static_cast<int>(amplitudes_.size()); }
  // The table for a note at `freq` Hz played at `sample_rate`. Built on first use, then shared.
  std::shared_ptr<const std::vector<float>> table_for(double freq, double sample_rate) const;

 private:
  std::vector<double> amplitudes_;
  double scale_ = 1;
  mutable std::mutex mutex_;
  mutable std::vector<std::shared_ptr<const std::vector<float>>> tables_;  // by harmonic count - 1
  std::vector<float> build(int count) const;
};

// Pulse of duty 0.125 / 0.25 / 0.5 / 0.75 for settings 0..3 (others: 0.5), harmonics 1..23 with
// sine amplitude 2 / (k pi) * sin(pi k duty).
std::shared_ptr<const Wavetable> make_pulse_wave(int duty_setting);
std::shared_ptr<const Wavetable> make_triangle_wave();
std::shared_ptr<const Wavetable> make_sine_wave();
}  // namespace tw
