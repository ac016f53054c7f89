#pragma once
// Reading an audio file into samples goes through a decoder the platform provides; core only
// owns the interface, so analysis and its tests never depend on a codec library.
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/audio/audio_samples.h"

namespace tw {

// Thrown when the cancel flag was raised during a long job; callers add nothing.
class JobCancelled : public std::runtime_error {
 public:
  JobCancelled() : std::runtime_error("cancelled") {}
};

struct DecodeControl {
  std::function<void(double)> progress;       // 0..1, from the decoding thread
  const std::atomic<bool>* cancel = nullptr;  // checked between packets
  bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

class AudioDecoder {
 public:
  virtual ~AudioDecoder() = default;
  // The whole file (up to the decoder's length cap) as a mono mix at the file's own rate.
  // Throws UserError "解码失败（{file name}）：{reason}" or JobCancelled.
  virtual AudioSamples decode(const std::string& path, const DecodeControl& control) = 0;
};

// Decodes with the given decoder; without one, UserError "当前环境不支持音频解码".
AudioSamples decode_audio_file(AudioDecoder* decoder, const std::string& path,
                               const DecodeControl& control = {});

// "解码失败（{file name}）：{reason}", the file name being the last part of path.
std::string decode_failure(const std::string& path, const std::string& reason);
inline constexpr const char* kUnsupportedFormat = "格式不受支持";

}  // namespace tw
