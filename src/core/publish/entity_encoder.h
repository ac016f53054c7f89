#pragma once
// The entity tables of a published scene: one byte per exported entity in each of the 22
// tables the engine reads from $D000, and what the build log says about them.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct SpritePatternPlan;

// Table names in the order of their addresses' listing ($D000 entxl, $D040 entactd, ...).
inline constexpr int kEntityTableCount = 22;
const std::array<const char*, kEntityTableCount>& entity_table_names();
// The address of table i of entity_table_names().
int entity_table_address(int i);

struct EntityNumbering {
  std::map<std::string, int> variables;  // ROM variable name -> number (0..19)
  std::map<std::string, int> popups;     // window id -> pop-up number (0..3)
  std::map<std::string, int> effects;    // audio id -> effect number (0..7)
};

struct EntityTables {
  int count = 0;
  std::vector<const EntityRecord*> exported;  // into the scene, in export order
  std::vector<std::string> ids;
  // tables[i][k]: table i of entity_table_names() for entity k.
  std::array<std::vector<std::uint8_t>, kEntityTableCount> tables;
  std::vector<std::string> behaviours;  // behaviour ids in use, in motion-table order
  int localTeleports = 0, crossSceneTeleports = 0;
  int notExported = 0;  // entities beyond the limit
  int withScript = 0;   // exported entities with a touch script (not exported)
  int varEffects = 0, popupEffects = 0, lostPopupEffects = 0, sfxEffects = 0;
  int multiCell = 0;

  const std::vector<std::uint8_t>& table(const char* name) const;
};

// The scene's entities whose sprite exists, in scene order, at most `limit` of them.
EntityTables encode_entities(const ProjectDocument& project, const SceneRecord& scene,
                             const EntityNumbering& numbers, int limit, const SpritePatternPlan& plan);

}  // namespace tw
