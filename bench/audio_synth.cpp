// Synthesizer cost: offline rendering of a four-voice song (aim: at least 500x real time) and
// the real-time mixer's cost for one 10 ms block with a busy voice load.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/audio/compiled_song.h"
#include "core/audio/mixer.h"
#include "core/audio/noise_buffer.h"
#include "core/audio/offline_render.h"
#include "core/audio/wavetable.h"
#include "core/model/audio_library.h"

namespace {

// The default new song: two pulses, triangle and drums all busy.
void BM_OfflineRenderFourVoiceSong(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  const tw::CompiledSong song = tw::compile_song(tw::default_sounds().front());
  const double seconds = 10;
  for (auto _ : state) {
    auto samples = tw::render_song_offline(song, seconds, rate);
    benchmark::DoNotOptimize(samples.data());
  }
  state.counters["x_realtime"] =
      benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OfflineRenderFourVoiceSong)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

// Six sounding voices (four music, two effect: pulses, triangle, filtered noise) for one block.
void BM_MixerBlock10ms(benchmark::State& state) {
  const int rate = 48000;
  const int block = rate / 100;
  auto pulse = tw::make_pulse_wave(2);
  auto pulse2 = tw::make_pulse_wave(1);
  auto tri = tw::make_triangle_wave();
  auto noise = tw::make_noise_buffer(rate);
  tw::Mixer mixer(rate);
  std::vector<float> out(static_cast<std::size_t>(block));
  auto refill = [&] {
    const double t = mixer.time();
    auto add = [&](tw::Voice v) {
      v.start = t;
      v.stop = t + 3600;
      v.gain.add(t, 0);
      v.gain.add(t + 0.006, 0.2);
      mixer.add(std::move(v));
    };
    tw::Voice v;
    v.freq = 440;
    v.samples = pulse->table_for(v.freq, rate);
    add(v);
    v.freq = 660;
    v.samples = pulse2->table_for(v.freq, rate);
    add(v);
    add(v);
    v.freq = 261.6;
    v.samples = tri->table_for(v.freq, rate);
    add(v);
    tw::Voice n;
    n.source = tw::VoiceSource::buffer;
    n.samples = noise;
    n.filter = tw::FilterKind::lowpass;
    n.cutoff = 2200;
    add(n);
    n.rate = 1.6;
    n.filter = tw::FilterKind::highpass;
    n.cutoff = 6500;
    add(n);
  };
  refill();
  for (auto _ : state) {
    mixer.render(out.data(), block);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = static_cast<double>(mixer.active_voices());
}
BENCHMARK(BM_MixerBlock10ms)->Unit(benchmark::kMicrosecond);

}  // namespace
