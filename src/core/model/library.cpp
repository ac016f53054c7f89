// The built-in library as records: tiles, sprites with their actions, tile animations and the
// three standard windows.
#include "core/model/library.h"

#include "core/model/builders.h"
#include "core/model/library_art.h"
#include "core/model/pixels.h"

namespace tw {
namespace library {
// Copies one art entry into a record whose id and key are the same string, so the art key is also
// the id by which other records refer to the sprite.
SpriteRecord make_library_sprite(const SpriteArt& art, const std::vector<ActionArt>& extra) {
  SpriteRecord s;
  s.id = s.key = art.key;
  s.name = art.name;
  s.pal = art.pal;
  s.solid = art.solid;
  s.behavior = art.behavior;
  s.speed = art.speed;
  s.range = art.range;
  s.builtin = true;
  s.pixels = normalise_grid(art.pixels);
  // The default action reuses the pixels normalised just above, so its single frame equals the
  // sprite's picture. It goes in first, ahead of the extras.
  s.actions.push_back({"act_default", "默认动作", 6, {s.pixels}});
  for (const ActionArt& a : extra) s.actions.push_back({a.id, a.name, a.fps, a.frames});
  // Runs last so that the extra actions are covered too.
  normalise_sprite_actions(s);
  return s;
}
}  // namespace library

std::vector<ImageRecord> library_images() {
  std::vector<ImageRecord> out;
  out.reserve(library::tile_art().size());
  for (const library::TileArt& t : library::tile_art()) {
    ImageRecord r;
    r.id = r.key = t.key;
    r.name = t.name;
    r.pal = t.pal;
    r.solid = t.solid;
    r.builtin = true;
    r.pixels = normalise_grid(t.pixels);
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<SpriteRecord> library_sprites() {
  std::vector<SpriteRecord> out;
  out.reserve(library::sprite_art().size());
  // A key without extra actions yields an empty list, leaving the sprite with the default action
  // alone.
  for (const library::SpriteArt& s : library::sprite_art())
    out.push_back(library::make_library_sprite(s, library::sprite_actions(s.key)));
  return out;
}

std::vector<AnimationRecord> library_animations() {
  // The inner lists hold image ids, so renaming a tile key means changing it here as well.
  return {
      {"anim_water", "水面波纹", {"water", "deep"}, 3, true},
      {"anim_flower", "花丛摇曳", {"flower", "tuft"}, 4, false},
      {"anim_flame", "火焰跳动", {"flame", "flame_b"}, 8, false},
      {"anim_lava", "熔岩翻滚", {"lava", "lava_b"}, 4, true},
      {"anim_sparkle", "星光闪烁", {"sparkle", "sparkle_b"}, 6, false},
  };
}

std::vector<UiWindowRecord> builtin_windows() {
  auto window = [](const char* id, const char* name, const char* kind, int w, int h, int pal,
                   const char* font, const char* text) {
    UiWindowRecord r;
    r.id = id;
    r.name = name;
    r.kind = kind;
    r.w = w;
    r.h = h;
    r.pal = pal;
    r.font = font;
    r.text = text;
    return r;
  };
  return {window("ui_dialog", "对话框", "textbox", 24, 5, 2, "system", "勇者，欢迎来到像素村。"),
          window("ui_hud", "状态栏", "hud", 32, 2, 2, "pixel", "SCORE 000000   HP 03"),
          window("ui_title", "标题条", "title", 20, 3, 1, "pixel", "TILWICK")};
}

double SeededRandom::next() {
  // The unsigned sum wraps on purpose. An odd step takes the state through all 2^32 values before
  // it repeats, and equal seeds give equal sequences.
  state_ += 0x6D2B79F5u;
  std::uint32_t t = state_;
  t = (t ^ (t >> 15)) * (t | 1u);
  t = (t + ((t ^ (t >> 7)) * (t | 61u))) ^ t;
  // Dividing by 2^32 keeps the largest result, 4294967295 / 4294967296, below 1.
  return double(t ^ (t >> 14)) / 4294967296.0;
}
}  // namespace tw
