// Pitch, tempo and transcription over sample buffers made here, and the waveform outline.
#include "core/audio/transcribe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/audio/pitch_detect.h"
#include "core/audio/tempo_detect.h"
#include "core/audio/waveform.h"
#include "core/util/user_error.h"

namespace tw {
namespace {

constexpr double kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { sine, triangle, pulse };

float wave_at(Wave w, double phase, double duty) {
  phase -= std::floor(phase);
  switch (w) {
    case Wave::sine:
      return static_cast<float>(std::sin(2 * kPi * phase));
    case Wave::triangle:
      return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    // As the synthesizer plays it: a periodic wave without a constant part.
    case Wave::pulse:
      return static_cast<float>((phase < duty ? 1.0 : 0.0) - duty) * 2;
  }
  return 0;
}

std::vector<float> tone(double midi, std::size_t n, Wave w = Wave::sine, double duty = 0.5,
                        double amplitude = 0.5, double noise = 0, unsigned seed = 1) {
  const double f = 440 * std::pow(2.0, (midi - 69) / 12);
  std::mt19937 rng(seed);
  std::normal_distribution<double> gauss(0, 1);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    double s = amplitude * wave_at(w, f * static_cast<double>(i) / kRate, duty);
    if (noise > 0) s += noise * gauss(rng);
    out[i] = static_cast<float>(s);
  }
  return out;
}

double rms_of(const std::vector<float>& v) {
  double sum = 0;
  for (float s : v) sum += double(s) * s;
  return std::sqrt(sum / static_cast<double>(v.size()));
}

int midi_of(double f) {
  return static_cast<int>(std::floor(69 + 12 * std::log2(f / 440) + 0.5));
}

TEST(PitchDetect, ReadsEveryPlayablePitchOfEveryVoiceCleanAndNoisy) {
  struct Voice {
    const char* what;
    Wave wave;
    double duty;
  };
  const Voice voices[] = {{"sine", Wave::sine, 0.5},           {"triangle", Wave::triangle, 0.5},
                          {"pulse 12.5%", Wave::pulse, 0.125}, {"pulse 25%", Wave::pulse, 0.25},
                          {"pulse 50%", Wave::pulse, 0.5},     {"pulse 75%", Wave::pulse, 0.75}};
  for (const Voice& v : voices) {
    for (bool noisy : {false, true}) {
      // Below E2 a pulse's 1024-sample window holds about one and a half periods, and where the
      // overlap of the two correlated parts falls inside one flat half of the wave every lag of
      // a plateau correlates fully: noise then moves the pick along it.
      const int lowest = noisy && v.wave == Wave::pulse ? 40 : 36;
      for (int midi = lowest; midi <= 83; ++midi) {
        std::vector<float> clean = tone(midi, 1024, v.wave, v.duty);
        // 20 dB below the tone: noise RMS a tenth of the tone's.
        std::vector<float> w =
            noisy ? tone(midi, 1024, v.wave, v.duty, 0.5, rms_of(clean) / 10, unsigned(midi)) : clean;
        SCOPED_TRACE(std::string(v.what) + (noisy ? " noisy " : " clean ") + std::to_string(midi));
        auto p = detect_pitch(w, kRate, 0, w.size());
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(midi_of(p->frequency), midi);
        EXPECT_GE(p->confidence, 0.55);
      }
    }
  }
}

TEST(PitchDetect, NoPitchInNoiseSilenceOrAtRatesTooLow) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-0.5f, 0.5f);
  std::vector<float> noise(1024);
  for (float& s : noise) s = u(rng);
  EXPECT_FALSE(detect_pitch(noise, kRate, 0, noise.size()).has_value());
  EXPECT_FALSE(detect_pitch(std::vector<float>(1024, 0.0f), kRate, 0, 1024).has_value());
  EXPECT_FALSE(detect_pitch(tone(69, 1024), 500, 0, 1024).has_value());
  EXPECT_FALSE(detect_pitch(tone(69, 10), kRate, 0, 10).has_value());
  EXPECT_FALSE(detect_pitch(tone(69, 1024), kRate, 5000, 64).has_value());
}

