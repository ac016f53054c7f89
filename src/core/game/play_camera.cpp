// The camera: following the players' midpoint, or scrolling by itself and pushing the players
// along the scroll axis.
#include <algorithm>
#include <cmath>

#include "core/game/play_test.h"

namespace tw::game {
namespace {
double follow_axis(double centre, double half, double map, double screen) {
  if (map <= screen) return (map - screen) / 2;
  return std::clamp(centre - half, 0.0, map - screen);
}
}  // namespace

void PlayTest::follow_camera() {
  if (players_.empty()) return;
  double cx = 0, cy = 0;
  for (const PlayerState& p : players_) {
    cx += p.x + 4;
    cy += p.y + 4;
  }
  cx /= double(players_.size());
  cy /= double(players_.size());
  cam_x_ = follow_axis(cx, 128, map_w_, kScreenW);
  cam_y_ = follow_axis(cy, 120, map_h_, kScreenH);
}

void PlayTest::step_camera() {
  if (!scroll_.active) {
    follow_camera();
    return;
  }
  scroll_.accumulator += scroll_.speed;
  double whole = std::floor(scroll_.accumulator);
  if (whole >= 1) {
    scroll_.accumulator -= whole;
    double sign = scroll_.dir == "right" || scroll_.dir == "down" ? 1 : -1;
    double& cam = scroll_.axis == 'x' ? cam_x_ : cam_y_;
    cam = std::clamp(cam + sign * whole, 0.0, scroll_.max);
  }
  // Only along the scroll axis: across it the players keep their own way (a pit still kills).
  for (PlayerState& p : players_) {
    if (scroll_.axis == 'x') {
      p.x = std::clamp(p.x, cam_x_, cam_x_ + kScreenW - 8);
    } else {
      p.y = std::clamp(p.y, cam_y_, cam_y_ + kScreenH - 8);
    }
  }
}
}  // namespace tw::game
