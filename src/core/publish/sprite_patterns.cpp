/*
 * Decides which sprites and bullets of a scene get pattern tiles and numbers those tiles in one
 * continuous run. The hero's sprite and the sprites of the scene's entities come first, action by
 * action and frame by frame, followed by the bullets. One running counter is shared by both
 * stages, so their order fixes the tile numbers. The plan records where each action and bullet
 * starts, along with the pictures themselves.
 */
#include "core/publish/sprite_patterns.h"

#include <algorithm>

#include "core/model/library.h"
#include "core/model/pixels.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

bool is_blank(const SpriteRecord& s) {
  return s.id == "blank" || s.key == "blank";
}

// Screen frames per animation frame at 60 per second: 6 fps gives 10, 30 gives 2. fps must not be
// 0, which action_fps ensures.
int frames_wait(int fps) {
  return std::max(1, static_cast<int>(js::round_half(60.0 / fps)));
}

// A stored 0 means the default of 6; other values are held within 1 to 30, so 45 becomes 30.
int action_fps(int stored) {
  return stored == 0 ? 6 : std::clamp(stored, 1, 30);
}

// Prefers the first player's chosen sprite if it still exists, else takes the first sprite that is
// not blank. Returns null when neither is found.
const SpriteRecord* hero_of(const ProjectDocument& doc) {
  const auto& players = doc.meta->playerSetup.list;
  if (!players.empty() && players[0].spriteId) {
    if (const SpriteRecord* s = find_sprite(doc, *players[0].spriteId)) return s;
  }
  for (const auto& s : doc.assets.sprites)
    if (!is_blank(*s)) return &*s;
  return nullptr;
}

// The built-in bullet sprite, for shooters whose art no longer exists.
const SpriteRecord& builtin_bullet() {
  // Built on first use and kept for the program's lifetime, so the returned reference stays valid.
  static const SpriteRecord bullet = [] {
    for (SpriteRecord& s : library_sprites())
      if (s.key == "bullet" || s.id == "bullet") return s;
    SpriteRecord s;  // the library always has one; an empty 8x8 picture otherwise
    s.id = s.key = "bullet";
    s.pal = 2;
    s.pixels = PixelGrid(8, std::string(8, '.'));
    return s;
  }();
  return bullet;
}

// h is the last tile number in use. A bullet takes one tile, and guns sharing a look share it,
// because a key already planned returns early.
void plan_bullet(const ProjectDocument& doc, const ShootSettings& shoot, SpritePatternPlan& plan, int& h) {
  if (!shoot.on || shoot.artId.empty()) return;
  bool image = shoot.artKind == "image";
  std::string key = (image ? "image:" : "sprite:") + shoot.artId;
  if (plan.bulletTiles.count(key)) return;
  BulletArt art;
  art.key = key;
  if (const ImageRecord* i = image ? find_image(doc, shoot.artId) : nullptr) {
    art.pixels = i->pixels;
    art.pal = i->pal;
  } else if (const SpriteRecord* s = image ? nullptr : find_sprite(doc, shoot.artId)) {
    art.pixels = s->pixels;
    art.pal = s->pal;
  } else {
    art.pixels = builtin_bullet().pixels;
    art.pal = builtin_bullet().pal;
  }
  art.tile = ++h;
  plan.bulletTiles[key] = art.tile;
  plan.bullets.push_back(std::move(art));
}

}  // namespace

SpritePatternPlan plan_sprite_patterns(const ProjectDocument& project, const SceneRecord& scene) {
  SpritePatternPlan plan;
  const SpriteRecord* hero = hero_of(project);
  if (hero) {
    plan.heroSpriteId = hero->id;
    plan.usedSprites.insert(hero->id);
  }
  for (const EntityRecord& e : scene.entities)
    if (find_sprite(project, e.spriteId)) plan.usedSprites.insert(e.spriteId);

  // Counts the tiles handed out so far and so equals the last number used. Numbering starts at 1,
  // leaving tile 0 out of the plan.
  int h = 0;
  // Walks the project's sprite list, not the entities, so tile order does not depend on how
  // entities are arranged.
  for (const auto& cow : project.assets.sprites) {
    const SpriteRecord& sprite = *cow;
    if (is_blank(sprite) || !plan.usedSprites.count(sprite.id)) continue;
    if (plan.bySprite.count(sprite.id)) continue;  // a repeated id is planned once
    std::vector<SpriteAction> actions = sprite.actions;
    // A sprite without actions gets one made from its own picture, so the code below can rely on
    // at least one.
    if (actions.empty()) {
      SpriteAction implicit;
      implicit.id = sprite.actionId.empty() ? "act_default" : sprite.actionId;
      implicit.name = "默认动作";
      implicit.fps = 6;
      implicit.frames = {sprite.pixels};
      actions.push_back(std::move(implicit));
    }
    std::size_t first = 0;
    for (std::size_t i = 0; i < actions.size(); ++i)
      if (actions[i].id == sprite.actionId) {
        first = i;
        break;
      }
    // The sprite's selected action goes first, or action 0 if its id matches none. heroAction
    // relies on this by taking the front entry.
    std::vector<std::size_t> order{first};
    for (std::size_t i = 0; i < actions.size(); ++i)
      if (i != first) order.push_back(i);

    const GridTiles size = grid_size(sprite.pixels);
    auto& refs = plan.bySprite[sprite.id];
    for (std::size_t i : order) {
      const SpriteAction& act = actions[i];
      ActionEntry entry;
      entry.id = act.id;
      if (!act.name.empty()) entry.name = act.name;
      entry.fps = action_fps(act.fps);
      entry.wait = frames_wait(entry.fps);
      entry.tw = size.w;
      entry.th = size.h;
      std::vector<PixelGrid> frames = act.frames;
      // An action without frames shows the sprite's own picture, so an entry has at least one
      // frame.
      if (frames.empty()) frames.push_back(sprite.pixels);
      // Frames are brought to the sprite's size in tiles, which lets the tile count below be a
      // plain product.
      for (const PixelGrid& f : frames) entry.grids.push_back(normalise_grid(f, size.w, size.h));
      entry.frames = static_cast<int>(entry.grids.size());
      entry.base = h + 1;
      entry.spriteId = sprite.id;
      // With h at 4, three frames of 2x2 tiles start at base 5 and move h to 16; the next action
      // starts at 17.
      h += entry.frames * size.w * size.h;
      // The action's number is the list size before the push, and entry is read here before it is
      // moved away, so these two statements must keep their order.
      refs.push_back({entry.id, entry.name, static_cast<int>(plan.actions.size()), entry.base, entry.frames,
                      entry.wait, entry.tw, entry.th});
      plan.actions.push_back(std::move(entry));
    }
  }

  // Entity guns are planned before the players' gun, so a look they share keeps the tile it got
  // from the entity.
  for (const EntityRecord& e : scene.entities) plan_bullet(project, e.shoot, plan, h);
  plan_bullet(project, project.meta->playerShoot, plan, h);

  plan.spritePatternCount = h;
  if (hero) {
    // A blank hero sprite is not planned and has no entry here; heroAction then keeps its initial
    // value.
    auto it = plan.bySprite.find(hero->id);
    if (it != plan.bySprite.end() && !it->second.empty()) plan.heroAction = it->second.front().number;
  }
  return plan;
}

}  // namespace tw
