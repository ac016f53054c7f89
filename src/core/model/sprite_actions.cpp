// A sprite's actions: 1 to 8, each with 1 to 8 frames of the sprite's size, distinct ids; the
// sprite's picture is the first frame of its first action.
#include <algorithm>
#include <unordered_set>

#include "core/model/builders.h"
#include "core/model/load_rules.h"
#include "core/util/jsnum.h"

namespace tw {
void normalise_sprite_actions(SpriteRecord& sprite) {
  const load::GridSize size = load::grid_size(sprite.pixels);
  sprite.pixels = load::fit_grid(sprite.pixels, size);
  if (sprite.actions.empty()) sprite.actions.push_back({"act_default", "默认动作", 6, {sprite.pixels}});
  if (sprite.actions.size() > 8) sprite.actions.resize(8);
  std::unordered_set<std::string> taken;
  for (std::size_t i = 0; i < sprite.actions.size(); ++i) {
    SpriteAction& a = sprite.actions[i];
    if (a.frames.size() > 8) a.frames.resize(8);
    if (a.frames.empty()) a.frames.push_back(sprite.pixels);
    for (auto& frame : a.frames) frame = load::fit_grid(frame, size);
    if (a.id.empty()) a.id = i == 0 ? "act_default" : make_id("act");
    if (a.name.empty()) a.name = i == 0 ? "默认动作" : "动作 " + std::to_string(i + 1);
    a.fps = a.fps == 0 ? 6 : std::clamp(a.fps, 1, 30);
    while (!taken.insert(a.id).second) a.id = make_id("act");
  }
  sprite.actionId = sprite.actions.front().id;
  sprite.pixels = sprite.actions.front().frames.front();
}
}  // namespace tw
