// Ids, unique names, a new project and new records.
#include "core/model/builders.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "core/model/audio_library.h"
#include "core/model/default_palettes.h"
#include "core/model/library.h"
#include "core/model/load_rules.h"
#include "core/model/motion_defaults.h"
#include "core/model/queries.h"
#include "core/model/scene_ops.h"
#include "core/util/clock.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
std::atomic<std::uint64_t> id_counter{0};
// Lets is_reserved skip the lock until reserve_ids has run once; nothing sets it back to false.
std::atomic<bool> any_reserved{false};
std::mutex reserved_mutex;
// Built on first use. Callers hold reserved_mutex for as long as they use the returned reference.
std::unordered_set<std::string>& reserved_ids() {
  static std::unordered_set<std::string> ids;
  return ids;
}
bool is_reserved(const std::string& id) {
  if (!any_reserved.load()) return false;
  std::lock_guard lock(reserved_mutex);
  return reserved_ids().count(id) > 0;
}

template <class T>
std::vector<std::string> names_of(const std::vector<Cow<T>>& records) {
  std::vector<std::string> out;
  out.reserve(records.size());
  for (const auto& r : records) out.push_back(r->name);
  return out;
}

bool is_game_mode(const std::string& mode) {
  return mode == "topdown" || mode == "platformer";
}

// The fallback is dereferenced unchecked, so the preset table must keep an entry named "screen".
const SizePreset& preset_or_screen(const std::string& id) {
  const SizePreset* p = find_size_preset(id);
  return p ? *p : *find_size_preset("screen");
}

// The range test comes first, so at() is asked only about cells inside the grid. Entities standing
// on the cell are not considered.
bool free_cell(const ProjectDocument& doc, const SceneRecord& scene, CellPos p) {
  return scene.tiles.in_range(p.c, p.r) && !is_solid_image(doc, scene.tiles.at(p.c, p.r));
}

// Looks up tile images and the HUD window in doc, so the assets must already be there. Size and
// tiles are set before the spawn is computed, because that calculation reads the scene.
SceneRecord first_scene(const ProjectDocument& doc, const std::string& mode, const SizePreset& size,
                        int seed) {
  SceneRecord s;
  s.id = make_id("sc");
  s.view = mode;
  s.cols = size.cols;
  s.rows = size.rows;
  if (mode == "platformer") {
    s.name = "第一关";
    s.tiles = generate_level(s.cols, s.rows, seed);
    // Takes the same size and seed as generate_level, so the entities are worked out for the level
    // just made.
    s.entities = level_entities(s.cols, s.rows, seed);
    s.spawn = compute_spawn(doc, s, "platformer");
  } else {
    s.name = "启动场景";
    Village village = generate_village(s.cols, s.rows, seed);
    s.tiles = std::move(village.tiles);
    s.entities = village_animals(s.cols, s.rows);
    // The village's own spawn is kept only when it lies in the grid on a tile that is not solid.
    s.spawn = free_cell(doc, s, village.spawn) ? village.spawn : compute_spawn(doc, s, "topdown");
  }
  s.bgm = "au_demo_bgm";
  s.scroll = {"none", 1};
  // Without a ui_hud window the scene simply starts with no UI slot.
  if (const UiWindowRecord* w = find_ui_window(doc, "ui_hud"))
    s.ui.push_back({make_id("su"), w->id, anchor_position(*w, "tc").c, anchor_position(*w, "tc").r});
  return s;
}
}  // namespace

std::string make_id(std::string_view prefix) {
  for (;;) {
    // Each try takes a new counter value, so the loop gets past reserved ids even when the clock
    // stands still.
    std::uint64_t n = ++id_counter;
    auto now = app_clock().now_ms();
    std::string id(prefix);
    id += '_';
    // A clock at 36 ms and counter 1 turn "sc" into "sc_101": 36 is "10" in base 36. A negative
    // clock reading counts as 0.
    id += js::to_base36(now < 0 ? 0 : static_cast<std::uint64_t>(now));
    id += js::to_base36(n);
    if (!is_reserved(id)) return id;
  }
}

