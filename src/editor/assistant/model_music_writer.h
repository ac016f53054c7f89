#pragma once
// The audio panel's music writer backed by the language model: the settings are read on the
// interface thread at the moment of use, the request runs on the caller's (worker) thread with
// its own event loop, and every problem falls back to the local piece.
#include "core/audio/music_writer.h"

namespace tw::editor {
MusicWriter model_music_writer();
}  // namespace tw::editor
