// Repair rules of scenes with their tiles, entities, touch effects and window slots.
#include <algorithm>

#include "core/model/load_rules.h"
#include "core/model/motion_defaults.h"
#include "core/model/project_reader.h"
#include "core/model/record_descriptions.h"
#include "core/model/scene_ops.h"
#include "core/util/jsnum.h"

namespace tw::load {
namespace {
constexpr int kMaxCols = kSceneFileLimits.max_cols, kMaxRows = kSceneFileLimits.max_rows;

// Hands out a copy of one grid per size and fill, built on the first request. The key holds the
// fill as well as the size, so a 32 by 30 "sky" scene and a "grass" scene of the same size get
// separate entries. With no cache in the context, the caller gets a grid of its own.
TileGrid fill_grid(int cols, int rows, const std::string& fill, const SceneContext& context) {
  if (!context.fill_grids) return TileGrid(cols, rows, fill);
  auto key = std::make_tuple(cols, rows, fill);
  auto it = context.fill_grids->find(key);
  if (it == context.fill_grids->end())
    it = context.fill_grids->emplace(key, TileGrid(cols, rows, fill)).first;
  return it->second;
}

// Writes one row of resolved ids (null = the fill) into the grid, copying the row only when
// it differs from the fill.
template <class Resolve>
void write_row(TileGrid& grid, int r, int cols, std::size_t first, std::size_t stored,
               const Resolve& resolve) {
  // This first pass only reads, because edit_row is what gives the grid its own copy of the row. A
  // row whose ids are null or equal to the fill stays shared.
  bool differs = false;
  for (int c = 0; c < cols && first + c < stored && !differs; ++c) {
    const std::string* id = resolve(first + c);
    differs = id && *id != grid.at(c, r);
  }
  if (!differs) return;
  auto& row = grid.edit_row(r);
  // Null ids are skipped, which leaves the fill already in the copied row. The test against stored
  // keeps resolve from being called past the end of the array.
  for (int c = 0; c < cols && first + c < stored; ++c)
    if (const std::string* id = resolve(first + c)) row[c] = *id;
}

// Every cell written once into fresh rows: for tile arrays that cover most of the scene.
template <class Resolve>
TileGrid dense_grid(int cols, int rows, const std::string& fill, std::size_t stored, const Resolve& resolve) {
  TileGrid grid(cols, rows, std::string());  // empty texts are the cheapest to make
  // Stored tiles run row by row: with 32 columns, cell (3, 2) is entry 2 * 32 + 3 = 67. Entries
  // beyond the last cell are ignored.
  std::size_t index = 0;
  for (int r = 0; r < rows; ++r) {
    auto& row = grid.edit_row(r);
    for (int c = 0; c < cols; ++c, ++index) {
      // Each cell must be assigned here, since the grid starts with empty texts and not with the
      // fill.
      const std::string* id = index < stored ? resolve(index) : nullptr;
      row[c] = id ? *id : fill;
    }
  }
  return grid;
}

// A shared fill grid with only the rows the file changes copied: for short or missing arrays,
// so that memory follows the file's content.
template <class Resolve>
TileGrid sparse_grid(int cols, int rows, const std::string& fill, std::size_t stored, const Resolve& resolve,
                     const SceneContext& context) {
  TileGrid grid = fill_grid(cols, rows, fill, context);
  for (int r = 0; r < rows; ++r)
    write_row(grid, r, cols, static_cast<std::size_t>(r) * cols, stored, resolve);
  return grid;
}

// Picks the way of building by how many entries are stored, not by how many are valid. A 32 by 30
// scene has 960 cells, so 480 entries take the dense way and 479 the sparse one.
template <class Resolve>
TileGrid build_grid(int cols, int rows, const std::string& fill, std::size_t stored, const Resolve& resolve,
                    const SceneContext& context) {
  const std::size_t cells = static_cast<std::size_t>(cols) * rows;
  return stored * 2 >= cells ? dense_grid(cols, rows, fill, stored, resolve)
                             : sparse_grid(cols, rows, fill, stored, resolve, context);
}

// Tiles come either from an array the reader captured as indices or from plain JSON. Both lambdas
// keep one contract: a pointer to a valid tile id, or null for the fill. The pointers refer to the
// name table or to raw, so both must outlive the build.
TileGrid load_tiles(const Json& raw, int cols, int rows, const std::string& fill,
                    const SceneContext& context) {
  if (auto captured = captured_tiles(raw); captured && context.tile_arrays && context.tile_names) {
    const auto& cells = (*context.tile_arrays)[*captured];
    const auto& names = *context.tile_names;
    auto resolve = [&](std::size_t i) -> const std::string* {
      // The kNotText mark is no index into names and has to be tested first. A name that is not a
      // known tile is already null in the table.
      const std::uint32_t id = cells[i];
      return id == kNotText ? nullptr : names[id];
    };
    return build_grid(cols, rows, fill, cells.size(), resolve, context);
  }
  const std::unordered_set<std::string>& valid = context.known.tiles;
  auto resolve = [&](std::size_t i) -> const std::string* {
    const Json& id = raw[i];
    if (!id.is_string()) return nullptr;
    const auto& text = id.get_ref<const std::string&>();
    return valid.count(text) ? &text : nullptr;
  };
  // A value that is not an array counts as 0 entries, so resolve never indexes it and the whole
  // scene becomes fill.
  return build_grid(cols, rows, fill, raw.is_array() ? raw.size() : 0, resolve, context);
}

TriggerEffect load_effect(const Json& raw) {
  TriggerEffect e;
  fields::read_fields(raw, e, fields::trigger_effect_fields());
  return e;
}

UiSlot load_slot(const Json& raw) {
  UiSlot s;
  fields::read_fields(raw, s, fields::ui_slot_fields());
  return s;
}
}  // namespace

std::string normalise_script(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r') {
      out += '\n';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else {
      out += raw[i];
    }
  }
  // The cut follows the line end conversion, so a CR LF pair counts as one unit towards the limit.
  return js::utf16_cut(out, 4000);
}

