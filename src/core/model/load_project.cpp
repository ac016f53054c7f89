// Reading a project file and repairing it, in a fixed order: images before the animations that
// show them, sprites and windows before the scenes that use them, palettes and settings last.
#include <cstdint>
#include <cstring>

#include "core/model/audio_library.h"
#include "core/model/audio_record.h"
#include "core/model/builders.h"
#include "core/model/entity_action_check.h"
#include "core/model/library.h"
#include "core/model/load_rules.h"
#include "core/model/project_io.h"
#include "core/model/project_reader.h"
#include "core/model/record_limits.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
using load::ParsedProject;

bool valid_utf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    if (i + 8 <= n) {  // eight plain ASCII bytes at a time
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    unsigned cp;
    if ((c & 0xE0) == 0xC0)
      len = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      len = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
      len = 4, cp = c & 0x07;
    else
      return false;
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static constexpr unsigned kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

ParsedProject read_file(std::string_view text) {
  // Broken bytes in a text (a name typed in another program, a cut file) should not make the
  // whole project unreadable: they become U+FFFD before reading.
  if (valid_utf8(text)) return load::read_project_text(text);
  return load::read_project_text(js::sanitize_utf8(text));
}

// String(value) as a script would insert it into a message.
std::string display_text(const Json& v) {
  switch (v.type()) {
    case Json::value_t::string:
      return v.get<std::string>();
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return js::format_number(v.get<double>());
    case Json::value_t::object:
      return "[object Object]";
    case Json::value_t::array: {
      std::string out;
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        if (!v[i].is_null()) out += display_text(v[i]);
      }
      return out;
    }
    default:
      return "";
  }
}

bool is_revision1(const Json& meta) {
  const Json& rev = load::field(meta, "paletteRev");
  if (rev.is_discarded() || rev.is_null()) return true;  // files before the revision mark
  auto n = js::to_number(rev);
  return n && *n < 2;
}

template <class T>
void collect_ids(std::unordered_set<std::string>& out, const std::vector<Cow<T>>& records) {
  for (const auto& r : records) out.insert(r->id);
}
}  // namespace

ProjectDocument load_project(std::string_view text) {
  load::ParsedProject parsed = read_file(text);
  const Json& raw = parsed.root;
  if (!raw.is_object()) throw UserError("文件内容为空或格式不正确");
  if (raw.contains("format") && raw["format"] != "tilwick/project")
    throw UserError("不是 Tilwick 工坊工程文件（format = " + display_text(raw["format"]) + "）");
  const Json& stored_scenes = load::field(raw, "scenes");
  if (!stored_scenes.is_array() || stored_scenes.empty()) throw UserError("工程文件缺少场景数据");
  check_record_limits(raw);

  const Json& assets = load::field(raw, "assets");
  const Json& meta = load::field(raw, "meta");
  ProjectDocument doc;
  load::KnownIds known;

  // Images: the tile library, with stored images replacing or adding.
  doc.assets.images = load::load_images(load::field(assets, "images"));
  collect_ids(known.images, doc.assets.images);

  // Animations: stored (even an empty list) or the library's.
  const Json& animations = load::field(assets, "animations");
  if (animations.is_array()) {
    for (const Json& a : animations)
      if (a.is_object()) doc.assets.animations.emplace_back(load::load_animation(a, known.images));
  } else {
    for (auto& a : library_animations()) doc.assets.animations.emplace_back(std::move(a));
  }
  known.tiles = known.images;
  collect_ids(known.tiles, doc.assets.animations);

  // Sprites, "blank" first.
  doc.assets.sprites = load::load_sprites(load::field(assets, "sprites"));
  collect_ids(known.sprites, doc.assets.sprites);

  const std::string mode = load::one_of(meta, "mode", {"topdown", "platformer"});

  const Json& ui = load::field(assets, "ui");
  if (ui.is_array() && !ui.empty()) {
    for (const Json& w : ui)
      if (w.is_object()) doc.assets.ui.emplace_back(load::load_ui_window(w));
  } else {
    for (auto& w : builtin_windows()) doc.assets.ui.emplace_back(std::move(w));
  }
  collect_ids(known.ui, doc.assets.ui);

  const Json& audio = load::field(assets, "audio");
  if (audio.is_array() && !audio.empty()) {
    for (auto& a : normalise_audio_list(audio)) doc.assets.audio.emplace_back(std::move(a));
  } else {
    for (auto& a : default_sounds()) doc.assets.audio.emplace_back(std::move(a));
  }
  collect_ids(known.audio, doc.assets.audio);

  // Each distinct tile text of the file is checked once.
  std::vector<const std::string*> tile_names(parsed.tile_names.size());
  for (std::size_t i = 0; i < tile_names.size(); ++i)
    if (known.tiles.count(parsed.tile_names[i])) tile_names[i] = &parsed.tile_names[i];
  std::map<std::tuple<int, int, std::string>, TileGrid> fill_grids;
  const load::SceneContext context{known, mode, &parsed.tile_arrays, &tile_names, &fill_grids};
  doc.scenes.reserve(stored_scenes.size());
  std::size_t cells = 0;
  for (std::size_t i = 0; i < stored_scenes.size(); ++i) {
    doc.scenes.emplace_back(load::load_scene(stored_scenes[i], i, context));
    cells += static_cast<std::size_t>(doc.scenes.back()->cols) * doc.scenes.back()->rows;
    check_scene_cells(cells);
  }

  doc.activeSceneId = load::text(raw, "activeSceneId");
  std::unordered_set<std::string> scene_ids;
  collect_ids(scene_ids, doc.scenes);
  if (!scene_ids.count(doc.activeSceneId)) doc.activeSceneId = doc.scenes.front()->id;

  doc.palettes = load::load_palettes(load::field(raw, "palettes"), is_revision1(meta));

  ProjectMeta m = load::load_meta(meta, doc.assets.sprites, known);
  if (!scene_ids.count(m.playerSetup.start.sceneId)) m.playerSetup.start.sceneId.clear();
  doc.meta = std::move(m);
  doc.id = load::text(raw, "id");
  if (doc.id.empty()) doc.id = make_id("pj");

  // Entities may name actions their sprite does not have (the sprite changed since).
  recheck_entity_actions(doc);
  return doc;
}
}  // namespace tw