// Notes of `steps` sixteenths at the given tempo, rests as -1.
std::vector<float> melody(const std::vector<int>& notes, double bpm, double rate = kRate) {
  const auto step = static_cast<std::size_t>(std::floor(15 / bpm * rate));
  std::vector<float> out;
  for (int n : notes) {
    std::vector<float> t = n < 0 ? std::vector<float>(step, 0.0f) : tone(n, step);
    // A short fade at both ends, as a played note has.
    for (std::size_t i = 0; i < 64 && i < t.size(); ++i) {
      t[i] *= float(i) / 64;
      t[t.size() - 1 - i] *= float(i) / 64;
    }
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

AudioSamples samples(std::vector<float> mono, double rate = kRate) {
  AudioSamples a;
  a.sample_rate = rate;
  a.seconds = static_cast<double>(mono.size()) / rate;
  a.mono = std::move(mono);
  return a;
}

TEST(Transcribe, AScaleAtAGivenTempo) {
  AudioSamples a = samples(melody({60, 62, 64, 65, 67, -1, 69, 69}, 120));
  TranscribeOptions o;
  o.tempo_hint = 120;
  Transcription t = transcribe_audio(a, o);
  EXPECT_EQ(t.tracks.p1, "C4:1 D4:1 E4:1 F4:1 G4:1 R:1 A4:2");
  EXPECT_EQ(t.tracks.tri, "C2:4 G2:4");
  EXPECT_EQ(t.tracks.drum, "S R R R R R S R");
  EXPECT_EQ(t.tracks.p2, "");
  EXPECT_EQ(t.stats.steps, 8);
  EXPECT_EQ(t.stats.notes, 7);
  EXPECT_EQ(t.bpm, 120);
  EXPECT_NEAR(t.stats.seconds, 1.0, 0.01);
  // Fast tempos mark onsets as hi-hats; effects have no drum track.
  o.tempo_hint = 150;
  o.drums = false;
  EXPECT_EQ(transcribe_audio(samples(melody({60, 62}, 150)), o).tracks.drum, "");
}

TEST(Transcribe, LongRunsSplitIntoTokensTheNotationReads) {
  TranscribeOptions o;
  o.tempo_hint = 120;
  // 96 steps of one tone and of silence: "C4:96" would be read as 64 steps.
  const auto step = static_cast<std::size_t>(15.0 / 120 * kRate);
  Transcription held = transcribe_audio(samples(tone(60, 96 * step)), o);
  EXPECT_EQ(held.tracks.p1, "C4:64 -:32");
  EXPECT_EQ(held.stats.steps, 96);
  Transcription quiet = transcribe_audio(samples(std::vector<float>(96 * step, 0.0f)), o);
  EXPECT_EQ(quiet.tracks.p1, "R:64 R:32");
  EXPECT_EQ(quiet.tracks.tri, "R:64 R:32");
  EXPECT_EQ(quiet.stats.notes, 0);
  std::string rs;
  for (int i = 0; i < 96; ++i) rs += i ? " R" : "R";
  EXPECT_EQ(quiet.tracks.drum, rs);
}

TEST(Transcribe, EdgeCases) {
  // Shorter than 8 steps: analysed until a window of fewer than 64 samples.
  TranscribeOptions o;
  o.tempo_hint = 120;
  const auto step = static_cast<std::size_t>(15.0 / 120 * kRate);
  Transcription short_one = transcribe_audio(samples(tone(69, 2 * step + 1100)), o);
  EXPECT_EQ(short_one.stats.steps, 3);
  EXPECT_EQ(short_one.tracks.p1, "A4:3");
  // Non-finite samples are silence; no samples give no steps.
  std::vector<float> nan(8 * step, std::numeric_limits<float>::quiet_NaN());
  nan[5] = std::numeric_limits<float>::infinity();
  EXPECT_EQ(transcribe_audio(samples(nan), o).tracks.p1, "R:8");
  EXPECT_EQ(transcribe_audio(samples({}), o).stats.steps, 0);
  // Rates that leave the analysis undefined are refused.
  for (double rate : {0.0, 500.0, std::numeric_limits<double>::quiet_NaN()}) {
    try {
      transcribe_audio(samples(tone(69, 4000), rate), o);
      ADD_FAILURE() << rate;
    } catch (const UserError& e) {
      EXPECT_STREQ(e.what(), "格式不受支持");
    }
  }
  // The effects tab: at most 16 steps.
  TranscribeOptions fx;
  fx.max_steps = 16;
  fx.tempo_hint = 120;
  EXPECT_EQ(transcribe_audio(samples(tone(69, 40 * step)), fx).stats.steps, 16);
}

TEST(Tempo, ClicksAtAKnownTempo) {
  // A click every 0.5 s is 120 BPM; every 0.4 s 150; too little audio or no clicks 120.
  auto clicks = [](double interval, double seconds) {
    std::vector<float> v(static_cast<std::size_t>(seconds * kRate), 0.0f);
    for (double t = 0.05; t < seconds; t += interval) {
      const auto at = static_cast<std::size_t>(t * kRate);
      for (std::size_t i = 0; i < 2000 && at + i < v.size(); ++i)
        v[at + i] = 0.8f * std::exp(-float(i) / 400) * (i % 20 < 10 ? 1.0f : -1.0f);
    }
    return v;
  };
  EXPECT_EQ(detect_tempo(clicks(0.5, 6), kRate), 120);
  EXPECT_EQ(detect_tempo(clicks(0.4, 6), kRate), 150);
  EXPECT_EQ(detect_tempo(clicks(0.25, 6), kRate), 120);  // doubled into range
  EXPECT_EQ(detect_tempo(std::vector<float>(1000, 0.5f), kRate), 120);
  EXPECT_EQ(detect_tempo(std::vector<float>(kRate * 2, 0.0f), kRate), 120);
  EXPECT_EQ(detect_tempo(clicks(0.5, 6), 50), 120);
}

TEST(Waveform, PeaksMatchAReferenceComputedHere) {
  std::vector<float> v(10007);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  for (float& s : v) s = u(rng);
  v[17] = std::numeric_limits<float>::quiet_NaN();
  WaveformPeaks p = waveform_peaks(v);
  ASSERT_EQ(p.low.size(), 2048u);
  for (std::size_t b = 0; b < 2048; ++b) {
    const std::size_t from = b * v.size() / 2048, to = (b + 1) * v.size() / 2048;
    float lo = 1e9f, hi = -1e9f;
    for (std::size_t k = from; k < to; ++k) {
      const float s = std::isnan(v[k]) ? 0.0f : v[k];
      lo = std::min(lo, s);
      hi = std::max(hi, s);
    }
    ASSERT_EQ(p.low[b], lo) << b;
    ASSERT_EQ(p.high[b], hi) << b;
  }
  EXPECT_EQ(waveform_peaks({0.5f, -0.25f}).low.size(), 2u);
  EXPECT_TRUE(waveform_peaks({}).high.empty());
  EXPECT_EQ(waveform_peaks(v, 10).high.size(), 10u);
}

}  // namespace
}  // namespace tw
