// Each record as JSON, in the order the file stores its fields.
#include "core/model/json_text.h"
#include "core/model/project_io.h"
#include "core/model/record_descriptions.h"

namespace tw {
namespace {
Json palette_list_json(const std::vector<std::array<int, 4>>& list) {
  Json a = Json::array();
  for (const auto& p : list) a.push_back(Json::array({p[0], p[1], p[2], p[3]}));
  return a;
}
}  // namespace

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

Json scene_to_json_without_tiles(const SceneRecord& s) {
  Json j = Json::object();
  j["id"] = s.id;
  j["name"] = s.name;
  j["view"] = s.view;
  j["cols"] = s.cols;
  j["rows"] = s.rows;
  j["tiles"] = nullptr;  // placeholder keeping the key's place
  j["spawn"] = Json{{"c", s.spawn.c}, {"r", s.spawn.r}};
  Json entities = Json::array();
  for (const auto& e : s.entities) entities.push_back(entity_to_json(e));
  j["entities"] = std::move(entities);
  Json ui = Json::array();
  for (const auto& slot : s.ui) ui.push_back(fields::write_fields(slot, fields::ui_slot_fields()));
  j["ui"] = std::move(ui);
  j["bgm"] = s.bgm;
  j["scroll"] = Json{{"dir", s.scroll.dir}, {"speed", json_number(s.scroll.speed)}};
  return j;
}

Json scene_to_json(const SceneRecord& s) {
  Json j = scene_to_json_without_tiles(s);
  Json tiles = Json::array();
  tiles.get_ref<Json::array_t&>().reserve(s.tiles.size());
  for (int r = 0; r < s.tiles.rows(); ++r)
    for (const auto& id : s.tiles.row(r)) id.empty() ? tiles.push_back(nullptr) : tiles.push_back(id);
  j["tiles"] = std::move(tiles);
  return j;
}

Json player_setup_to_json(const PlayerSetup& p) {
  return fields::write_fields(p, fields::player_setup_fields());
}

Json meta_to_json(const ProjectMeta& m) {
  return fields::write_fields(m, fields::meta_fields());
}

Json palettes_to_json(const Palettes& p) {
  Json j = Json::object();
  j["bg"] = palette_list_json(p.bg);
  j["spr"] = palette_list_json(p.spr);
  return j;
}
}  // namespace tw
