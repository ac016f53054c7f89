#pragma once
// Plays compiled songs through an audio output, imitating the console's voices: two pulses, a
// triangle and a noise drum. One music player and one effect player run side by side; while an
// effect plays, the music gives up its second pulse and its drum. The caller ticks it about 60
// times a second; each tick schedules the notes that start on it 40 ms ahead on the output clock.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/audio/audio_output.h"
#include "core/audio/compiled_song.h"

namespace tw {
class Wavetable;

class PreviewSynth {
 public:
  static constexpr double kLookAhead = 0.04;  // seconds
  static constexpr double kFrame = 1.0 / 60;  // one tick, whatever the caller's real interval
  static constexpr double kMinNote = 0.03;    // seconds

  explicit PreviewSynth(AudioOutputOpener open);
  ~PreviewSynth();
  PreviewSynth(const PreviewSynth&) = delete;
  PreviewSynth& operator=(const PreviewSynth&) = delete;

  // Opens the output on first use; resumes a suspended one. nullptr when there is none.
  AudioOutput* ensure();
  // False for a missing song, a song without rows, or no output.
  bool startBgm(const CompiledSong* song);
  bool startBgm(const CompiledSong& song) { return startBgm(&song); }
  bool playSfx(const CompiledSong* song);
  bool playSfx(const CompiledSong& song) { return playSfx(&song); }
  // Advances both players one frame; the music position, or nothing without output or music.
  std::optional<int> tick();
  void stop();
  bool playing() const { return music_.has_value(); }
  void setVolume(double volume);
  void setMuted(bool muted);
  void dispose();

  double volume() const { return volume_; }
  bool muted() const { return muted_; }
  double master_gain() const { return muted_ ? 0 : volume_; }
  std::optional<int> effect_position() const;
  bool has_output() const { return output_ != nullptr; }

 private:
  struct Player {
    std::shared_ptr<const CompiledSong> song;
    int position = 0;
    double wait = 0;
    double start_time = 0;
  };
  enum class Drum { kick, snare, hat };
  void pulse(double t, double length, int code, int duty, double level);
  void triangle(double t, double length, int code, double level);
  void drum(double t, double length, int code, double level);
  void schedule(Voice v, double t, double length, double level);
  const Wavetable& pulse_wave(int duty);

  AudioOutputOpener open_;
  std::shared_ptr<AudioOutput> output_;
  double volume_ = 0.45;
  bool muted_ = false;
  std::array<std::shared_ptr<const Wavetable>, 5> pulses_;  // duty settings 0..3, and 4 = any other
  std::shared_ptr<const Wavetable> triangle_, sine_;
  std::shared_ptr<const std::vector<float>> noise_;
  std::optional<Player> music_, effect_;
};
}  // namespace tw
