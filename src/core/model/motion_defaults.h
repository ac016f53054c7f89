#pragma once
// The motion types an entity or sprite can have, with each type's default speed (pixels per
// frame) and range (cells).
#include <string_view>

namespace tw {
// static, patrol, walker, jumper, chaser, flee, flyer, orbit (exact ids).
bool is_motion_type(std::string_view id);
// 0 for an unknown id.
double motion_default_speed(std::string_view id);
double motion_default_range(std::string_view id);
}  // namespace tw
