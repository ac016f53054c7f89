#pragma once
// Recorded audio into the four-track notation: one analysis window per sixteenth note gives a
// note for the lead, a bass line two octaves down every quarter note, and a drum hit on each
// sudden rise in loudness.
#include <optional>

#include "core/audio/audio_samples.h"
#include "core/model/document.h"

namespace tw {
struct TranscribeOptions {
  std::optional<double> tempo_hint;
  int max_steps = 96;
  bool drums = true;
};

struct TranscriptionStats {
  int steps = 0;  // analysed
  int notes = 0;  // steps with a note
  double seconds = 0;
  double bpm = 0;
};

struct Transcription {
  double bpm = 120;
  AudioTracks tracks;
  TranscriptionStats stats;
};

// Never fails on content: silence and unpitched sound become rests. A sample rate below
// 1000 Hz (or not finite) is refused with UserError "格式不受支持".
Transcription transcribe_audio(const AudioSamples& audio, const TranscribeOptions& options = {});
}  // namespace tw
