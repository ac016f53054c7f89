// Any buffer at any sample rate must transcribe without crashing or hanging: the first eight
// bytes choose the rate, the rest are samples (NaN, infinities and huge values included), and
// the tracks must read back as the notation with no token longer than 64 steps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/audio/notation.h"
#include "core/audio/transcribe.h"
#include "core/audio/waveform.h"
#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, 8);
  tw::AudioSamples a;
  // Mostly plausible rates, sometimes any double at all.
  a.sample_rate = (bits & 1) ? static_cast<double>(bits >> 40) : [&] {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }();
  const std::size_t n = (size - 8) / 4;
  a.mono.resize(n * 37);  // stretch the input so several steps are analysed
  for (std::size_t i = 0; i < a.mono.size(); ++i) std::memcpy(&a.mono[i], data + 8 + (i % n) * 4, 4);
  a.seconds = static_cast<double>(a.mono.size()) / 44100;
  tw::TranscribeOptions o;
  o.max_steps = 1 + static_cast<int>(data[8] % 96);
  o.drums = data[8] & 1;
  if (data[8] & 2) o.tempo_hint = static_cast<double>(data[8]) - 40;
  try {
    tw::Transcription t = tw::transcribe_audio(a, o);
    for (const std::string* track : {&t.tracks.p1, &t.tracks.tri})
      for (const tw::NoteToken& k : tw::parse_track(*track, tw::TrackId::p1))
        if (k.length > 64) __builtin_trap();
    if (t.stats.steps > o.max_steps || t.stats.notes > t.stats.steps) __builtin_trap();
  } catch (const tw::UserError&) {
    if (a.sample_rate >= 1000 && std::isfinite(a.sample_rate)) __builtin_trap();  // only bad rates refuse
  }
  tw::WaveformPeaks p = tw::waveform_peaks(a.mono, 1 + data[8]);
  for (std::size_t i = 0; i < p.low.size(); ++i)
    if (!(p.low[i] <= p.high[i])) __builtin_trap();
  return 0;
}
