/*
 * Keeps one process-wide writer behind a mutex and hands out copies, so a generation already
 * running keeps its own writer when another is installed.
 */
#include "core/audio/music_writer.h"

#include <mutex>

namespace tw {
namespace {
std::mutex& writer_mutex() {
  static std::mutex m;
  return m;
}
// Built at first use, so it exists whenever the first caller needs it, whatever the order of
// static initialisation.
MusicWriter& installed() {
  static MusicWriter w;
  return w;
}
}  // namespace

WrittenMusic write_local_music(const std::string& description, const std::string& kind,
                               const std::atomic<bool>&) {
  return {generate_local(description, kind), "local"};
}

MusicWriter music_writer() {
  std::lock_guard<std::mutex> lock(writer_mutex());
  if (installed()) return installed();
  return write_local_music;
}

void install_music_writer(MusicWriter writer) {
  std::lock_guard<std::mutex> lock(writer_mutex());
  installed() = std::move(writer);
}
}  // namespace tw
