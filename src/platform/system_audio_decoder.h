#pragma once
// The application's audio decoder: FFmpeg, with its log in our debug log ("tilwick.ffmpeg").
#include "core/audio/audio_decoder.h"

namespace tw::platform {
// Lives for the whole process; safe to use from several threads (each file has its own state).
AudioDecoder* system_audio_decoder();
}  // namespace tw::platform
