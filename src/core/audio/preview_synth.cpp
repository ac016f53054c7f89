/*
 * Plays compiled songs row by row: tick() counts down two independent players, one for music and
 * one for an effect, and turns each row that is due into short voices placed slightly ahead of the
 * output clock. Starting a song opens the output, which is kept until dispose(); before that
 * tick() does nothing. Waveforms and noise are made at first use. Tempo is counted in ticks, so
 * the speed depends on how regularly tick() is called.
 */
#include "core/audio/preview_synth.h"

#include <algorithm>
#include <cmath>

#include "core/audio/noise_buffer.h"
#include "core/audio/notation.h"
#include "core/audio/pitch.h"
#include "core/audio/wavetable.h"

namespace tw {
namespace {
constexpr double kPeakScale = 0.9;
constexpr double kMusicP1 = 0.2, kMusicP2 = 0.13, kMusicTri = 0.3, kDrum = 0.25, kEffectP1 = 0.22;

int midi_of(int code) {
  // Undoes the offset of 2 in note codes: code 2 is MIDI 36 and code 49 is MIDI 83, and codes
  // outside that range are limited to it.
  return kLowestMidi + std::clamp(code - 2, 0, kNoteCount - 1);
}
}  // namespace

PreviewSynth::PreviewSynth(AudioOutputOpener open) : open_(std::move(open)) {}
PreviewSynth::~PreviewSynth() {
  dispose();
}

// An opener that throws or returns nothing leaves output_ empty, so the next start tries again.
AudioOutput* PreviewSynth::ensure() {
  if (!output_) {
    try {
      output_ = open_ ? open_() : nullptr;
    } catch (...) {
      output_ = nullptr;
    }
    if (!output_) return nullptr;
    output_->set_master_gain(master_gain());
  }
  if (output_->suspended()) output_->resume();  // a refusal is ignored
  return output_.get();
}

bool PreviewSynth::startBgm(const CompiledSong* song) {
  if (!song || song->rows.empty() || !ensure()) return false;
  // The player owns a copy of the song, so the caller's may change or go away. It starts with no
  // wait, so the first row sounds at the next tick.
  music_ = Player{std::make_shared<const CompiledSong>(*song), 0, 0, output_->current_time()};
  return true;
}

bool PreviewSynth::playSfx(const CompiledSong* song) {
  if (!song || song->rows.empty() || !ensure()) return false;
  effect_ = Player{std::make_shared<const CompiledSong>(*song), 0, 0, output_->current_time()};
  return true;
}

std::optional<int> PreviewSynth::effect_position() const {
  if (!effect_) return std::nullopt;
  return effect_->position;
}

// Returns the music row that is due next, not the one just scheduled, or nothing when no music is
// left. The effect is handled first because the music depends on whether one is still active.
std::optional<int> PreviewSynth::tick() {
  if (!output_) return std::nullopt;
  const double t0 = output_->current_time() + kLookAhead;

  if (effect_) {
    Player& e = *effect_;
    if (e.wait > 0) e.wait -= 1;
    if (e.wait <= 0) {
      const CompiledSong& s = *e.song;
      // The 5 % gap keeps neighbouring notes apart.
      const double length = s.tempo * kFrame * 0.95;
      const auto& row = s.rows[static_cast<std::size_t>(e.position)];
      std::uint8_t p1 = row.size() > 0 ? row[0] : 0;
      std::uint8_t dr = row.size() > 1 ? row[1] : 0;
      if (p1 >= 2) pulse(t0, length, p1, s.duty1, kEffectP1);
      if (dr >= 2) drum(t0, length, dr, kDrum);
      // With tempo 6 the next row plays at the sixth tick from now; at least one tick passes
      // between rows.
      e.wait = std::max(1.0, s.tempo);
      if (++e.position >= s.steps || e.position >= static_cast<int>(s.rows.size())) effect_.reset();
    }
  }

  if (!music_) return std::nullopt;
  Player& m = *music_;
  if (m.wait > 0) m.wait -= 1;
  if (m.wait > 0) return m.position;
  const CompiledSong& s = *m.song;
  const double length = s.tempo * kFrame * 0.95;
  const auto& row = s.rows[static_cast<std::size_t>(m.position)];
  // Cells missing from a short row read as silence.
  auto at = [&row](std::size_t i) -> int { return i < row.size() ? row[i] : 0; };
  // An effect takes over the second pulse and the drums while the music keeps its place. Since the
  // effect has already advanced, the tick that plays its last row gives those voices back.
  const bool yielded = effect_.has_value();
  if (at(0) >= 2) pulse(t0, length, at(0), s.duty1, kMusicP1);
  if (at(1) >= 2 && !yielded) pulse(t0, length, at(1), s.duty2, kMusicP2);
  if (at(2) >= 2) triangle(t0, length, at(2), kMusicTri);
  if (at(3) >= 2 && !yielded) drum(t0, length, at(3), kDrum);
  m.wait = std::max(1.0, s.tempo);
  ++m.position;
  if (m.position >= s.steps || m.position >= static_cast<int>(s.rows.size())) {
    if (s.loop) {
      m.position = 0;
    } else {
      music_.reset();
      return std::nullopt;
    }
  }
  return m.position;
}

void PreviewSynth::stop() {
  music_.reset();
  effect_.reset();
}

void PreviewSynth::setVolume(double volume) {
  // NaN is tested first because std::clamp would not replace it.
  volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
  // While muted the volume is only stored, and setMuted(false) applies it.
  if (output_ && !muted_) output_->set_master_gain(volume_);
}

void PreviewSynth::setMuted(bool muted) {
  muted_ = muted;
  if (output_) output_->set_master_gain(master_gain());
}

void PreviewSynth::dispose() {
  stop();
  if (output_) {
    try {
      output_->close();
    } catch (...) {
      // A failing close changes nothing for the caller.
    }
  }
  output_.reset();
  // The cached sounds go with the output: the noise was made for its sample rate, and a later
  // start may open one with another rate.
  pulses_ = {};
  triangle_.reset();
  sine_.reset();
  noise_.reset();
}

const Wavetable& PreviewSynth::pulse_wave(int duty) {
  // Duties outside 0 to 3 share the fifth slot.
  std::size_t slot = (duty >= 0 && duty <= 3) ? static_cast<std::size_t>(duty) : 4;
  if (!pulses_[slot]) pulses_[slot] = make_pulse_wave(duty);
  return *pulses_[slot];
}

// Envelope: 0 at t, the peak 6 ms later, held until max(t + 7 ms, E - 20 ms), 0 at E, with the
// end E = t + max(30 ms, length).
void PreviewSynth::schedule(Voice v, double t, double length, double level) {
  if (muted_ || !output_) return;
  // A 100 ms note reaches its peak at 6 ms, holds it to 80 ms and fades out by 100 ms; the
  // shortest, 30 ms, holds to 10 ms. Starting and ending at 0 avoids clicks.
  const double end = t + std::max(kMinNote, length);
  const double peak = level * kPeakScale;
  v.start = t;
  v.stop = end;
  v.gain = {};
  v.gain.add(t, 0);
  v.gain.add(t + 0.006, peak);
  v.gain.add(std::max(t + 0.007, end - 0.02), peak);
  v.gain.add(end, 0);
  output_->schedule(std::move(v));
}

void PreviewSynth::pulse(double t, double length, int code, int duty, double level) {
  // Muted notes are dropped while the players go on counting, so unmuting picks up at the current
  // row.
  if (muted_) return;
  Voice v;
  v.freq = midi_frequency(midi_of(code));
  v.samples = pulse_wave(duty).table_for(v.freq, output_->sample_rate());
  schedule(std::move(v), t, length, level);
}

void PreviewSynth::triangle(double t, double length, int code, double level) {
  if (muted_) return;
  if (!triangle_) triangle_ = make_triangle_wave();
  Voice v;
  v.freq = midi_frequency(midi_of(code));  // the written pitch, as the published game sounds it
  v.samples = triangle_->table_for(v.freq, output_->sample_rate());
  schedule(std::move(v), t, length, level);
}

void PreviewSynth::drum(double t, double length, int code, double level) {
  if (muted_) return;
  Voice v;
  if (code == kCodeKick) {
    if (!sine_) sine_ = make_sine_wave();
    // The kick is a sine that falls from 150 Hz to 48 Hz in 0.12 s.
    v.freq = 150;
    v.freq_end = 48;
    v.glide = 0.12;
    v.samples = sine_->table_for(v.freq, output_->sample_rate());
  } else if (code == kCodeSnare || code == kCodeHat) {
    if (!noise_) noise_ = make_noise_buffer(output_->sample_rate());
    v.source = VoiceSource::buffer;
    v.samples = noise_;
    // Both sounds share one noise buffer: the hi-hat reads it 1.6 times as fast and keeps the
    // highs, the snare keeps the lows.
    v.rate = code == kCodeHat ? 1.6 : 1.0;
    v.filter = code == kCodeHat ? FilterKind::highpass : FilterKind::lowpass;
    v.cutoff = code == kCodeHat ? 6500 : 2200;
  } else {
    return;
  }
  schedule(std::move(v), t, length, level);
}
}  // namespace tw
