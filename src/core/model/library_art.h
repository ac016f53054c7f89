#pragma once
// The data tables behind the built-in library: tile and sprite pictures with their settings,
// and the extra animated actions of the characters. library.cpp turns them into records.
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw::library {
struct TileArt {
  const char* key;
  const char* name;
  int pal;
  bool solid;
  PixelGrid pixels;
};

struct SpriteArt {
  const char* key;
  const char* name;
  int pal;
  const char* behavior;  // motion preset
  double speed, range;
  bool solid;
  PixelGrid pixels;
};

struct ActionArt {
  const char* id;
  const char* name;
  int fps;
  std::vector<PixelGrid> frames;
};

// In library order.
const std::vector<TileArt>& tile_art();
const std::vector<SpriteArt>& sprite_art();
// The picture of a library sprite; an empty grid for an unknown key.
const PixelGrid& sprite_picture(std::string_view key);
// The extra actions of a library sprite (none for most items).
std::vector<ActionArt> sprite_actions(std::string_view key);

// A library sprite as a record: the default action followed by `extra`, normalised
// (so at most eight actions of at most eight frames).
SpriteRecord make_library_sprite(const SpriteArt& art, const std::vector<ActionArt>& extra);
}  // namespace tw::library
