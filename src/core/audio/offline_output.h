#pragma once
// An audio output that renders only when asked, so time advances exactly with the samples taken.
#include <vector>

#include "core/audio/audio_output.h"
#include "core/audio/mixer.h"

namespace tw {
class OfflineAudioOutput final : public AudioOutput {
 public:
  explicit OfflineAudioOutput(int sample_rate = 44100) : mixer_(sample_rate, 1u << 14) {}
  int sample_rate() const override { return mixer_.sample_rate(); }
  double current_time() const override { return mixer_.time(); }
  void schedule(Voice voice) override { mixer_.add(std::move(voice)); }
  void set_master_gain(double gain) override { mixer_.set_master_gain(gain); }
  bool suspended() const override { return suspended_; }
  bool resume() override {
    if (suspended_ && refuse_resume_) return false;
    suspended_ = false;
    return true;
  }
  void close() override { closed_ = true; }

  // Renders the next `frames` samples and appends them to samples().
  void render(int frames);
  // Renders up to the given time on the output clock.
  void render_until(double seconds);
  const std::vector<float>& samples() const { return samples_; }
  void reserve(double seconds) { samples_.reserve(static_cast<std::size_t>(seconds * sample_rate()) + 1); }
  const Mixer& mixer() const { return mixer_; }
  bool closed() const { return closed_; }
  void set_suspended(bool suspended, bool refuse_resume = false) {
    suspended_ = suspended;
    refuse_resume_ = refuse_resume;
  }

 private:
  Mixer mixer_;
  std::vector<float> samples_;
  bool suspended_ = false, refuse_resume_ = false, closed_ = false;
};
}  // namespace tw