// Keeps at most four effects of distinct types, in stored order, the first of each type winning.
// The "effect" field is read only when "effects" is absent or null; an empty "effects" list means
// no effects.
std::vector<TriggerEffect> load_effects(const Json& entity) {
  const Json* list = &field(entity, "effects");
  if (list->is_null() || list->is_discarded()) list = &field(entity, "effect");
  std::vector<const Json*> entries;
  if (list->is_array()) {
    for (const Json& e : *list) entries.push_back(&e);
  } else if (list->is_object()) {
    entries.push_back(list);  // one stored effect in place of a list
  }
  std::vector<TriggerEffect> out;
  for (const Json* raw : entries) {
    // The limit counts kept effects, so "none" entries and repeated types take up no place.
    if (out.size() >= 4) break;
    TriggerEffect e = load_effect(*raw);
    if (e.type == "none") continue;
    if (std::any_of(out.begin(), out.end(), [&](const TriggerEffect& t) { return t.type == e.type; }))
      continue;
    out.push_back(std::move(e));
  }
  return out;
}

EntityRecord load_entity(const Json& raw, int cols, int rows, const KnownIds& known) {
  EntityRecord e;
  fields::read_fields(raw, e, fields::entity_fields());
  // The cell is set after the described fields because its range depends on the scene: in a scene
  // of 32 columns c ends at 31.
  e.c = js::int_clamp_field(raw, "c", 0, cols - 1, 0);
  e.r = js::int_clamp_field(raw, "r", 0, rows - 1, 0);
  e.effects = load_effects(raw);
  e.shoot = load_shoot(field(raw, "shoot"), known);
  return e;
}

// The order matters: the view decides the fill, and the final size is needed before tiles, spawn
// and entities can be fitted to it.
SceneRecord load_scene(const Json& raw, std::size_t position, const SceneContext& context) {
  SceneRecord s;
  s.id = id_or_new(raw, "id", "sc");
  s.name = text(raw, "name");
  if (s.name.empty()) s.name = "场景 " + std::to_string(position + 1);
  std::string view = text(raw, "view");
  s.view = view == "platformer" || view == "topdown" ? view : context.mode;
  s.cols = js::int_clamp_field(raw, "cols", kSceneFileLimits.min_cols, kMaxCols, 32);
  s.rows = js::int_clamp_field(raw, "rows", kSceneFileLimits.min_rows, kMaxRows, 30);
  const std::string fill = s.view == "platformer" ? "sky" : "grass";
  s.tiles = load_tiles(field(raw, "tiles"), s.cols, s.rows, fill, context);

  const Json& spawn = field(raw, "spawn");
  // Without a numeric "c" the whole stored spawn is ignored, even if "r" is present, and the
  // record's own default stays.
  if (js::number_field(spawn, "c")) {
    s.spawn.c = js::int_clamp_field(spawn, "c", 0, s.cols - 1, 0);
    s.spawn.r = js::int_clamp_field(spawn, "r", 0, s.rows - 1, 0);
  }

  // Entities whose sprite is unknown are dropped, not repaired; window slots below follow the same
  // rule with their window id.
  const Json& entities = field(raw, "entities");
  if (entities.is_array())
    for (const Json& e : entities)
      if (e.is_object() && context.known.sprites.count(text(e, "spriteId")))
        s.entities.push_back(load_entity(e, s.cols, s.rows, context.known));

  const Json& ui = field(raw, "ui");
  if (ui.is_array())
    for (const Json& slot : ui)
      if (slot.is_object() && context.known.ui.count(text(slot, "uiId"))) s.ui.push_back(load_slot(slot));

  s.bgm = text(raw, "bgm");
  if (!context.known.audio.count(s.bgm)) s.bgm.clear();

  const Json& scroll = field(raw, "scroll");
  s.scroll.dir = one_of(scroll, "dir", {"none", "right", "left", "down", "up"});
  auto speed = js::number_field(scroll, "speed");
  // Rounding to quarters comes before the clamp, so a stored 0 becomes 0.25, while a missing speed
  // becomes 1.
  s.scroll.speed = speed ? js::clamp(js::round_step(*speed, 0.25), 0.25, 4) : 1;
  return s;
}
}  // namespace tw::load
