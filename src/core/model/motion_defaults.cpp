/*
 * Looks up motion types by exact id in one constant table. Since "static" also has speed and range
 * 0, a zero result does not reveal an unknown id; is_motion_type is the call that tells them
 * apart.
 */
#include "core/model/motion_defaults.h"

namespace tw {
namespace {
struct MotionDefault {
  std::string_view id;
  double speed, range;
};
constexpr MotionDefault kMotions[] = {
    {"static", 0, 0},   {"patrol", 0.75, 0}, {"walker", 1, 0}, {"jumper", 0.75, 0},
    {"chaser", 0.6, 0}, {"flee", 0.8, 0},    {"flyer", 1, 3},  {"orbit", 0.9, 2},
};
const MotionDefault* find(std::string_view id) {
  for (const auto& m : kMotions)
    if (m.id == id) return &m;
  return nullptr;
}
}  // namespace

bool is_motion_type(std::string_view id) {
  return find(id) != nullptr;
}
double motion_default_speed(std::string_view id) {
  const auto* m = find(id);
  return m ? m->speed : 0;
}
double motion_default_range(std::string_view id) {
  const auto* m = find(id);
  return m ? m->range : 0;
}
}  // namespace tw