// Ids are only added, so those of several loaded documents pile up and all stay blocked.
void reserve_ids(const ProjectDocument& doc) {
  std::lock_guard lock(reserved_mutex);
  auto& ids = reserved_ids();
  ids.insert(doc.id);
  for (const auto& s : doc.scenes) {
    ids.insert(s->id);
    for (const auto& e : s->entities) ids.insert(e.id);
    for (const auto& slot : s->ui) ids.insert(slot.id);
  }
  for (const auto& r : doc.assets.images) ids.insert(r->id);
  for (const auto& r : doc.assets.animations) ids.insert(r->id);
  for (const auto& r : doc.assets.sprites) {
    ids.insert(r->id);
    for (const auto& a : r->actions) ids.insert(a.id);
  }
  for (const auto& r : doc.assets.ui) ids.insert(r->id);
  for (const auto& r : doc.assets.audio) ids.insert(r->id);
  // Set while the lock is still held: a thread that sees true must then wait for the mutex and
  // finds the set filled.
  any_reserved = true;
}

// Numbering starts at 2 and takes the first gap: with "A" and "A 2" present, "A" becomes "A 3". A
// free name is returned unchanged.
std::string unique_name(const std::string& name, const std::vector<std::string>& existing) {
  auto taken = [&](const std::string& n) {
    return std::find(existing.begin(), existing.end(), n) != existing.end();
  };
  if (!taken(name)) return name;
  for (std::size_t i = 2;; ++i) {
    std::string candidate = name + " " + std::to_string(i);
    if (!taken(candidate)) return candidate;
  }
}

ProjectDocument create_project(const CreateOptions& options) {
  // An unknown mode becomes topdown, and this corrected mode also picks the default size: "long"
  // for a platformer, otherwise "screen".
  const std::string mode = is_game_mode(options.mode) ? options.mode : "topdown";
  const SizePreset& size =
      preset_or_screen(options.size.empty() ? (mode == "platformer" ? "long" : "screen") : options.size);

  ProjectDocument doc;
  doc.id = make_id("pj");
  for (auto& img : library_images()) {
    // Afterwards id and key are equal: the key wins when there is one, otherwise the id serves as
    // both.
    if (img.key.empty()) img.key = img.id;
    img.id = img.key;
    img.builtin = true;
    doc.assets.images.emplace_back(std::move(img));
  }
  for (auto& a : library_animations()) doc.assets.animations.emplace_back(std::move(a));
  for (auto& s : library_sprites()) doc.assets.sprites.emplace_back(std::move(s));
  for (auto& w : builtin_windows()) doc.assets.ui.emplace_back(std::move(w));
  for (auto& a : default_sounds()) doc.assets.audio.emplace_back(std::move(a));
  doc.palettes = default_palettes();

  ProjectMeta m;
  std::string name = js::trim(options.name);
  m.name = name.empty() ? "未命名工程" : name;
  m.mode = mode;
  // Any count other than 2 means one player, yet the setup list below still gets both records.
  m.players = options.players == 2 ? 2 : 1;
  m.playerSetup.list = {PlayerRecord::defaults(0), PlayerRecord::defaults(1)};
  m.playerShoot = ShootSettings::player_defaults();
  m.paletteRev = kPaletteRevision;
  const std::int64_t now = app_clock().now_ms();
  m.createdAt = now;
  m.updatedAt = now;
  doc.meta = std::move(m);

  // Comes after the assets are filled, since first_scene looks up images and windows in doc.
  doc.scenes.emplace_back(first_scene(doc, mode, size, options.seed));
  doc.activeSceneId = doc.scenes.front()->id;
  return doc;
}

