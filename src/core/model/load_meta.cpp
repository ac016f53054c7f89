// Repair rules of the project's settings: meta, players, physics and shooting.
#include "core/model/load_rules.h"
#include "core/model/record_descriptions.h"
#include "core/util/jsnum.h"

namespace tw::load {
namespace {
PlayerRecord load_player(const Json& raw, int index, const std::vector<Cow<SpriteRecord>>& sprites) {
  PlayerRecord p = PlayerRecord::defaults(index);
  fields::read_fields(raw, p, fields::player_fields());
  p.spriteId.reset();
  std::string sprite = text(raw, "spriteId");
  if (!sprite.empty() && sprite != "blank")
    for (const auto& s : sprites)
      if (s->id == sprite) {
        p.spriteId = sprite;
        break;
      }
  return p;
}
}  // namespace

PlayerSetup load_player_setup(const Json& raw, const std::vector<Cow<SpriteRecord>>& sprites) {
  PlayerSetup s;
  fields::read_fields(raw, s, fields::player_setup_fields());
  const Json& list = field(raw, "list");
  for (int i = 0; i < 2; ++i) {
    const Json& entry =
        list.is_array() && static_cast<std::size_t>(i) < list.size() ? list[i] : field(list, "");
    s.list.push_back(load_player(entry, i, sprites));
  }
  return s;
}

ShootSettings load_shoot(const Json& raw, const KnownIds& known) {
  ShootSettings s;
  fields::read_fields(raw, s, fields::shoot_fields());
  const auto& ids = s.artKind == "image" ? known.images : known.sprites;
  if (!ids.count(s.artId)) {
    s.artKind = "sprite";
    s.artId = "bullet";
  }
  return s;
}

ProjectMeta load_meta(const Json& raw, const std::vector<Cow<SpriteRecord>>& sprites, const KnownIds& known) {
  ProjectMeta m;
  fields::read_fields(raw, m, fields::meta_fields());
  m.playerSetup = load_player_setup(field(raw, "playerSetup"), sprites);
  m.playerShoot = load_shoot(field(raw, "playerShoot"), known);
  return m;
}
}  // namespace tw::load
