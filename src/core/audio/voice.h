#pragma once
// One scheduled sound: a source (a one-period wavetable oscillator or a looped sample buffer),
// an optional biquad filter and a gain ramp, between a start and a stop time.
#include <memory>
#include <vector>

#include "core/audio/gain_ramp.h"

namespace tw {
enum class VoiceSource { table, buffer };
enum class FilterKind { none, lowpass, highpass };

struct Voice {
  VoiceSource source = VoiceSource::table;
  // table: one period of the waveform; buffer: the looped samples.
  std::shared_ptr<const std::vector<float>> samples;
  double freq = 440;    // table: Hz at the start
  double freq_end = 0;  // table: > 0 glides exponentially to this frequency ...
  double glide = 0;     // ... over this many seconds, then stays there
  double rate = 1;      // buffer: playback speed
  FilterKind filter = FilterKind::none;
  double cutoff = 1000;        // Hz
  double q = 1.122;            // resonance (a 1 dB peak)
  double start = 0, stop = 0;  // seconds on the output clock
  GainRamp gain;
};
}  // namespace tw
