#pragma once
// Note notation: a track is text of tokens "SYMBOL[:LENGTH]" separated by white space, one step
// a sixteenth note. Pitched tracks take pitches (C4, F#3, Bb2), drums take K / S / H; "R", "."
// and "0" rest, "-" and "_" hold. Bad tokens never fail: they become rests of their length.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tw {
struct AudioRecord;

enum class TrackId { p1, p2, tri, drum };

// Step codes: 0 silence, 1 hold, 2 + note index (0..47, C2..B5) on pitched tracks,
// 2 kick / 3 snare / 4 hi-hat on the drum track.
inline constexpr std::uint8_t kCodeRest = 0;
inline constexpr std::uint8_t kCodeHold = 1;
inline constexpr std::uint8_t kCodeKick = 2;
inline constexpr std::uint8_t kCodeSnare = 3;
inline constexpr std::uint8_t kCodeHat = 4;
inline constexpr int kLowestMidi = 36;  // C2, note index 0
inline constexpr int kNoteCount = 48;   // up to B5

struct NoteToken {
  std::uint8_t code = 0;
  int length = 1;  // 1..64 steps
};

std::vector<NoteToken> parse_track(std::string_view text, TrackId track);
// Exactly `steps` codes: a note is followed by holds, a rest or drum hit by silence.
std::vector<std::uint8_t> render_track(std::string_view text, int steps, TrackId track);
// The largest sum of token lengths over the four tracks (0 for an empty record).
int song_length(const AudioRecord& record);
}  // namespace tw
