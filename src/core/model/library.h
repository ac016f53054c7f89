#pragma once
// The built-in content every project starts with, and the first-scene generators.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
std::vector<ImageRecord> library_images();
std::vector<SpriteRecord> library_sprites();
std::vector<AnimationRecord> library_animations();
// The three built-in windows ui_dialog, ui_hud, ui_title.
std::vector<UiWindowRecord> builtin_windows();

struct Village { TileGrid tiles; CellPos spawn; };
Village generate_village(int cols, int rows, int seed = 8);
std::vector<EntityRecord> village_animals(int cols, int rows);
TileGrid generate_level(int cols, int rows, int seed = 8);
std::vector<EntityRecord> level_entities(int cols, int rows, int seed = 8);

// Mulberry32: numbers in [0, 1).
class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : state_(seed) {}
  double next();
  double operator()() { return next(); }

 private:
  std::uint32_t state_;
};
inline SeededRandom seeded_random(std::uint32_t seed) { return SeededRandom(seed); }
}  // namespace tw
