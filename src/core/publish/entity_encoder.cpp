/*
 * Walks the scene's entities once and turns each into one byte in every table, so index k means
 * the same entity across all of them. An entity passes the sprite check and then the limit before
 * anything is written. Position, actions, timing and motion come first; its touch effects are then
 * gathered into local bytes and written last. The lookup helpers above the encoder translate ids
 * into the numbers the ROM uses, and the counters filled along the way feed the build log.
 */
#include "core/publish/entity_encoder.h"

#include <algorithm>
#include <cmath>

#include "core/game/motion_types.h"
#include "core/game/touch_effects.h"
#include "core/model/pixels.h"
#include "core/model/queries.h"
#include "core/publish/sprite_patterns.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

// Each value indexes EntityTables::tables, kAddresses and entity_table_names(), so all three must
// keep this order: entbeh is 12, which is $D300.
enum Table {
  entxl,
  entactd,
  entxh,
  entactm,
  entyl,
  entmv10,
  entyh,
  entrst10,
  enttile,
  entw,
  entattr,
  enth,
  entbeh,
  entdir,
  entspd,
  entrng,
  entflg,
  entfxv,
  entfxa,
  entfxo,
  entfxp,
  entfxs
};

// The closest tables are $40 apart, so a limit above 64 entities would run one table into the
// next.
const std::array<int, kEntityTableCount> kAddresses = {
    0xD000, 0xD040, 0xD080, 0xD0C0, 0xD100, 0xD140, 0xD180, 0xD1C0, 0xD200, 0xD240, 0xD280,
    0xD2C0, 0xD300, 0xD380, 0xD400, 0xD480, 0xD500, 0xD580, 0xD600, 0xD680, 0xD700, 0xD740};

// The code is the position in motion_types(), so reordering that table changes the ROM's numbers.
// An unknown id becomes 0, standing still.
int behaviour_code(const std::string& id) {
  const auto& types = game::motion_types();
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i].id == id) return static_cast<int>(i);
  return 0;
}

int action_number(const std::vector<SpriteActionRef>& refs, const std::string& id) {
  for (const SpriteActionRef& r : refs)
    if (r.id == id) return r.number;
  return -1;
}

// Keeps the low eight bits, so negative values become two's complement: -1 is stored as $FF.
std::uint8_t byte(int v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}

// Tenths of a second for a phase; at least 1 so that a short phase still ends.
int tenths(double seconds) {
  // The byte tops out at 25.5 seconds: 30 s gives 300 and is held at 255, while 0.04 s rounds to 0
  // and is raised to 1.
  return std::clamp(static_cast<int>(js::round_half(seconds * 10)), 1, 255);
}

// Effects as the loader leaves them (known types, each once, at most four, clean variable
// names) need no second pass through the normaliser, which is the slow part of this encoder.
bool already_normal(const std::vector<TriggerEffect>& effects) {
  if (effects.size() > game::kMaxEffects) return false;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const TriggerEffect& fx = effects[i];
    if (fx.type == "none" || !game::find_effect_type(fx.type)) return false;
    for (std::size_t k = 0; k < i; ++k)
      if (effects[k].type == fx.type) return false;
    if (fx.type == "var" && game::normalise_effect_var(fx.var) != fx.var) return false;
  }
  return true;
}

}  // namespace

const std::array<const char*, kEntityTableCount>& entity_table_names() {
  static const std::array<const char*, kEntityTableCount> names = {
      "entxl",   "entactd", "entxh",   "entactm", "entyl",  "entmv10", "entyh",  "entrst10",
      "enttile", "entw",    "entattr", "enth",    "entbeh", "entdir",  "entspd", "entrng",
      "entflg",  "entfxv",  "entfxa",  "entfxo",  "entfxp", "entfxs"};
  return names;
}

int entity_table_address(int i) {
  // at() throws for an index outside the list; a negative one converts to a huge size_t and throws
  // too.
  return kAddresses.at(static_cast<std::size_t>(i));
}

const std::vector<std::uint8_t>& EntityTables::table(const char* name) const {
  const auto& names = entity_table_names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (std::string_view(names[i]) == name) return tables[i];
  // An unknown name gets a shared empty table, so the returned reference stays valid.
  static const std::vector<std::uint8_t> none;
  return none;
}

