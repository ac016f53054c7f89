// tilwick-cli encode PATH [--scene ID] --what chr|palettes|animations|map -o OUT
#include <ostream>

#include "cli/cli.h"
#include "core/model/project_io.h"
#include "core/publish/chr_encoder.h"
#include "core/publish/scene_map_encoder.h"
#include "core/publish/sprite_patterns.h"
#include "core/publish/tile_animations.h"
#include "core/util/json.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {

const char* kUsage =
    "encode 工程 [--scene ID] --what chr|palettes|animations|map -o 输出   写出图案、调色板、动画或地图数据";

const SceneRecord& chosen_scene(const ProjectDocument& doc, const std::string& id) {
  auto find = [&](const std::string& want) -> const SceneRecord* {
    for (const auto& s : doc.scenes)
      if (s->id == want) return &*s;
    return nullptr;
  };
  if (!id.empty()) {
    if (const SceneRecord* s = find(id)) return *s;
    throw UserError("找不到场景：" + id);
  }
  // Like publishing: the players' start scene, else the current scene.
  if (const SceneRecord* s = find(doc.meta->playerSetup.start.sceneId)) return *s;
  if (const SceneRecord* s = find(doc.activeSceneId)) return *s;
  if (doc.scenes.empty()) throw UserError("工程文件缺少场景数据");
  return *doc.scenes.front();
}

Json bytes(const std::vector<std::uint8_t>& v) {
  Json a = Json::array();
  for (std::uint8_t b : v) a.push_back(b);
  return a;
}

Json map_json(const SceneMapData& m) {
  Json j = Json::object();
  j["cols"] = m.cols;
  j["rows"] = m.rows;
  j["tiles"] = bytes(m.tiles);
  j["palettes"] = bytes(m.palettes);
  j["colIndex"] = bytes(m.colIndex);
  j["dictCols"] = m.dictCols;
  j["dict"] = bytes(m.dict);
  j["mapData"] = bytes(m.mapData);
  j["mapLen"] = m.mapLen;
  j["attrCols"] = m.attrCols;
  j["attrRows"] = m.attrRows;
  j["attributes"] = bytes(m.attributes);
  j["pages"] = m.pages;
  j["pageAttributes"] = bytes(m.pageAttributes);
  j["solidBpr"] = m.solidBpr;
  j["solid"] = bytes(m.solid);
  j["solidCount"] = m.solidCount;
  j["conflicts"] = m.conflicts;
  j["rowBase"] = m.rowBase;
  return j;
}

int run_encode(const Args& in, std::ostream&, std::ostream& err) {
  Args args = in;
  const std::string scene_id = take_option(args, "--scene");
  const std::string what = take_option(args, "--what");
  const std::string output = take_option(args, "-o");
  if (args.size() != 1 || output.empty() || what.empty()) {
    err << "用法：tilwick-cli " << kUsage << "\n";
    return 1;
  }
  if (what != "chr" && what != "palettes" && what != "animations" && what != "map")
    throw UserError("未知的数据种类：" + what + "（可选 chr、palettes、animations、map）");
  const ProjectDocument doc = load_project(read_input(args[0]));
  const SceneRecord& scene = chosen_scene(doc, scene_id);
  std::string data;
  if (what == "chr") {
    std::vector<std::uint8_t> chr = build_chr(doc, plan_sprite_patterns(doc, scene));
    data.assign(chr.begin(), chr.end());
  } else if (what == "palettes") {
    auto p = encode_palettes(doc);
    data.assign(p.begin(), p.end());
  } else {
    TileAnimations anims = encode_tile_animations(doc, doc.assets.images);
    if (what == "animations") {
      data.assign(anims.table.begin(), anims.table.end());
    } else {
      data = dump_json(map_json(encode_scene_map(doc, doc.assets.images, scene, anims.tiles))) + "\n";
    }
  }
  write_output(output, data);
  return 0;
}

Registrar reg{{"encode", kUsage, run_encode}};
}  // namespace
}  // namespace tw::cli
