#pragma once
// Where the preview synthesizer sends its voices: an output with its own clock. The real-time
// implementation lives in platform/; OfflineAudioOutput renders into memory.
#include <functional>
#include <memory>

#include "core/audio/voice.h"

namespace tw {
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sample_rate() const = 0;
  // Seconds on the output's clock (the samples it has consumed).
  virtual double current_time() const = 0;
  virtual void schedule(Voice voice) = 0;
  virtual void set_master_gain(double gain) = 0;
  virtual bool suspended() const { return false; }
  // Asks a suspended output to run again; false when it refuses.
  virtual bool resume() { return true; }
  virtual void close() {}
};

// Opens an output, or gives nullptr when the machine has none.
using AudioOutputOpener = std::function<std::shared_ptr<AudioOutput>()>;
}  // namespace tw
