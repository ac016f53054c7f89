#pragma once
// The computer's audio output: the default device through a QAudioSink in pull mode. The sink
// and the mixer run on their own thread; voices reach it through a lock-free queue, and the
// clock counts the samples the sink has taken.
#include <memory>

#include "core/audio/audio_output.h"

namespace tw {
// nullptr when there is no usable output device (or no Qt application object). Never blocks on
// the device: the sink starts on the audio thread.
std::shared_ptr<AudioOutput> open_system_audio_output();
// For PreviewSynth: opens the system output on each call.
AudioOutputOpener system_audio_opener();
}  // namespace tw
