// Repair rules of sprites, and the "blank" sprite that stands for no sprite.
#include <algorithm>
#include <optional>

#include "core/model/builders.h"
#include "core/model/library.h"
#include "core/model/load_rules.h"
#include "core/model/record_descriptions.h"
#include "core/util/jsnum.h"

namespace tw::load {
namespace {
// Either field alone marks the blank sprite.
bool is_blank(const Json& raw) {
  return text(raw, "id") == "blank" || text(raw, "key") == "blank";
}

// Builds the record from fixed values, so that only name, palette and solidity survive from a
// stored blank; its stored pixels and motion are discarded.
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
  fields::read_fields(raw, s, fields::sprite_fields());
  normalise_sprite_actions(s);
  return s;
}

// Blank entries are set aside while the others keep their order. The first blank wins, later ones
// are dropped, and one is made if none was found, so the result always holds exactly one at the
// front.
std::vector<Cow<SpriteRecord>> load_sprites(const Json& stored) {
  std::vector<Cow<SpriteRecord>> out;
  std::optional<SpriteRecord> blank;
  // A missing or empty list brings in the library. A non-empty list without a single object does
  // not: it yields just the blank sprite.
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
