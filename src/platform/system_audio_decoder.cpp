/*
 * Creates one FFmpeg decoder on the first call and returns that same one afterwards, installing
 * the log sink before the decoder exists.
 */
#include "platform/system_audio_decoder.h"

#include <QLoggingCategory>

#include "platform/ffmpeg_decoder.h"

// Debug lines stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcFfmpeg, "tilwick.ffmpeg", QtInfoMsg)

namespace tw::platform {
namespace {
void to_debug_log(int, const char* line) {
  qCDebug(lcFfmpeg).noquote() << QString::fromUtf8(line).trimmed();
}
}  // namespace

AudioDecoder* system_audio_decoder() {
  static const std::unique_ptr<AudioDecoder> decoder = [] {
    set_ffmpeg_log_sink(to_debug_log);
    return make_ffmpeg_decoder();
  }();
  return decoder.get();
}
}  // namespace tw::platform
