#pragma once
// Pitch names, frequencies and the console's period table. MIDI numbering: C4 = 60, A4 = 69 = 440 Hz.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {
// Sharp-only name in notation form: 60 -> "C4", 61 -> "C#4"; "" for a negative or non-finite number.
std::string note_name(double midi);
// 440 × 2^((m − 69) / 12).
double midi_frequency(double midi);
// round(1789773 / (16 f)) − 1, limited to 8..2047 (NTSC CPU clock).
int note_period(double midi);

struct PeriodTable {
  std::vector<std::uint8_t> low, high;  // 60 entries for MIDI 36..95
};
// The 48 playable pitches and 12 more above them (the triangle reads at note index + 12).
PeriodTable period_table();
}  // namespace tw
