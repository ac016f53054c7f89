#pragma once
// The eight motion types of entities, in the order every list shows them, with their labels,
// aliases, default speed and range and the description shown in the inspector.
#include <string>
#include <string_view>
#include <vector>

namespace tw {
struct SpriteRecord;
}

namespace tw::game {

struct MotionType {
  std::string id;
  std::string label;
  std::vector<std::string> aliases;
  double speed = 0;  // default pixels per frame
  double range = 0;  // default cells
  std::string description;
};

const std::vector<MotionType>& motion_types();
// By id, label or alias, matched exactly or in lower case; anything else is "static".
const MotionType& resolve_motion(std::string_view name);
bool is_known_motion(std::string_view name);

struct SpeedRange {
  double speed = 0;
  double range = 0;
};
// A sprite's own speed and range when given, else the motion type's defaults.
SpeedRange default_speed_range(std::string_view motion, const SpriteRecord* sprite);

}  // namespace tw::game
