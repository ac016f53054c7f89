/*
 * Runs the preview synthesizer against an output in memory and packs samples as a WAV file.
 * Rendering alternates one tick with a sixtieth of a second of output, because the synthesizer
 * schedules its notes by the time already rendered.
 */
#include "core/audio/offline_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/audio/compiled_song.h"
#include "core/audio/offline_output.h"
#include "core/audio/preview_synth.h"

namespace tw {

std::vector<float> render_song_offline(const CompiledSong& song, double seconds, int sample_rate,
                                       double volume) {
  auto out = std::make_shared<OfflineAudioOutput>(sample_rate);
  // The opener hands over the same shared output that is kept here, so its samples can be read
  // after the synthesizer has filled it.
  PreviewSynth synth([out] { return out; });
  synth.setVolume(volume);
  if (song.kind == "sfx")
    synth.playSfx(song);
  else
    synth.startBgm(song);
  if (!(seconds > 0)) return {};
  out->reserve(seconds);
  const auto ticks = static_cast<long>(std::ceil(seconds * 60));
  for (long i = 0; i < ticks; ++i) {
    synth.tick();
    // Each target is computed from i, not by adding sixtieths, so the ticks don't drift; at 44100
    // Hz each full tick is 735 frames.
    out->render_until(std::min(seconds, (i + 1) / 60.0));
  }
  out->render_until(seconds);
  return out->samples();
}

namespace {
// Writes the low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void put_u32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_u16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
}  // namespace

std::string encode_wav16(const std::vector<float>& samples, int sample_rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string s;
  s.reserve(44 + data_bytes);
  s += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36.
  put_u32(s, 36 + data_bytes);
  s += "WAVEfmt ";
  put_u32(s, 16);
  put_u16(s, 1);  // PCM
  put_u16(s, 1);  // mono
  put_u32(s, static_cast<std::uint32_t>(sample_rate));
  // Bytes per second, at two bytes per mono frame.
  put_u32(s, static_cast<std::uint32_t>(sample_rate) * 2);
  put_u16(s, 2);
  put_u16(s, 16);
  s += "data";
  put_u32(s, data_bytes);
  for (float x : samples) {
    // NaN and infinities become silence. Scaling by 32767 keeps both ends in range: 1 gives 32767
    // and -1 gives -32767.
    double v = std::isfinite(x) ? std::clamp(static_cast<double>(x), -1.0, 1.0) : 0.0;
    auto q = static_cast<std::int16_t>(std::lround(v * 32767));
    put_u16(s, static_cast<std::uint16_t>(q));
  }
  return s;
}
}  // namespace tw
