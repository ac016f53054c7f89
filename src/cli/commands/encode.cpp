// tilwick-cli encode PATH [--scene ID] --what chr|palettes|...|audio -o OUT|-
#include <ostream>
#include <set>

#include "cli/cli.h"
#include "cli/commands/encode_json.h"
#include "cli/commands/scene_choice.h"
#include "core/model/project_io.h"
#include "core/publish/chr_encoder.h"
#include "core/publish/rom_contents.h"
#include "core/publish/scene_map_encoder.h"
#include "core/publish/sprite_patterns.h"
#include "core/publish/tile_animations.h"
#include "core/util/json.h"
#include "core/util/user_error.h"

namespace tw::cli {
namespace {

// Runs one chosen encoder of the ROM build and outputs its result alone. Tables with structure
// come out as JSON text ending in a newline, while chr, palettes and animations are raw bytes.
// Everything is gathered in one string first, so the file and stdout receive identical data.
const char* kUsage =
    "encode 工程文件 [--scene ID] --what chr|palettes|animations|map|entities|shooters|hud|popups|audio -o "
    "输出|-   "
    "写出 ROM 的图案、调色板、动画、地图、实体、射击、状态栏、弹窗或音频数据";

// Byte arrays pass through bytes() to become lists of numbers; the other fields are stored
// directly.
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

int run_encode(const Args& in, std::ostream& out, std::ostream& err) {
  Args args = in;
  const std::string scene_id = take_option(args, "--scene");
  const std::string what = take_option(args, "--what");
  const std::string output = take_option(args, "-o");
  reject_options("encode", args);
  if (args.size() != 1 || output.empty() || what.empty()) {
    err << "用法：tilwick-cli " << kUsage << "\n";
    return 1;
  }
  // Checked before the project is read. The branches below rely on it, as the last one treats any
  // remaining name as map, so a new kind needs an entry here, its own branch and a place in the
  // message.
  static const std::set<std::string> kinds = {"chr",      "palettes", "animations", "map",  "entities",
                                              "shooters", "hud",      "popups",     "audio"};
  if (!kinds.count(what))
    throw UserError("未知的数据种类：" + what +
                    "（可选 chr、palettes、animations、map、entities、shooters、hud、popups、audio）");
  const ProjectDocument doc = load_project(read_input(args[0]));
  // Resolved for every kind, although palettes and animations don't use the scene.
  const SceneRecord& scene = chosen_scene(doc, scene_id);
  std::string data;
  // These five come from the complete ROM contents, so all of that is prepared even for one table.
  // rom_table_json must know the same names.
  if (what == "entities" || what == "shooters" || what == "hud" || what == "popups" || what == "audio") {
    const RomContents rc = prepare_rom(doc, scene);
    data = dump_json(rom_table_json(rc, what)) + "\n";
  } else if (what == "chr") {
    std::vector<std::uint8_t> chr = build_chr(doc, plan_sprite_patterns(doc, scene));
    // The string serves as a byte buffer; zero bytes are kept, as its length is stored separately.
    data.assign(chr.begin(), chr.end());
  } else if (what == "palettes") {
    auto p = encode_palettes(doc);
    data.assign(p.begin(), p.end());
  } else {
    // Computed for map as well, because the map encoder takes the animated tiles as input.
    TileAnimations anims = encode_tile_animations(doc, doc.assets.images);
    if (what == "animations") {
      data.assign(anims.table.begin(), anims.table.end());
    } else {
      data = dump_json(map_json(encode_scene_map(doc, doc.assets.images, scene, anims.tiles))) + "\n";
    }
  }
  // Nothing is added to the data here, so raw kinds stay byte-exact in the string handed to the
  // stream.
  if (output == "-")
    out << data;
  else
    write_output(output, data);
  return 0;
}

Registrar reg{{"encode", kUsage, run_encode}};
}  // namespace
}  // namespace tw::cli
