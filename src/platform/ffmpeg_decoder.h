#pragma once
// The audio decoder on FFmpeg. It reads only the file it is given, through our own reader (no
// nested opens: playlists, concat lists and references are refused), only WAV, MP3, MP4/M4A,
// OGG and FLAC with the PCM, MP3, AAC, ALAC, Vorbis, Opus and FLAC decoders, mixes to mono
// while decoding and stops after 600 seconds. Everything is freed after each file.
// This file needs no Qt, so the fuzz build can compile it on its own.
#include <cstddef>
#include <memory>

#include "core/audio/audio_decoder.h"

namespace tw::platform {

inline constexpr double kMaxDecodeSeconds = 600;
// Also at most this many samples, whatever rate a file claims (ten minutes at 192 kHz).
inline constexpr std::size_t kMaxDecodeSamples = 600u * 192000u;

std::unique_ptr<AudioDecoder> make_ffmpeg_decoder();

// Where FFmpeg's own log lines go (level as FFmpeg's AV_LOG_*); none by default.
using FfmpegLogSink = void (*)(int level, const char* line);
void set_ffmpeg_log_sink(FfmpegLogSink sink);

}  // namespace tw::platform
