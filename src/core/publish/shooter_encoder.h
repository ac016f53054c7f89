#pragma once
// Shooting in the published game: up to 8 firing entities (8-byte records at $C840) and the
// players' own shot (constants of the engine text).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct SpritePatternPlan;

struct ShooterRecords {
  std::vector<std::array<std::uint8_t, 8>> records;  // at most 8
  int skipped = 0;                                   // over 8, or an art without a pattern
  std::vector<int> bursts;                           // per record: the editor's burst (not exported)
};

struct PlayerShot {
  int tile = 0, pal = 2, speed = 3, life = 90, interval = 24, dx = 4, dy = 2;
  bool followMove = false, gravity = false;
  int flags = 0x40;  // $40 | gravity | palette x 4
};

// exported: the entities in export order (EntityTables::exported).
ShooterRecords encode_shooters(const ProjectDocument& project, const SpritePatternPlan& plan,
                               const std::vector<const EntityRecord*>& exported);
std::optional<PlayerShot> encode_player_shot(const ProjectDocument& project, const SpritePatternPlan& plan);

}  // namespace tw
