#pragma once
// Tempo and duration. A sixteenth note at B beats per minute lasts 900 / B display frames.
#include <string>

namespace tw {
struct AudioRecord;

// round(900 / clamp(bpm, 40, 300)) limited to 2..60; a missing or zero bpm counts as 120.
int bgm_frames_per_step(const AudioRecord& record);
// Written length (not cut to the step limit) × 15 / bpm seconds, for both kinds.
double song_duration(const AudioRecord& record);
// "{m}:{ss} · {n} 步", e.g. "0:08 · 64 步".
std::string duration_label(const AudioRecord& record);
}  // namespace tw
