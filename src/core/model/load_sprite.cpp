// Repair rules of sprites, and the "blank" sprite that stands for no sprite.
#include <algorithm>
#include <optional>

#include "core/model/builders.h"
#include "core/model/library.h"
#include "core/model/load_rules.h"
#include "core/model/motion_defaults.h"
#include "core/util/jsnum.h"

namespace tw::load {
namespace {
SpriteAction raw_action(const Json& raw) {
  SpriteAction a;
  a.id = id_text(field(raw, "id"));
  a.name = text(raw, "name");
  a.fps = nonzero_int_clamp(raw, "fps", 1, 30, 6);
  const Json& frames = field(raw, "frames");
  if (frames.is_array())
    for (std::size_t i = 0; i < frames.size() && i < 8; ++i) a.frames.push_back(raw_grid(frames[i]));
  return a;
}

bool is_blank(const Json& raw) {
  return text(raw, "id") == "blank" || text(raw, "key") == "blank";
}

SpriteRecord make_blank(std::string name, int pal, bool solid) {
  SpriteRecord b;
  b.id = "blank";
  b.key = "blank";
  b.name = name.empty() ? "空白" : std::move(name);
  b.pal = pal;
  b.solid = solid;
  b.behavior = "static";
  b.speed = 0;
  b.range = 0;
  b.builtin = true;
  b.pixels = empty_grid();
  normalise_sprite_actions(b);
  return b;
}
}  // namespace

SpriteRecord load_sprite(const Json& raw) {
  SpriteRecord s;
  s.id = id_or_new(raw, "id", "sp");
  s.key = text(raw, "key");
  s.name = text(raw, "name");
  if (s.name.empty()) s.name = "精灵";
  s.pal = js::int_clamp_field(raw, "pal", 0, 3, 0);
  s.solid = js::bool_field(raw, "solid", true);
  s.behavior = text(raw, "behavior");
  if (!is_motion_type(s.behavior)) s.behavior = "static";
  s.speed = js::clamp_field(raw, "speed", 0.1, 4, motion_default_speed(s.behavior));
  s.range = js::clamp_field(raw, "range", 0, 12, motion_default_range(s.behavior));
  s.builtin = js::truthy_field(raw, "builtin");
  s.pixels = raw_grid(field(raw, "pixels"));
  const Json& actions = field(raw, "actions");
  if (actions.is_array())
    for (std::size_t i = 0; i < actions.size() && i < 8; ++i) s.actions.push_back(raw_action(actions[i]));
  normalise_sprite_actions(s);
  return s;
}

std::vector<Cow<SpriteRecord>> load_sprites(const Json& stored) {
  std::vector<Cow<SpriteRecord>> out;
  std::optional<SpriteRecord> blank;
  if (stored.is_array() && !stored.empty()) {
    for (const Json& raw : stored) {
      if (!raw.is_object()) continue;
      if (is_blank(raw)) {
        if (!blank)
          blank = make_blank(text(raw, "name"), js::int_clamp_field(raw, "pal", 0, 3, 0),
                             js::bool_field(raw, "solid", false));
        continue;
      }
      out.emplace_back(load_sprite(raw));
    }
  } else {
    for (auto& s : library_sprites()) {
      if (s.id == "blank" || s.key == "blank") {
        if (!blank) blank = make_blank(s.name, std::clamp(s.pal, 0, 3), s.solid);
        continue;
      }
      out.emplace_back(std::move(s));
    }
  }
  if (!blank) blank = make_blank("", 0, false);
  out.insert(out.begin(), Cow<SpriteRecord>(std::move(*blank)));
  return out;
}
}  // namespace tw::load
