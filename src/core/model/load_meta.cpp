// Repair rules of the project's settings: meta, players, physics and shooting.
#include <cctype>

#include "core/model/key_codes.h"
#include "core/model/load_rules.h"
#include "core/model/record_descriptions.h"
#include "core/util/clock.h"
#include "core/util/jsnum.h"

namespace tw::load {
namespace {
PhysicsSettings load_physics(const Json& raw) {
  PhysicsSettings p;
  fields::read_fields(raw, p, fields::physics_fields());
  return p;
}

// Accepts '#' and six hex digits in either case, such as "#1aF09c". The cast matters because
// isxdigit is undefined for negative char values.
bool is_mark(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Stored text passes through the key-name rule, so "left" loads as "ArrowLeft". Text that names no
// key gives the fallback.
std::string key_or(const Json& keys, const char* name, const std::string& fallback) {
  std::string code = key_from_name(text(keys, name));
  return code.empty() ? fallback : code;
}

// Repairs one player entry; index selects the defaults that replace an empty name, a malformed
// mark or an unrecognised key.
PlayerRecord load_player(const Json& raw, int index, const std::vector<Cow<SpriteRecord>>& sprites) {
  PlayerRecord d = PlayerRecord::defaults(index);
  PlayerRecord p;
  p.name = js::utf16_cut(text(raw, "name"), 12);
  if (p.name.empty()) p.name = d.name;
  std::string sprite = text(raw, "spriteId");
  // A blank or unknown sprite id leaves spriteId at the record's initial value, not at the one in
  // d.
  if (!sprite.empty() && sprite != "blank")
    for (const auto& s : sprites)
      if (s->id == sprite) {
        p.spriteId = sprite;
        break;
      }
  std::string mark = text(raw, "mark");
  p.mark = is_mark(mark) ? mark : d.mark;
  const Json& keys = field(raw, "keys");
  p.keys.left = key_or(keys, "left", d.keys.left);
  p.keys.right = key_or(keys, "right", d.keys.right);
  p.keys.up = key_or(keys, "up", d.keys.up);
  p.keys.down = key_or(keys, "down", d.keys.down);
  p.keys.jump = key_or(keys, "jump", d.keys.jump);
  p.keys.action = key_or(keys, "action", d.keys.action);
  return p;
}
}  // namespace

PlayerSetup load_player_setup(const Json& raw, const std::vector<Cow<SpriteRecord>>& sprites) {
  PlayerSetup s;
  s.physics = load_physics(field(raw, "physics"));
  const Json& list = field(raw, "list");
  // The list always ends up with two players, whatever was stored: further entries are ignored and
  // a missing one is loaded as an entry without fields. The size test must come before list[i].
  for (int i = 0; i < 2; ++i) {
    const Json& entry =
        list.is_array() && static_cast<std::size_t>(i) < list.size() ? list[i] : field(list, "");
    s.list.push_back(load_player(entry, i, sprites));
  }
  const Json& start = field(raw, "start");
  s.start.sceneId = text(start, "sceneId");  // checked against the scenes later
  s.start.spawn = js::int_clamp_field(start, "spawn", 0, 9, 0);
  s.respawn = one_of(raw, "respawn", {"start", "current"});
  return s;
}

ShootSettings load_shoot(const Json& raw, const KnownIds& known) {
  ShootSettings s;
  fields::read_fields(raw, s, fields::shoot_fields());
  // The kind decides which id set the art is looked up in, so an image id stored with another kind
  // does not count as found unless a sprite shares it.
  const auto& ids = s.artKind == "image" ? known.images : known.sprites;
  if (!ids.count(s.artId)) {
    // Kind and id are replaced together, because "bullet" is meant as a sprite id and would not
    // fit the kind "image".
    s.artKind = "sprite";
    s.artId = "bullet";
  }
  return s;
}

ProjectMeta load_meta(const Json& raw, const std::vector<Cow<SpriteRecord>>& sprites, const KnownIds& known) {
  ProjectMeta m;
  m.name = text(raw, "name");
  if (m.name.empty()) m.name = "未命名工程";
  m.note = text(raw, "note");
  m.platform = "nes";
  m.mode = one_of(raw, "mode", {"topdown", "platformer"});
  auto players = js::number_field(raw, "players");
  // Only an exact 2 gives two players; a missing value, 1 or 3 gives one. The setup below still
  // holds both entries.
  m.players = players && *players == 2 ? 2 : 1;
  m.lives = js::int_clamp_field(raw, "lives", 0, 9, 0);
  m.startMenu = text(raw, "startMenu");
  m.vars = variable_table(field(raw, "vars"));
  m.playerSetup = load_player_setup(field(raw, "playerSetup"), sprites);
  m.playerShoot = load_shoot(field(raw, "playerShoot"), known);
  // Set as a constant, without reading any stored value.
  m.paletteRev = 2;
  std::string now = iso8601_utc(app_clock().now_ms());
  const Json& created = field(raw, "createdAt");
  // A stored time keeps its own form, text or number.
  m.createdAt = created.is_string() || created.is_number() ? created : Json(now);
  const Json& updated = field(raw, "updatedAt");
  // Falls back to the creation time, so a project with neither gets one and the same moment for
  // both.
  m.updatedAt = updated.is_string() || updated.is_number() ? updated : m.createdAt;
  return m;
}
}  // namespace tw::load
