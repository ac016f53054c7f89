/*
 * Turns note text into step codes in stages: the text is split at white space, each token is
 * divided at its colon, and the two halves become a code and a length. render_track() lays the
 * tokens out over a fixed number of steps, while song_length() only adds up their lengths.
 * Unreadable symbols become rests and unreadable lengths become 1, so a bad token still takes up
 * its time and the parse goes on.
 */
#include "core/audio/notation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/model/document.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

// Length in bytes of a white-space character at s[i] (JS \s, UTF-8), or 0.
std::size_t space_at(std::string_view s, std::size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b == ' ' || (b >= 0x09 && b <= 0x0D)) return 1;
  // The bytes C2 A0 are the no-break space.
  if (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;
  if (i + 2 >= s.size()) return 0;
  auto b1 = static_cast<unsigned char>(s[i + 1]);
  auto b2 = static_cast<unsigned char>(s[i + 2]);
  // Decodes a three-byte UTF-8 sequence, for example E3 80 80 to 0x3000. The value counts only if
  // the next line finds the right lead and continuation bits.
  char32_t cp = ((b & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
  if ((b & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
  bool space = cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
               cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
  return space ? 3 : 0;
}

std::vector<std::string_view> split_tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0, start = 0;
  while (i < text.size()) {
    std::size_t n = space_at(text, i);
    if (n == 0) {
      // One byte at a time is enough inside a longer character, since continuation bytes (0x80 to
      // 0xBF) match none of the first-byte tests in space_at().
      ++i;
      continue;
    }
    if (i > start) out.push_back(text.substr(start, i - start));
    i += n;
    start = i;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// A missing or unreadable length is one step; a readable one is rounded and limited, so 0 gives 1
// and 100 gives 64.
int token_length(std::string_view text, bool present) {
  if (!present) return 1;
  auto n = js::parse_number(text);
  if (!n) return 1;
  double r = js::round_half(*n);
  return static_cast<int>(js::clamp(r, 1, 64));
}

bool is_symbol(std::string_view s, char c) {
  return s.size() == 1 && std::tolower(static_cast<unsigned char>(s[0])) == c;
}

// Letter A-G, optional "#" or lower-case "b", one octave digit with optional minus.
int pitch_code(std::string_view s) {
  // Semitones above the C of the same octave, which is why A and B, first in the table, have the
  // largest values.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (s.empty()) return kCodeRest;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (letter < 'A' || letter > 'G') return kCodeRest;
  std::size_t i = 1;
  int accidental = 0;
  if (i < s.size() && s[i] == '#')
    accidental = 1, ++i;
  else if (i < s.size() && s[i] == 'b')
    accidental = -1, ++i;
  bool minus = false;
  if (i < s.size() && s[i] == '-') minus = true, ++i;
  // The digit must be the last character, so "C10" is a rest.
  if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return kCodeRest;
  int octave = (s[i] - '0') * (minus ? -1 : 1);
  // C4 gives 0 + 0 + 12 * 5 = 60, which is note index 24 and step code 26.
  int midi = kSemitone[letter - 'A'] + accidental + 12 * (octave + 1);
  // Pitches out of range move to the nearest end, not by octaves: G1 (31) becomes C2, code 2.
  int index = std::clamp(midi - kLowestMidi, 0, kNoteCount - 1);
  return 2 + index;
}

std::uint8_t symbol_code(std::string_view sym, TrackId track) {
  // Rests and holds are tested before the track is looked at, so they read the same on pitched and
  // drum tracks.
  if (is_symbol(sym, 'r') || sym == "." || sym == "0") return kCodeRest;
  if (sym == "-" || sym == "_") return kCodeHold;
  if (track == TrackId::drum) {
    if (is_symbol(sym, 'k')) return kCodeKick;
    if (is_symbol(sym, 's')) return kCodeSnare;
    if (is_symbol(sym, 'h')) return kCodeHat;
    return kCodeRest;
  }
  return static_cast<std::uint8_t>(pitch_code(sym));
}

}  // namespace

std::vector<NoteToken> parse_track(std::string_view text, TrackId track) {
  std::vector<NoteToken> out;
  for (std::string_view token : split_tokens(text)) {
    std::size_t colon = token.find(':');
    std::string_view sym = token.substr(0, colon);
    std::string_view len_text;
    if (colon != std::string_view::npos) {
      len_text = token.substr(colon + 1);
      // Text after a second colon is ignored: "C4:2:9" has length 2.
      len_text = len_text.substr(0, len_text.find(':'));
    }
    out.push_back({symbol_code(sym, track), token_length(len_text, colon != std::string_view::npos)});
  }
  return out;
}

std::vector<std::uint8_t> render_track(std::string_view text, int steps, TrackId track) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(0, steps)), kCodeRest);
  std::size_t pos = 0;
  for (const NoteToken& t : parse_track(text, track)) {
    if (pos >= out.size()) break;
    out[pos++] = t.code;
    // Only a note or a hold is carried on by holds. On a pitched track "C4:3 R:2" over six steps
    // gives 26 1 1 0 0 0, the last step keeping its initial rest.
    std::uint8_t fill = (t.code != kCodeRest && track != TrackId::drum) ? kCodeHold : kCodeRest;
    for (int k = 1; k < t.length && pos < out.size(); ++k) out[pos++] = fill;
  }
  return out;
}

int song_length(const AudioRecord& record) {
  auto sum = [](const std::string& text, TrackId track) {
    int total = 0;
    for (const NoteToken& t : parse_track(text, track)) total += t.length;
    return total;
  };
  const AudioTracks& tr = record.tracks;
  return std::max({sum(tr.p1, TrackId::p1), sum(tr.p2, TrackId::p2), sum(tr.tri, TrackId::tri),
                   sum(tr.drum, TrackId::drum)});
}
}  // namespace tw
