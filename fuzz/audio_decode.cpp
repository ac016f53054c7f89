// Any file's bytes must decode to a message or samples, never a crash, a hang or a nested open,
// and whatever decodes must transcribe. Built with the FFmpeg decoder (no Qt).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/audio/transcribe.h"
#include "core/util/user_error.h"
#include "platform/ffmpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/tilwick-fuzz-audio-" + std::to_string(getpid());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  static auto decoder = tw::platform::make_ffmpeg_decoder();
  try {
    tw::AudioSamples a = decoder->decode(path, {});
    if (a.sample_rate < 1000 || a.channels < 1) __builtin_trap();
    (void)tw::transcribe_audio(a, {});
  } catch (const tw::UserError&) {
  }
  return 0;
}