// The new scene takes its view from the project's mode. cols and rows each override the preset
// separately, so one can be given without the other.
SceneRecord new_scene(const ProjectDocument& doc, const std::string& name, const std::string& size,
                      std::optional<int> cols, std::optional<int> rows) {
  SceneRecord s;
  s.id = make_id("sc");
  s.name = unique_name(name.empty() ? "新场景" : name, names_of(doc.scenes));
  s.view = doc.meta->mode == "platformer" ? "platformer" : "topdown";
  const SizePreset& preset = preset_or_screen(size);
  // For example 300 columns become 256 and 2 become 4. The lower limit on rows also keeps rows - 2
  // inside the grid for the turf below.
  s.cols = std::clamp(cols.value_or(preset.cols), 4, 256);
  s.rows = std::clamp(rows.value_or(preset.rows), 4, 128);
  const bool platformer = s.view == "platformer";
  s.tiles = TileGrid(s.cols, s.rows, platformer ? "sky" : "grass");
  if (platformer) {
    for (int c = 0; c < s.cols; ++c) {
      // Two rows of turf: soil (another palette) under one row of it would share 2 x 2
      // attribute areas with the turf.
      s.tiles.set(c, s.rows - 2, "ground");
      s.tiles.set(c, s.rows - 1, "ground");
    }
  }
  // Runs once the floor is laid, because the spawn is computed from the scene's tiles.
  s.spawn = compute_spawn(doc, s, s.view);
  return s;
}

ImageRecord new_image(const ProjectDocument& doc, const std::string& name) {
  ImageRecord r;
  r.id = make_id("img");
  r.name = unique_name(name.empty() ? "新图片" : name, names_of(doc.assets.images));
  r.pixels = load::empty_grid();
  return r;
}

// A given first_frame is stored without checking that such an image exists. If none is given and
// the project has no images, frames stays empty.
AnimationRecord new_animation(const ProjectDocument& doc, const std::string& name,
                              const std::string& first_frame) {
  AnimationRecord r;
  r.id = make_id("an");
  r.name = unique_name(name.empty() ? "新动画" : name, names_of(doc.assets.animations));
  if (!first_frame.empty())
    r.frames.push_back(first_frame);
  else if (!doc.assets.images.empty())
    r.frames.push_back(doc.assets.images.front()->id);
  r.fps = 4;
  return r;
}

SpriteRecord new_sprite(const ProjectDocument& doc, const std::string& name, const std::string& behavior) {
  SpriteRecord r;
  r.id = make_id("sp");
  r.name = unique_name(name.empty() ? "新精灵" : name, names_of(doc.assets.sprites));
  r.solid = true;
  // Speed and range are derived from the checked behavior, so an unknown one gets the defaults of
  // "static".
  r.behavior = is_motion_type(behavior) ? behavior : "static";
  r.speed = motion_default_speed(r.behavior);
  r.range = motion_default_range(r.behavior);
  r.pixels = load::empty_grid();
  // Must follow the pixels: actions is still empty here, and the record's rule is that pixels
  // equals the first frame of the first action.
  normalise_sprite_actions(r);
  return r;
}

EntityRecord new_entity(const ProjectDocument& doc, const std::string& sprite_id, int c, int r,
                        const std::string& name, const std::string& behavior) {
  const SpriteRecord* sprite = find_sprite(doc, sprite_id);
  // An unknown sprite id is replaced by the player sprite, whose id is then stored. If that is
  // missing too, the requested id is kept and the defaults below apply.
  if (!sprite) sprite = find_player_sprite(doc);
  EntityRecord e;
  e.id = make_id("en");
  e.spriteId = sprite ? sprite->id : sprite_id;
  // Only negative positions are corrected; no scene is known here, so the right and bottom limits
  // are up to the caller.
  e.c = std::max(0, c);
  e.r = std::max(0, r);
  e.name = !name.empty() ? name : sprite && !sprite->name.empty() ? sprite->name : "实体";
  e.behavior = is_motion_type(behavior) ? behavior : sprite ? sprite->behavior : "static";
  // Catches a sprite whose own behavior is not a known motion type.
  if (!is_motion_type(e.behavior)) e.behavior = "static";
  // Speed and range come from the sprite even when the caller passes a different behavior; motion
  // defaults are used only without a sprite.
  e.speed = sprite ? sprite->speed : motion_default_speed(e.behavior);
  e.range = sprite ? sprite->range : motion_default_range(e.behavior);
  e.solid = sprite ? sprite->solid : true;
  e.shoot = ShootSettings::entity_defaults();
  return e;
}
}  // namespace tw
