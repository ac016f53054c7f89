/*
 * Keeps the table of motion types and answers lookups in it. The table is built once, on first
 * use, and its rows get their speed and range from the document model. Lookups try the name as
 * given, then in ASCII lower case, and resolve to the first row when neither matches.
 */
#include "core/game/motion_types.h"

#include <cmath>

#include "core/model/document.h"
#include "core/model/motion_defaults.h"
#include "core/util/jsnum.h"

namespace tw::game {
namespace {
// Returns a pointer into the static table, so it stays valid after the call; null means no row
// matched. On a shared name the earlier row wins.
const MotionType* find(std::string_view name) {
  for (const MotionType& m : motion_types()) {
    if (name == m.id || name == m.label) return &m;
    for (const std::string& a : m.aliases)
      if (name == a) return &m;
  }
  return nullptr;
}
// The default speed and range come from the document model, which the loader also uses.
std::vector<MotionType> with_model_defaults(std::vector<MotionType> types) {
  // Replaces the speed and range numbers written in the rows, so editing those numbers there has
  // no effect.
  for (MotionType& m : types) {
    m.speed = motion_default_speed(m.id);
    m.range = motion_default_range(m.id);
  }
  return types;
}
}  // namespace

const std::vector<MotionType>& motion_types() {
  static const std::vector<MotionType> types = with_model_defaults({
      {"static", "静止", {"静止", "不动", "idle"}, 0, 0, "定在原地，可用于道具、路牌、装饰"},
      {"patrol",
       "巡逻",
       {"巡逻", "来回", "patrol"},
       0.75,
       0,
       "左右往返；撞墙或走到边缘就掉头（类似马里奥的蘑菇怪）"},
      {"walker", "直行", {"直行", "行走", "walker"}, 1, 0, "一直往前走，撞墙才掉头；会主动走下平台"},
      {"jumper",
       "跳跃",
       {"跳跃", "跳", "jumper"},
       0.75,
       0,
       "边走边定时起跳，受重力影响；俯视模式下就是原地弹跳"},
      {"chaser", "追击", {"追击", "追踪", "chaser"}, 0.6, 0, "朝最近的玩家直线移动，速度可调"},
      {"flee", "逃跑", {"逃跑", "躲避", "flee"}, 0.8, 0, "背离最近的玩家跑开，适合小动物 / NPC"},
      {"flyer", "飞行", {"飞行", "飞", "flyer"}, 1, 3, "水平往返 + 上下正弦浮动，可穿墙"},
      {"orbit", "环绕", {"环绕", "转圈", "orbit"}, 0.9, 2, "绕出生点画圆（半径按格算），适合金币 / 光环"},
  });
  return types;
}

bool is_known_motion(std::string_view name) {
  return find(name) || find(js::ascii_lower(name));
}

const MotionType& resolve_motion(std::string_view name) {
  if (const MotionType* m = find(name)) return *m;
  if (const MotionType* m = find(js::ascii_lower(name))) return *m;
  // The fallback is whichever row stands first, so "static" must stay at the front.
  return motion_types().front();
}

SpeedRange default_speed_range(std::string_view motion, const SpriteRecord* sprite) {
  const MotionType& m = resolve_motion(motion);
  SpeedRange out{m.speed, m.range};
  if (sprite) {
    // A non-finite speed or range counts as not given; 0 is finite and therefore overrides the
    // default.
    if (std::isfinite(sprite->speed)) out.speed = sprite->speed;
    if (std::isfinite(sprite->range)) out.range = sprite->range;
  }
  return out;
}

}  // namespace tw::game
