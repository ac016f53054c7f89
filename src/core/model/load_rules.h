#pragma once
// Shared pieces of the project loader's repair rules (internal to core/model).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/model/document.h"

namespace tw::load {

// Field access that tolerates any JSON value (a non-object has no fields).
const Json& field(const Json& object, const char* key);
bool has(const Json& object, const char* key);  // present, any value (also null)
// The field as text when it is a string, else empty.
std::string text(const Json& object, const char* key);
// A record id: the stored string when it is a non-empty string, else a new id with the prefix.
std::string id_or_new(const Json& object, const char* key, std::string_view prefix);
// Ids of actions may be stored as numbers; this is the text form (empty for other values).
std::string id_text(const Json& value);
// Number() of the field when it converts, else nullopt; "0 or absent -> default" fields use it.
int nonzero_int_clamp(const Json& object, const char* key, int lo, int hi, int fallback);
// The value if it is one of the choices, else the first choice.
std::string one_of(const Json& object, const char* key, std::initializer_list<std::string_view> choices);

// Variable names: leading "$" and surrounding white space removed, then a letter followed by
// at most 7 letters, digits or underscores; empty when it does not match.
std::string variable_name(std::string_view raw);
std::string variable_field(const Json& object, const char* key);
// The variable table: at most 20 valid, distinct names; values rounded, clamp -99999..999999.
std::vector<std::pair<std::string, int>> variable_table(const Json& raw);

// Pixel grids. Widths count UTF-16 units, as the editor measures text.
struct GridSize {
  int w = 8, h = 8;
};
// The rows of a stored grid (non-strings count as empty rows), not yet normalised.
PixelGrid raw_grid(const Json& value);
GridSize grid_size(const PixelGrid& rows);
// Rows padded with "." or cut to w, rows added or dropped to h, other characters -> ".".
PixelGrid fit_grid(const PixelGrid& rows, GridSize size);
PixelGrid normalise_grid(const PixelGrid& rows);
PixelGrid empty_grid(GridSize size = {});

// The ids a record may refer to, gathered once per load.
struct KnownIds {
  std::unordered_set<std::string> images, sprites, tiles, ui, audio;
};

ShootSettings load_shoot(const Json& raw, const KnownIds& known);
PlayerSetup load_player_setup(const Json& raw, const std::vector<Cow<SpriteRecord>>& sprites);
ProjectMeta load_meta(const Json& raw, const std::vector<Cow<SpriteRecord>>& sprites, const KnownIds& known);

ImageRecord load_image(const Json& raw);
std::vector<Cow<ImageRecord>> load_images(const Json& stored);
AnimationRecord load_animation(const Json& raw, const std::unordered_set<std::string>& image_ids);
UiWindowRecord load_ui_window(const Json& raw);
SpriteRecord load_sprite(const Json& raw);
// The stored sprites (or the library when none are stored) with "blank" first.
std::vector<Cow<SpriteRecord>> load_sprites(const Json& stored);

struct SceneContext {
  const KnownIds& known;
  std::string mode;  // the project's game mode
  // Tile arrays captured by the reader (see project_reader.h): per captured array the indices
  // into a table whose entries are the valid tile ids, or null where the text names no tile.
  const std::vector<std::vector<std::uint32_t>>* tile_arrays = nullptr;
  const std::vector<const std::string*>* tile_names = nullptr;
  // Grids holding only the fill tile, by size and fill: scenes start as a copy (sharing the rows)
  // and copy only the rows the file changes, so memory follows the file's content.
  std::map<std::tuple<int, int, std::string>, TileGrid>* fill_grids = nullptr;
};
SceneRecord load_scene(const Json& raw, std::size_t position, const SceneContext& context);
EntityRecord load_entity(const Json& raw, int cols, int rows, const KnownIds& known);
std::vector<TriggerEffect> load_effects(const Json& entity);
// A touch script as stored: CR LF and lone CR become LF, cut to 4000 UTF-16 units.
std::string normalise_script(const std::string& raw);

Palettes load_palettes(const Json& raw, bool revision1);
}  // namespace tw::load
