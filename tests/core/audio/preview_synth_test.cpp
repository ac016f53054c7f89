// The preview synthesizer rendered offline: timing, voice priority, looping, mute, volume,
// envelopes and pitch are all checked on the samples it produces.
#include "core/audio/preview_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/audio/compiled_song.h"
#include "core/audio/offline_output.h"
#include "core/audio/offline_render.h"
#include "core/model/audio_library.h"

namespace tw {
namespace {

constexpr int kRate = 44100;
using Row = std::vector<std::uint8_t>;

CompiledSong song(std::vector<Row> rows, double tempo, bool loop = true, int duty = 2) {
  CompiledSong s;
  s.kind = rows.at(0).size() == 2 ? "sfx" : "bgm";
  s.steps = static_cast<int>(rows.size());
  s.asked = s.steps;
  s.rows = std::move(rows);
  s.tempo = tempo;
  s.loop = loop;
  s.duty1 = s.duty2 = duty;
  return s;
}

// A synth on an offline output; tick n happens at n / 60 s on the output clock.
struct Rig {
  std::shared_ptr<OfflineAudioOutput> out;
  int opens = 0;
  int ticks = 0;
  PreviewSynth synth{[this] {
    ++opens;
    out = std::make_shared<OfflineAudioOutput>(kRate);
    return out;
  }};
  std::vector<std::optional<int>> run(int n) {
    std::vector<std::optional<int>> positions;
    for (int i = 0; i < n; ++i) {
      positions.push_back(synth.tick());
      out->render_until(++ticks / 60.0);
    }
    return positions;
  }
  // Everything scheduled so far, rendered (notes start 40 ms after their tick). This renders
  // ahead of the ticks, so call it once the ticking is done.
  const std::vector<float>& samples() const {
    out->render_until(ticks / 60.0 + 0.05);
    return out->samples();
  }
};

bool silent(float x) {
  return std::fabs(x) < 1e-7f;
}

// Sample indices where sound begins after at least 1 ms of silence.
std::vector<long> onsets(const std::vector<float>& s) {
  std::vector<long> out;
  long quiet = 1 << 30;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (silent(s[i])) {
      ++quiet;
      continue;
    }
    if (quiet >= kRate / 1000) out.push_back(static_cast<long>(i));
    quiet = 0;
  }
  return out;
}

long expected_onset(int tick) {
  return std::lround(std::ceil((tick / 60.0 + 0.04) * kRate)) + 1;
}

void expect_onsets(const std::vector<long>& got, const std::vector<int>& ticks) {
  ASSERT_EQ(got.size(), ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(got[i], expected_onset(ticks[i]), 2) << i;
}

// Frequency from upward zero crossings between two times.
double frequency(const std::vector<float>& s, double from, double to) {
  double first = -1, last = -1;
  int count = 0;
  for (auto i = static_cast<std::size_t>(from * kRate); i + 1 < static_cast<std::size_t>(to * kRate); ++i) {
    if (s[i] < 0 && s[i + 1] >= 0) {
      double at = i + s[i] / (s[i] - s[i + 1]);
      if (first < 0) first = at;
      last = at;
      ++count;
    }
  }
  return count > 1 ? (count - 1) * kRate / (last - first) : 0;
}

double peak(const std::vector<float>& s, double from = 0, double to = 1e9) {
  double p = 0;
  for (std::size_t i = static_cast<std::size_t>(from * kRate); i < s.size() && i < to * kRate; ++i)
    p = std::max(p, static_cast<double>(std::fabs(s[i])));
  return p;
}

constexpr std::uint8_t C4 = 26, A4 = 35, C3 = 14;

TEST(PreviewSynth, StepTiming) {
  // Tempo 8: one step every 8 ticks, the first on the first tick; notes last 95 % of a step.
  Rig a;
  ASSERT_TRUE(a.synth.startBgm(song({{C4, 0, 0, 0}, {C4, 0, 0, 0}, {C4, 0, 0, 0}}, 8, false)));
  auto pos = a.run(30);
  EXPECT_EQ(pos[0], 1);
  EXPECT_EQ(pos[7], 1);
  EXPECT_EQ(pos[8], 2);
  EXPECT_EQ(pos[16], std::nullopt);
  expect_onsets(onsets(a.samples()), {0, 8, 16});

  // Tempo 1: a step on every tick (rests between notes keep the onsets visible).
  Rig b;
  ASSERT_TRUE(b.synth.startBgm(song({{C4, 0, 0, 0}, {0, 0, 0, 0}}, 1)));
  pos = b.run(8);
  EXPECT_EQ(pos, (std::vector<std::optional<int>>{1, 0, 1, 0, 1, 0, 1, 0}));
  expect_onsets(onsets(b.samples()), {0, 2, 4, 6});
}

TEST(PreviewSynth, EffectTakesSecondPulseAndDrumUntilItsLastStep) {
  // Music that only uses p2 and drum, and an effect of three silent steps: the music is quiet
  // while the effect runs and sounds again on the tick that plays the effect's last step.
  Rig r;
  ASSERT_TRUE(r.synth.startBgm(song({{0, C4, 0, 2}}, 1)));
  ASSERT_TRUE(r.synth.playSfx(song({{0, 0}, {0, 0}, {0, 0}}, 1)));
  r.run(6);
  EXPECT_FALSE(r.synth.effect_position().has_value());
  auto on = onsets(r.samples());
  ASSERT_FALSE(on.empty());
  EXPECT_NEAR(on[0], expected_onset(2), 2);

  // p1 and tri keep playing under the effect.
  Rig k;
  ASSERT_TRUE(k.synth.startBgm(song({{C4, 0, C3, 0}}, 8)));
  ASSERT_TRUE(k.synth.playSfx(song({{0, 0}, {0, 0}}, 4)));
  k.run(4);
  EXPECT_NEAR(onsets(k.samples()).at(0), expected_onset(0), 2);
}

TEST(PreviewSynth, LoopWrapsWithoutGapAndNonLoopEnds) {
  Rig loop;
  ASSERT_TRUE(loop.synth.startBgm(song({{A4, 0, 0, 0}, {C4, 0, 0, 0}}, 8, true)));
  auto pos = loop.run(41);
  EXPECT_EQ(pos[8], 0);  // the second step wrapped to the start
  EXPECT_TRUE(loop.synth.playing());
  expect_onsets(onsets(loop.samples()), {0, 8, 16, 24, 32, 40});

  Rig once;
  ASSERT_TRUE(once.synth.startBgm(song({{A4, 0, 0, 0}, {C4, 0, 0, 0}}, 2, false)));
  pos = once.run(3);
  EXPECT_EQ(pos, (std::vector<std::optional<int>>{1, 1, std::nullopt}));
  EXPECT_FALSE(once.synth.playing());
  once.run(60);
  EXPECT_EQ(peak(once.samples(), 0.2), 0);  // nothing after the last note
  EXPECT_EQ(onsets(once.samples()).size(), 2u);
}

TEST(PreviewSynth, MuteKeepsPositions) {
  Rig r;
  ASSERT_TRUE(r.synth.startBgm(song({{C4, 0, 0, 0}, {C4, 0, 0, 0}, {C4, 0, 0, 0}, {C4, 0, 0, 0}}, 4)));
  r.synth.setMuted(true);
  EXPECT_EQ(r.synth.master_gain(), 0);
  auto pos = r.run(8);
  EXPECT_EQ(pos.back(), 2);
  EXPECT_EQ(peak(r.out->samples()), 0);
  r.synth.setMuted(false);
  pos = r.run(1);
  EXPECT_EQ(pos.back(), 3);  // resumes where it was, not at the start
  r.run(10);
  expect_onsets(onsets(r.samples()), {8, 12, 16});
}

TEST(PreviewSynth, VolumeClampsAndScalesOutput) {
  PreviewSynth s{nullptr};
  EXPECT_EQ(s.volume(), 0.45);
  for (auto [in, want] :
       std::vector<std::pair<double, double>>{{2, 1}, {-1, 0}, {std::nan(""), 0}, {0.3, 0.3}}) {
    s.setVolume(in);
    EXPECT_EQ(s.volume(), want) << in;
  }

  auto level = [](double volume) {
    Rig r;
    r.synth.setVolume(volume);
    EXPECT_TRUE(r.synth.startBgm(song({{A4, 0, 0, 0}}, 30, false)));
    r.run(30);
    return peak(r.samples());
  };
  double full = level(1), half = level(0.5);
  EXPECT_GT(full, 0.1);
  EXPECT_LE(full, 0.2 * 0.9 + 1e-6);  // the pulse's peak level
  EXPECT_NEAR(half / full, 0.5, 1e-6);
}

TEST(PreviewSynth, ShortNotesLastThirtyMilliseconds) {
  Rig r;
  ASSERT_TRUE(r.synth.playSfx(song({{A4, 0}}, 1)));
  r.run(10);
  const auto& s = r.samples();
  long first = -1, last = -1;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!silent(s[i])) last = static_cast<long>(i), first = first < 0 ? static_cast<long>(i) : first;
  EXPECT_NEAR((last - first + 1) / double(kRate), 0.03, 0.0005);
}

TEST(PreviewSynth, PitchMeasuredFromSamples) {
  Rig pulse;
  ASSERT_TRUE(pulse.synth.startBgm(song({{A4, 0, 0, 0}}, 60, false)));
  pulse.run(60);
  EXPECT_NEAR(frequency(pulse.samples(), 0.1, 0.9), 440.0, 4.4);

  // The triangle sounds the written pitch, as in the published game: C3 plays at 130.81 Hz.
  Rig tri;
  ASSERT_TRUE(tri.synth.startBgm(song({{0, 0, C3, 0}}, 60, false)));
  tri.run(60);
  EXPECT_NEAR(frequency(tri.samples(), 0.1, 0.9), 130.81, 1.3);

  // The kick glides from 150 Hz down to 48 Hz.
  Rig kick;
  ASSERT_TRUE(kick.synth.startBgm(song({{0, 0, 0, 2}}, 60, false)));
  kick.run(60);
  EXPECT_NEAR(frequency(kick.samples(), 0.25, 0.9), 48.0, 1.0);
}

TEST(PreviewSynth, DrumsAndOutputLifecycle) {
  Rig r;
  ASSERT_TRUE(r.synth.startBgm(song({{0, 0, 0, 3}, {0, 0, 0, 4}}, 8, false)));
  r.run(20);
  double snare = peak(r.samples(), 0, 8 / 60.0 + 0.04), hat = peak(r.samples(), 8 / 60.0 + 0.04);
  EXPECT_GT(snare, 0.01);
  EXPECT_GT(hat, 0.01);
  EXPECT_LT(std::max(snare, hat), 1.0);

  // Missing or empty songs and a machine without output are refused.
  PreviewSynth none{[] { return std::shared_ptr<AudioOutput>(); }};
  CompiledSong ok = song({{C4, 0, 0, 0}}, 8);
  EXPECT_FALSE(none.startBgm(ok));
  EXPECT_FALSE(none.playSfx(ok));
  EXPECT_EQ(none.ensure(), nullptr);
  EXPECT_EQ(none.tick(), std::nullopt);
  CompiledSong empty;
  EXPECT_FALSE(r.synth.startBgm(empty));
  EXPECT_FALSE(r.synth.playSfx(nullptr));

  // A suspended output is resumed (a refusal is ignored); dispose closes it and the next
  // start opens a new one.
  r.out->set_suspended(true, true);
  EXPECT_NE(r.synth.ensure(), nullptr);
  r.out->set_suspended(true);
  r.synth.ensure();
  EXPECT_FALSE(r.out->suspended());
  auto first = r.out;
  r.synth.dispose();
  EXPECT_TRUE(first->closed());
  EXPECT_FALSE(r.synth.playing());
  EXPECT_EQ(r.synth.tick(), std::nullopt);
  EXPECT_TRUE(r.synth.startBgm(ok));
  EXPECT_EQ(r.opens, 2);
}

// The default sounds at full volume: below full scale, and silent at every step boundary, so no
// note starts or ends with a click.
TEST(PreviewSynth, DefaultSoundsStayBelowFullScaleWithoutClicks) {
  for (const AudioRecord& record : default_sounds()) {
    SCOPED_TRACE(record.id);
    CompiledSong s = compile_song(record);
    std::vector<float> x = render_song_offline(s, 6, kRate, 1.0);
    ASSERT_EQ(x.size(), 6u * kRate);
    EXPECT_LT(peak(x), 0.75);
    EXPECT_GT(peak(x), 0.05);
    const double step = s.tempo / 60;
    const int steps = s.kind == "sfx" ? s.steps : static_cast<int>(5.5 / step);
    for (int k = 0; k < steps; ++k) {
      for (double edge : {k * step + 0.04, k * step + 0.04 + std::max(0.03, step * 0.95)}) {
        auto i = static_cast<std::size_t>(std::lround(edge * kRate));
        EXPECT_LT(std::max({std::fabs(x[i - 1]), std::fabs(x[i]), std::fabs(x[i + 1])}), 2e-3)
            << "step " << k;
      }
    }
  }
}

}  // namespace
}  // namespace tw
