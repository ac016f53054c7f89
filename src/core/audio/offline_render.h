#pragma once
// Plays a compiled song through the preview synthesizer without a device, ticking 60 times a
// second, and returns the mono samples; plus the 16-bit WAV form of such samples.
#include <string>
#include <vector>

namespace tw {
struct CompiledSong;

// Music starts as background music, an effect as an effect. At most `seconds` of sound.
std::vector<float> render_song_offline(const CompiledSong& song, double seconds, int sample_rate,
                                       double volume = 0.45);
// RIFF/WAVE, PCM 16-bit mono; samples are limited to [-1, 1].
std::string encode_wav16(const std::vector<float>& samples, int sample_rate);
}  // namespace tw
