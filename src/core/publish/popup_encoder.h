#pragma once
// Pop-up windows in the published game: the 1920-byte data area at $C880 (four 16-byte
// headers, then texts and 32-byte choice records) and the colour their glyph tiles use.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {

inline constexpr int kPopupBase = 0xC880;
inline constexpr int kPopupAreaSize = 1920;
inline constexpr int kMaxPopups = 4;

struct PopupItem {
  std::string window;  // window id
  int textRow = 1, choiceRow = 2, choices = 0, textColumn = 3, cursorColumn = 1;
  bool plain = false;
  int palette = 0;                 // window pal AND 3
  std::vector<std::string> lines;  // the text lines as stored (codes 32..95)
};

struct PopupEncoding {
  int count = 0;                       // pop-ups in the ROM (those whose data fit whole)
  std::vector<std::uint8_t> bytes;     // the data area, at most 1920 bytes
  std::map<std::string, int> numbers;  // window id -> pop-up number
  std::vector<PopupItem> items;
  std::vector<std::string> notes;
};

PopupEncoding encode_popups(const ProjectDocument& project);

// Of colours 1..3 of background palette `palette` in the 32-byte block, the one whose console
// colour is brightest (luma 0.299 R + 0.587 G + 0.114 B); the lower number on a tie.
int brightest_colour(const std::array<std::uint8_t, 32>& palettes, int palette);

}  // namespace tw
