#pragma once
// Where generated music comes from. The audio panel asks the installed writer; the default
// writes the local piece. A model-backed writer installed later returns source "model" and
// falls back to the local piece itself when the service's answer is unusable.
#include <atomic>
#include <functional>
#include <string>

#include "core/audio/local_generator.h"

namespace tw {
struct WrittenMusic {
  GeneratedMusic music;
  std::string source = "local";  // "model" when a service wrote it
};

// Called off the interface thread; checks cancel while it waits. May throw UserError.
using MusicWriter = std::function<WrittenMusic(const std::string& description, const std::string& kind,
                                               const std::atomic<bool>& cancel)>;

WrittenMusic write_local_music(const std::string& description, const std::string& kind,
                               const std::atomic<bool>& cancel);
// The writer in use (a copy, safe to run on another thread), and its replacement; an empty
// function restores the local writer.
MusicWriter music_writer();
void install_music_writer(MusicWriter writer);
}  // namespace tw