EntityTables encode_entities(const ProjectDocument& project, const SceneRecord& scene,
                             const EntityNumbering& numbers, int limit, const SpritePatternPlan& plan) {
  EntityTables out;
  std::vector<bool> used(game::motion_types().size(), false);
  for (const EntityRecord& e : scene.entities) {
    const SpriteRecord* sprite = find_sprite(project, e.spriteId);
    if (!sprite) continue;
    // Tested after the sprite lookup, so an entity without a sprite neither takes a slot nor
    // counts as notExported.
    if (out.count >= limit) {
      ++out.notExported;
      continue;
    }
    ++out.count;
    // Points into scene.entities, so the scene must outlive the result and its entity list must
    // not be changed meanwhile.
    out.exported.push_back(&e);
    out.ids.push_back(e.id);
    auto put = [&](Table t, int v) { out.tables[t].push_back(byte(v)); };

    const int x = e.c * 8;
    // Row 3 gives 23; row 0 would give -1, with $FF in both bytes, and is held at 0.
    const int y = std::max(0, e.r * 8 - 1);
    put(entxl, x);
    put(entxh, x >> 8);
    put(entyl, y);
    put(entyh, y >> 8);

    static const std::vector<SpriteActionRef> no_actions;
    auto refs_it = plan.bySprite.find(sprite->id);
    const auto& refs = refs_it == plan.bySprite.end() ? no_actions : refs_it->second;
    // $FF marks a sprite with no actions. An unknown action gives -1 and falls back to the first
    // one, which exists because -1 can only come from a non-empty list.
    int tile = refs.empty() ? 0xFF : action_number(refs, e.actionId);
    if (tile < 0) tile = refs.front().number;
    put(enttile, tile);
    put(entactd, tile);
    int moving = e.moveActionId.empty() ? -1 : action_number(refs, e.moveActionId);
    // A standing entity (motion 0) never plays its moving action: none is kept for it.
    put(entactm, moving < 0 || behaviour_code(e.behavior) == 0 ? 0xFF : moving);

    // Both phases must be positive; otherwise both bytes are 0 and there is no move/rest cycle.
    const bool cycle = e.moveSec > 0 && e.restSec > 0;
    put(entmv10, cycle ? tenths(e.moveSec) : 0);
    put(entrst10, cycle ? tenths(e.restSec) : 0);

    // Palette in bits 0-1, spawn number in the high nibble: palette 2 with spawn 3 gives $32.
    put(entattr, (sprite->pal & 3) | ((std::clamp(e.spawn, 0, 9) & 15) << 4));
    const GridTiles size = grid_size(sprite->pixels);
    put(entw, size.w);
    put(enth, size.h);
    if (size.w * size.h > 1) ++out.multiCell;
    const int beh = behaviour_code(e.behavior);
    used[static_cast<std::size_t>(beh)] = true;
    put(entbeh, beh);
    put(entdir, 1);  // entities start facing right
    // Pixels per frame in 1/32 as the play-test moves them (up to 4).
    put(entspd, static_cast<int>(js::round_half(js::clamp(e.speed, 0, 4) * 32)));
    put(entrng, js::clamp_int(js::round_half(e.range), 0, 15));

    // Bit 0 is solid, bit 1 danger, bits 2-5 the teleport's spawn point and bit 6 its once-only
    // mark. Solid with a once-only teleport to spawn 3 gives 1 + 12 + 64 = $4D.
    int flags = (e.solid ? 1 : 0) | (e.danger ? 2 : 0);
    // The play-test removes the entity after its touch for the vanish modes "now" and "action"
    // whatever its effects, and for a picked-up (once-only) variable.
    int fxv = 0xFF, fxa = 0, fxp = 0, fxs = 0;
    int fxo = (e.vanish == "now" || e.vanish == "action") ? 1 : 0;
    const std::vector<TriggerEffect> effects = already_normal(e.effects) ? e.effects : game::effects_of(e);
    for (const TriggerEffect& fx : effects) {
      if (fx.type == "var") {
        auto it = numbers.variables.find(fx.var);
        if (it == numbers.variables.end()) continue;
        fxv = it->second;
        fxa = std::clamp(fx.amount, -128, 127);
        if (fx.once) fxo = 1;
        ++out.varEffects;
      } else if (fx.type == "popup") {
        auto it = numbers.popups.find(fx.uiId);
        // The number shares its byte with bits 7 (present) and 6 (once), so only 0-63 fit:
        // once-only pop-up 2 becomes $C2.
        if (it == numbers.popups.end() || it->second >= 64) {
          ++out.lostPopupEffects;
          continue;
        }
        fxp = 0x80 | (fx.once ? 0x40 : 0) | it->second;
        ++out.popupEffects;
      } else if (fx.type == "sfx") {
        auto it = numbers.effects.find(fx.audioId);
        if (it == numbers.effects.end()) continue;
        fxs = 0x80 | (fx.once ? 0x40 : 0) | (it->second & 63);
        ++out.sfxEffects;
      } else if (fx.type == "spawn") {
        // An empty scene id means this scene; a teleport elsewhere is only counted.
        if (!fx.sceneId.empty() && fx.sceneId != scene.id) {
          ++out.crossSceneTeleports;
          continue;
        }
        // Spawn 0 is raised to 1, since zero in these bits is what an entity without a teleport
        // has.
        flags |= (std::clamp(std::max(1, fx.spawn), 1, 15) << 2) | (fx.once ? 0x40 : 0);
        ++out.localTeleports;
      }
    }
    // Written even when effects were skipped, so the defaults keep every table the same length.
    put(entflg, flags);
    put(entfxv, fxv);
    put(entfxa, fxa);
    put(entfxo, fxo);
    put(entfxp, fxp);
    put(entfxs, fxs);
    if (!js::trim(e.script).empty()) ++out.withScript;
  }
  const auto& types = game::motion_types();
  for (std::size_t i = 0; i < types.size(); ++i)
    if (used[i]) out.behaviours.push_back(types[i].id);
  return out;
}

}  // namespace tw
