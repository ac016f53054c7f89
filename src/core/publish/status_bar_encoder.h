#pragma once
// The status bar of a published scene: a strip of sprites that floats over a scrolling scene,
// or a strip written into the background of a one-screen scene.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct SceneMapData;

struct HudSlot {
  int c = 0, r = 0;
  std::string ch;  // one character (UTF-8)
  int digit = -1;  // 0 ones, 1 tens, 2 hundreds; -1 a fixed character
};

struct HudEncoding {
  std::string window;        // window id
  std::string form = "spr";  // "bg" or "spr"
  int columns = 8, rows = 1;
  std::vector<HudSlot> slots;
  int spriteSlots = 0;              // 0 in the background form
  std::vector<std::string> glyphs;  // glyph number -> character; a space first, the digits last
  std::map<std::string, int> glyphOf;
  int digitBase = 1;
  int variable = -1;  // ROM variable number of the live field
  int digits = 0;
  int palette = 0;
  int tileBase = 0;  // first glyph tile (set by the ROM build)
  std::vector<std::string> notes;
};

struct HudOptions {
  bool backgroundAllowed = false;
  int textRow = 1;
};

std::optional<HudEncoding> encode_status_bar(const ProjectDocument& project, const SceneRecord& scene,
                                             const HudOptions& options);

struct StatusStrip {
  int address = 0;  // $A000 + mapLen
  int cols = 32, rows = 1;
  std::vector<std::uint8_t> tiles;       // 32 x rows
  std::vector<std::uint8_t> attributes;  // 8
  std::vector<int> digitOffsets;         // row x 32 + column of each digit slot
};

// Throws UserError when the strip would reach $C000.
StatusStrip encode_status_strip(const HudEncoding& hud, const SceneMapData& map, int cols, int rows);

}  // namespace tw
