// Audio import and generation: decoding and transcribing a 3-minute stereo MP3 as the audio page
// does (aim ≤ 1 s), a 96-step transcription of samples in memory (aim ≤ 20 ms) and the local
// generator (aim ≤ 50 µs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/audio/audio_edits.h"
#include "core/audio/local_generator.h"
#include "core/audio/transcribe.h"
#include "platform/ffmpeg_decoder.h"

namespace {
namespace fs = std::filesystem;

// A melody of eighth notes over three minutes, stereo, 44.1 kHz, as a 192 kbit/s MP3.
const std::string& three_minute_mp3() {
  static const std::string path = [] {
    const fs::path dir = fs::temp_directory_path() / "tilwick-bench-audio";
    fs::create_directories(dir);
    const fs::path mp3 = dir / "three_minutes.mp3";
    if (!fs::exists(mp3)) {
      std::string notes;
      const double freqs[] = {261.63, 293.66, 329.63, 392.0, 440.0, 392.0, 329.63, 293.66};
      for (int i = 0; i < 8; ++i)
        notes += (i ? " : " : " ") + std::string("synth 0.25 sine ") + std::to_string(freqs[i]);
      const std::string cmd = "cd '" + dir.string() + "' && sox -D -n -r 44100 -c 2 bar.wav" + notes +
                              " vol 0.5 && sox -D bar.wav long.wav repeat 89 && ffmpeg -loglevel error -y "
                              "-i long.wav -c:a libmp3lame -b:a 192k three_minutes.mp3";
      if (std::system(cmd.c_str()) != 0) std::abort();
    }
    return mp3.string();
  }();
  return path;
}

void BM_DecodeAndTranscribe3MinuteStereoMp3(benchmark::State& state) {
  const std::string& path = three_minute_mp3();
  auto decoder = tw::platform::make_ffmpeg_decoder();
  for (auto _ : state) {
    tw::AudioSamples samples = decoder->decode(path, {});
    tw::Transcription t = tw::transcribe_audio(samples, tw::import_options("bgm"));
    benchmark::DoNotOptimize(t.tracks.p1.data());
  }
}
BENCHMARK(BM_DecodeAndTranscribe3MinuteStereoMp3)->Unit(benchmark::kMillisecond);

tw::AudioSamples tones(double seconds) {
  tw::AudioSamples a;
  a.sample_rate = 44100;
  a.seconds = seconds;
  const auto n = static_cast<std::size_t>(seconds * a.sample_rate);
  a.mono.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double note = 60 + static_cast<double>((i / 5512) % 12);
    const double f = 440 * std::pow(2.0, (note - 69) / 12);
    a.mono[i] = static_cast<float>(0.4 * std::sin(2 * 3.14159265358979 * f * static_cast<double>(i) / 44100));
  }
  return a;
}

// 96 steps with tempo detection over the whole buffer, as an import without a hint does.
void BM_Transcribe96Steps(benchmark::State& state) {
  const tw::AudioSamples a = tones(state.range(0));
  for (auto _ : state) {
    tw::Transcription t = tw::transcribe_audio(a, tw::import_options("bgm"));
    benchmark::DoNotOptimize(t.tracks.p1.data());
  }
}
BENCHMARK(BM_Transcribe96Steps)->Arg(12)->Arg(180)->Unit(benchmark::kMillisecond);

void BM_GenerateLocal(benchmark::State& state) {
  for (auto _ : state) {
    tw::GeneratedMusic g = tw::generate_local("地牢 阴森", "bgm");
    benchmark::DoNotOptimize(g.tracks.p1.data());
  }
}
BENCHMARK(BM_GenerateLocal)->Unit(benchmark::kMicrosecond);

}  // namespace
