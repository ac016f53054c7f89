// tilwick-cli motion: steps one entity of a project frame by frame and prints its state.
#include "core/game/motion.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/game/entity_action.h"
#include "core/model/document.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace {
using tw::cli::Args;
using namespace tw;
using namespace tw::game;

// Builds a fresh starting state just to read its position and size, so the box shows where the
// entity begins.
PixelBox box_of(const ProjectDocument& doc, const EntityRecord& e) {
  EntityState s = make_entity_state(e, find_sprite(doc, e.spriteId));
  return {s.x, s.y, s.w, s.h};
}

// "C,R" as a cell; throws a UserError otherwise.
CellPos parse_cell(const std::string& text) {
  // Without a comma both values stay unset, so one test below covers a missing comma and
  // unreadable numbers alike. For "3,20" the parts are "3" and "20".
  auto comma = text.find(',');
  std::optional<double> c, r;
  if (comma != std::string::npos) {
    c = js::parse_number(std::string_view(text).substr(0, comma));
    r = js::parse_number(std::string_view(text).substr(comma + 1));
  }
  if (!c || !r || !std::isfinite(*c) || !std::isfinite(*r))
    throw UserError("玩家位置写法不对：" + text + "（应为 列,行，例如 3,20）");
  return {js::to_int32(*c), js::to_int32(*r)};
}

std::string b01(bool v) {
  return v ? "1" : "0";
}

int motion_command(const Args& all, std::ostream& out, std::ostream& err) {
  Args args = all;
  std::string scene_id = tw::cli::take_option(args, "--scene");
  std::string entity_id = tw::cli::take_option(args, "--entity");
  std::string frames_text = tw::cli::take_option(args, "--frames");
  std::string player_text = tw::cli::take_option(args, "--player");
  tw::cli::reject_options("motion", args);
  if (args.size() != 1 || scene_id.empty() || entity_id.empty() || frames_text.empty()) {
    err << "用法：tilwick-cli motion 工程文件 --scene 场景id --entity 实体id --frames 帧数 [--player "
           "列,行]\n";
    return 1;
  }
  std::optional<double> frames = js::parse_number(frames_text);
  // The floor comparison refuses fractions, and also NaN, which passes both range tests but never
  // equals itself.
  if (!frames || *frames < 0 || *frames > 1000000 || *frames != std::floor(*frames))
    throw UserError("帧数应为 0 到 1000000 的整数：" + frames_text);

  ProjectDocument doc = load_project(tw::cli::read_input(args[0]));
  // scene and entity point into doc, so doc must outlive them and its lists must not change during
  // the run.
  const SceneRecord* scene = nullptr;
  for (const auto& s : doc.scenes)
    if (s->id == scene_id) scene = &*s;
  if (!scene) throw UserError("工程里没有 ID 为「" + scene_id + "」的场景");
  const EntityRecord* entity = nullptr;
  for (const EntityRecord& e : scene->entities)
    if (e.id == entity_id) entity = &e;
  if (!entity) throw UserError("场景「" + scene->name + "」里没有实体「" + entity_id + "」");

  CellPos player = player_text.empty() ? scene->spawn : parse_cell(player_text);
  // Cells are 8 pixels wide and high, so 3,20 becomes the point 24,160. This single target stays
  // put for the whole run.
  std::vector<PixelPoint> targets = {{player.c * 8.0, player.r * 8.0}};
  std::vector<PixelBox> blockers;
  // The entity is left out by address, since its own box would otherwise block it. The others are
  // boxed once and never stepped, so they act as fixed obstacles.
  for (const EntityRecord& e : scene->entities)
    if (&e != entity && e.solid) blockers.push_back(box_of(doc, e));

  SolidMap map = SolidMap::from_scene(doc, *scene);
  MotionWorld world;
  world.platformer = scene->view == "platformer";
  world.gravity = doc.meta->playerSetup.physics.gravity;
  world.scene_height = scene->rows * 8.0;
  // The world holds only a pointer, so map has to live as long as the loop below.
  world.map = &map;
  world.targets = targets;
  world.solid_boxes = blockers;

  const SpriteRecord* sprite = find_sprite(doc, entity->spriteId);
  EntityState state = make_entity_state(*entity, sprite);
  auto n = static_cast<long long>(*frames);
  for (long long i = 0; i < n; ++i) {
    // Stepping comes before printing, so the first line shows the state after one step and a count
    // of 0 prints nothing.
    step_entity(state, world);
    std::string action;
    int frame = 0;
    // Without a sprite or a matching action, the action column is left empty and the frame is 0.
    // The two spaces in a row keep the column there for a reader that splits on single spaces.
    if (sprite) {
      if (const SpriteAction* a = action_shown(*sprite, *entity, state.resting)) {
        action = a->id;
        frame = action_frame(*a, state.act_tick);
      }
    }
    // The order of the columns is the output format: tick, x, y, direction, vertical speed,
    // grounded, resting, action, frame.
    out << state.t << ' ' << js::format_number(state.x) << ' ' << js::format_number(state.y) << ' '
        << state.dir << ' ' << js::format_number(state.vy) << ' ' << b01(state.grounded) << ' '
        << b01(state.resting) << ' ' << action << ' ' << frame << '\n';
  }
  return 0;
}

tw::cli::Registrar reg{
    {"motion",
     "motion 工程文件 --scene ID --entity ID --frames 帧数 [--player 列,行]   逐帧模拟一只实体的运动",
     motion_command}};
}  // namespace
