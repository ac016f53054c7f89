#pragma once
// Which sprite patterns a published scene needs and where each lands in pattern table 1:
// every action of every used sprite (the default action first), then one tile per bullet art.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {

// One exported action; its position in SpritePatternPlan::actions is its action number.
struct ActionEntry {
  std::string id;
  std::string name = "动作";
  int fps = 6;                   // 1..30
  int wait = 10;                 // frames per animation step: max(1, round(60 / fps))
  int base = 1;                  // sprite pattern of cell (0,0) of frame 0
  int frames = 1;                // frame count
  std::vector<PixelGrid> grids;  // the frames, each fitted to the sprite's size
  std::string spriteId;
  int tw = 1, th = 1;  // the sprite's size in cells
};

// A sprite's view of one of its entries.
struct SpriteActionRef {
  std::string id, name;
  int number = 0;  // index into SpritePatternPlan::actions
  int base = 1, frames = 1, wait = 10, tw = 1, th = 1;
};

struct BulletArt {
  std::string key;   // "image:{id}" or "sprite:{id}"
  int tile = 0;      // sprite pattern number
  PixelGrid pixels;  // only the top-left 8x8 cell is drawn
  int pal = 2;
};

struct SpritePatternPlan {
  std::vector<ActionEntry> actions;
  std::map<std::string, std::vector<SpriteActionRef>> bySprite;  // first entry = default action
  std::vector<BulletArt> bullets;
  std::map<std::string, int> bulletTiles;  // key -> tile
  int spritePatternCount = 0;              // the last sprite pattern number used
  std::string heroSpriteId;                // empty when there is no hero
  std::optional<int> heroAction;           // action number of the hero's default action
  std::set<std::string> usedSprites;
};

SpritePatternPlan plan_sprite_patterns(const ProjectDocument& project, const SceneRecord& scene);

}  // namespace tw
