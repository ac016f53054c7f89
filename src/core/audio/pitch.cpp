/*
 * Converts MIDI numbers to note names, frequencies and timer periods, and splits the periods into
 * a low byte and three high bits for the table.
 */
#include "core/audio/pitch.h"

#include <cmath>

#include "core/util/jsnum.h"

namespace tw {

std::string note_name(double midi) {
  static const char* kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  if (!std::isfinite(midi) || midi < 0) return "";
  auto m = static_cast<long long>(js::round_half(midi));
  return std::string(kNames[m % 12]) + std::to_string(m / 12 - 1);
}

double midi_frequency(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int note_period(double midi) {
  double f = midi_frequency(midi);
  // For A4, 1789773 / (16 * 440) is about 254.2, which gives period 253.
  double p = js::round_half(1789773.0 / (16.0 * f)) - 1;
  return static_cast<int>(js::clamp(p, 8, 2047));
}

PeriodTable period_table() {
  PeriodTable t;
  for (int m = 36; m < 96; ++m) {
    // MIDI 36 has period 1709 (0x6AD), stored as low 0xAD and high 6.
    int p = note_period(m);
    t.low.push_back(static_cast<std::uint8_t>(p & 0xFF));
    t.high.push_back(static_cast<std::uint8_t>((p >> 8) & 7));
  }
  return t;
}
}  // namespace tw
