/*
 * Cuts the samples into sixteenth-note steps and reads one short window at the start of each,
 * giving a pitch or rest and a drum hit or rest. The two per-step lists are then written as text:
 * equal neighbouring pitches merge into lead runs, every fourth step feeds the bass, and the hits
 * become one drum token per step. Tempo is settled first because the step length, and so every
 * window position, depends on it.
 */
#include "core/audio/transcribe.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/audio/pitch.h"
#include "core/audio/pitch_detect.h"
#include "core/audio/tempo_detect.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {

constexpr int kMaxToken = 64;  // the notation reads no longer token

struct Run {
  int midi;  // -1 for a rest
  int length;
};

// A run longer than one token can hold continues as holds ("C4:64 -:32") or more rests.
void write_run(std::string& out, const Run& run) {
  int left = run.length;
  bool first = true;
  while (left > 0) {
    const int n = std::min(left, kMaxToken);
    if (!out.empty()) out += ' ';
    if (run.midi < 0) {
      out += "R";
    } else {
      out += first ? note_name(run.midi) : "-";
    }
    out += ':' + std::to_string(n);
    left -= n;
    first = false;
  }
}

std::string write_runs(const std::vector<Run>& runs) {
  std::string out;
  for (const Run& r : runs) write_run(out, r);
  return out;
}

// The length must not be zero and the window must lie inside the buffer; the caller passes at
// least 64 samples.
double window_rms(const std::vector<float>& mono, std::size_t start, std::size_t length) {
  double sum = 0;
  for (std::size_t i = start; i < start + length; ++i) {
    const double s = std::isfinite(mono[i]) ? mono[i] : 0.0;
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(length));
}

// The raising loop runs last, so the result meets both bounds only if they span at least twelve
// semitones.
int fold_octaves(int midi, int lo, int hi) {
  while (midi > hi) midi -= 12;
  while (midi < lo) midi += 12;
  return midi;
}

}  // namespace

Transcription transcribe_audio(const AudioSamples& audio, const TranscribeOptions& options) {
  const double rate = audio.sample_rate;
  if (!std::isfinite(rate) || rate < 1000) throw UserError("格式不受支持");
  const std::vector<float>& mono = audio.mono;  // the analysis reads non-finite samples as 0

  // A hint of 0 (or none, or not a number) asks for detection.
  const bool hinted = options.tempo_hint && std::isfinite(*options.tempo_hint) && *options.tempo_hint != 0;
  double tempo = hinted ? *options.tempo_hint : detect_tempo(mono, rate);
  tempo = js::clamp(tempo, 50, 200);
  const double step_seconds = 15 / tempo;
  // At 120 BPM a step lasts 0.125 s, which is 5512 samples at 44100 Hz.
  const std::size_t h = std::max<std::size_t>(64, static_cast<std::size_t>(std::floor(step_seconds * rate)));
  const std::size_t max_steps = static_cast<std::size_t>(std::max(0, options.max_steps));
  // The minimum of 8 lets a short clip have its partial last step read as well; the loop stops
  // where the samples end.
  const std::size_t steps = std::min(max_steps, std::max<std::size_t>(8, mono.size() / h));

  std::vector<int> notes;  // -1 for none
  std::vector<char> hits;
  double previous_rms = 0;
  for (std::size_t k = 0; k < steps; ++k) {
    const std::size_t start = k * h;
    if (start >= mono.size()) break;
    const std::size_t len = std::min({h, std::size_t{1024}, mono.size() - start});
    if (len < 64) break;
    const double rms = window_rms(mono, start, len);
    int note = -1;
    char hit = 'R';
    if (rms >= 0.012) {
      if (auto p = detect_pitch(mono, rate, start, len); p && p->confidence >= 0.55) {
        // 440 Hz is note 69, so 220 Hz gives 69 - 12 = 57. The finite check keeps a zero
        // frequency, whose logarithm is infinite, out of the integer cast.
        const double m = js::round_half(69 + 12 * std::log2(p->frequency / 440));
        if (std::isfinite(m)) note = fold_octaves(static_cast<int>(m), 36, 83);
      }
      if (rms > 1.7 * previous_rms && rms > 0.03) hit = tempo >= 130 ? 'H' : 'S';
    }
    // Updated for quiet steps too, so a sound after near silence counts as a sudden rise.
    previous_rms = rms;
    notes.push_back(note);
    hits.push_back(hit);
  }

  Transcription out;
  out.bpm = tempo;
  std::vector<Run> lead;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const int n = notes[k];
    // Repeated notes of the same pitch are not told apart from one held note.
    if (!lead.empty() && lead.back().midi == n)
      ++lead.back().length;
    else
      lead.push_back({n, 1});
  }
  out.tracks.p1 = write_runs(lead);

  std::vector<Run> bass;
  for (std::size_t k = 0; k < notes.size(); k += 4) {
    // A beat without a pitch prolongs the previous bass note; only a rest at the very start is
    // written as one.
    if (notes[k] < 0) {
      if (bass.empty())
        bass.push_back({-1, 4});
      else
        bass.back().length += 4;
    } else {
      // Note 60 becomes 36, while 59 drops to 35 and is raised to 47. Each pitched beat starts its
      // own run, even at the same pitch.
      bass.push_back({fold_octaves(notes[k] - 24, 36, 1000), 4});
    }
  }
  out.tracks.tri = write_runs(bass);

  if (options.drums) {
    std::string& d = out.tracks.drum;
    for (std::size_t k = 0; k < hits.size(); ++k) {
      if (k) d += ' ';
      d += hits[k];
    }
  }
  out.stats.steps = static_cast<int>(notes.size());
  out.stats.notes = static_cast<int>(std::count_if(notes.begin(), notes.end(), [](int n) { return n >= 0; }));
  out.stats.seconds = audio.seconds > 0 && std::isfinite(audio.seconds)
                          ? audio.seconds
                          : static_cast<double>(audio.mono.size()) / rate;
  out.stats.bpm = tempo;
  return out;
}
}  // namespace tw
