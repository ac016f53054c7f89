#pragma once
// Tempo of recorded audio from the spacing of loudness onsets in 10 ms frames.
#include <vector>

namespace tw {
// BPM in 50..200; 120 when there is too little audio or too few onsets.
int detect_tempo(const std::vector<float>& mono, double sample_rate);
}  // namespace tw
