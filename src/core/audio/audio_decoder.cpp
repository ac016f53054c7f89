/*
 * Hands decoding to the platform's decoder, refusing with a UserError when there is none, and
 * builds the failure message, cutting paths after the last slash or backslash.
 */
#include "core/audio/audio_decoder.h"

#include "core/util/user_error.h"

namespace tw {

AudioSamples decode_audio_file(AudioDecoder* decoder, const std::string& path, const DecodeControl& control) {
  if (!decoder) throw UserError("当前环境不支持音频解码");
  return decoder->decode(path, control);
}

std::string decode_failure(const std::string& path, const std::string& reason) {
  const auto slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return "解码失败（" + name + "）：" + reason;
}

}  // namespace tw
