#pragma once
// Renders scheduled voices to mono float samples. The same mixer serves offline rendering
// (tests, WAV files) and the real-time output thread: render() never allocates, and with a
// capacity of at most 512 neither does add(): it refuses voices beyond the capacity.
#include <cstdint>
#include <vector>

#include "core/audio/biquad.h"
#include "core/audio/voice.h"

namespace tw {
class Mixer {
 public:
  explicit Mixer(int sample_rate, std::size_t capacity = 512);
  int sample_rate() const { return rate_; }
  // Seconds rendered so far: the output clock.
  double time() const { return static_cast<double>(frame_) / rate_; }
  std::int64_t frame() const { return frame_; }
  // A voice whose start has already been rendered past starts now, shifted as a whole.
  bool add(Voice voice);
  // The master gain; a change glides over one rendered block so it never clicks.
  void set_master_gain(double gain) { target_gain_ = gain; }
  double master_gain() const { return target_gain_; }
  std::size_t active_voices() const { return voices_.size(); }
  void render(float* out, int frames);

 private:
  struct Active {
    Voice voice;
    std::int64_t first = 0, end = 0;  // sample frames [first, end)
    double phase = 0;                 // cycles (table) or samples (buffer)
    double step = 0;                  // per sample
    double step_ratio = 1;            // per-sample factor of an exponential glide
    std::int64_t glide_end = 0;
    Biquad filter;
  };
  void render_voice(Active& a, float* out, std::int64_t from, int count);

  int rate_;
  std::size_t capacity_;
  std::int64_t frame_ = 0;
  double gain_ = 1, target_gain_ = 1;
  std::vector<Active> voices_;
};
}  // namespace tw
