// Each record as JSON, in the order the file stores its fields.
#include "core/model/json_text.h"
#include "core/model/project_io.h"
#include "core/model/record_descriptions.h"

namespace tw {
namespace {
// A player without a sprite is written with spriteId null, so the key is present either way. The
// key bindings are built as their own object and moved in last.
Json player_json(const PlayerRecord& p) {
  Json j = Json::object();
  j["name"] = p.name;
  j["spriteId"] = p.spriteId ? Json(*p.spriteId) : Json(nullptr);
  j["mark"] = p.mark;
  Json k = Json::object();
  k["left"] = p.keys.left;
  k["right"] = p.keys.right;
  k["up"] = p.keys.up;
  k["down"] = p.keys.down;
  k["jump"] = p.keys.jump;
  k["action"] = p.keys.action;
  j["keys"] = std::move(k);
  return j;
}

// Each palette becomes a nested array of its four numbers in index order; an empty list gives []
// rather than null.
Json palette_list_json(const std::vector<std::array<int, 4>>& list) {
  Json a = Json::array();
  for (const auto& p : list) a.push_back(Json::array({p[0], p[1], p[2], p[3]}));
  return a;
}
}  // namespace

// The description fixes which keys are written and in what order, and read_fields takes the same
// kind of description, so a new stored field belongs there and not here.
Json image_to_json(const ImageRecord& r) {
  return fields::write_fields(r, fields::image_fields());
}

Json animation_to_json(const AnimationRecord& r) {
  return fields::write_fields(r, fields::animation_fields());
}

Json sprite_to_json(const SpriteRecord& r) {
  return fields::write_fields(r, fields::sprite_fields());
}

Json ui_window_to_json(const UiWindowRecord& r) {
  return fields::write_fields(r, fields::ui_window_fields());
}

Json audio_to_json(const AudioRecord& r) {
  return fields::write_fields(r, fields::audio_fields());
}

Json shoot_to_json(const ShootSettings& s) {
  return fields::write_fields(s, fields::shoot_fields());
}

Json entity_to_json(const EntityRecord& e) {
  return fields::write_fields(e, fields::entity_fields());
}

// Fills everything but the tile ids, so the result alone has tiles as null. scene_to_json starts
// from it and replaces that value.
Json scene_to_json_without_tiles(const SceneRecord& s) {
  Json j = Json::object();
  j["id"] = s.id;
  j["name"] = s.name;
  j["view"] = s.view;
  j["cols"] = s.cols;
  j["rows"] = s.rows;
  j["tiles"] = nullptr;  // placeholder keeping the key's place
  // A braced list of pairs that each start with a string becomes an object, here with keys c and
  // r.
  j["spawn"] = Json{{"c", s.spawn.c}, {"r", s.spawn.r}};
  Json entities = Json::array();
  for (const auto& e : s.entities) entities.push_back(entity_to_json(e));
  j["entities"] = std::move(entities);
  Json ui = Json::array();
  for (const auto& slot : s.ui) ui.push_back(fields::write_fields(slot, fields::ui_slot_fields()));
  j["ui"] = std::move(ui);
  j["bgm"] = s.bgm;
  // json_number writes a whole speed held as double as an integer, such as 2 instead of 2.0.
  j["scroll"] = Json{{"dir", s.scroll.dir}, {"speed", json_number(s.scroll.speed)}};
  return j;
}

// Flattens the tile grid into one array, row after row, with null for an empty id. With rows 3
// cells wide, row 1, column 2 lands at index 5. Assigning to the existing tiles key keeps its
// place in the object.
Json scene_to_json(const SceneRecord& s) {
  Json j = scene_to_json_without_tiles(s);
  Json tiles = Json::array();
  // Json has no reserve of its own, so the call goes to the array it holds.
  tiles.get_ref<Json::array_t&>().reserve(s.tiles.size());
  for (int r = 0; r < s.tiles.rows(); ++r)
    for (const auto& id : s.tiles.row(r)) id.empty() ? tiles.push_back(nullptr) : tiles.push_back(id);
  j["tiles"] = std::move(tiles);
  return j;
}

Json player_setup_to_json(const PlayerSetup& p) {
  Json j = Json::object();
  j["physics"] = fields::write_fields(p.physics, fields::physics_fields());
  Json list = Json::array();
  for (const auto& player : p.list) list.push_back(player_json(player));
  j["list"] = std::move(list);
  j["start"] = Json{{"sceneId", p.start.sceneId}, {"spawn", p.start.spawn}};
  // An unset respawn leaves the key out altogether, unlike spriteId, which is written as null.
  if (p.respawn) j["respawn"] = *p.respawn;
  return j;
}

Json meta_to_json(const ProjectMeta& m) {
  Json j = Json::object();
  j["name"] = m.name;
  j["note"] = m.note;
  j["platform"] = m.platform;
  j["mode"] = m.mode;
  j["players"] = m.players;
  j["lives"] = m.lives;
  j["startMenu"] = m.startMenu;
  // Starting from an object makes a project without variables write {} and not null.
  Json vars = Json::object();
  for (const auto& [name, value] : m.vars) vars[name] = value;
  j["vars"] = std::move(vars);
  j["playerSetup"] = player_setup_to_json(m.playerSetup);
  j["playerShoot"] = shoot_to_json(m.playerShoot);
  j["paletteRev"] = m.paletteRev;
  j["createdAt"] = m.createdAt;
  j["updatedAt"] = m.updatedAt;
  return j;
}

Json palettes_to_json(const Palettes& p) {
  Json j = Json::object();
  j["bg"] = palette_list_json(p.bg);
  j["spr"] = palette_list_json(p.spr);
  return j;
}
}  // namespace tw
