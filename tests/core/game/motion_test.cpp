// Entity motion as trajectories over small scenes built in code.
#include "core/game/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/game/entity_action.h"
#include "core/model/document.h"

using namespace tw;
using namespace tw::game;

namespace {
// Takes its size in cells of 8 pixels and fills the grid with solid pixels. The idle action has
// one frame and the walk action two, so the tests can tell resting from moving by action id.
SpriteRecord sprite(int w_cells = 1, int h_cells = 1) {
  SpriteRecord s;
  s.id = "sp_t";
  s.pixels = PixelGrid(std::size_t(h_cells) * 8, std::string(std::size_t(w_cells) * 8, '1'));
  SpriteAction idle{"act_idle", "静", 6, {s.pixels}};
  SpriteAction walk{"act_walk", "走", 6, {s.pixels, s.pixels}};
  s.actions = {idle, walk};
  s.actionId = "act_idle";
  return s;
}

// Goes through make_entity_state, so tests start from the same state as a stored record would.
// Position is in cells and becomes pixels (column 10 is x 80). Move and rest times keep their
// defaults, which give no move-rest cycle.
EntityState entity(const std::string& behavior, int c, int r, double speed, double range = 0) {
  EntityRecord e;
  e.behavior = behavior;
  e.c = c;
  e.r = r;
  e.speed = speed;
  e.range = range;
  SpriteRecord s = sprite();
  return make_entity_state(e, &s);
}

// 40 × 30 cells; `floor_row` solid across the whole width when >= 0.
SolidMap map(int floor_row = -1) {
  SolidMap m(40, 30);
  if (floor_row >= 0)
    for (int c = 0; c < 40; ++c) m.set_solid(c, floor_row, true);
  return m;
}

MotionWorld world(const SolidMap& m, bool platformer) {
  MotionWorld w;
  w.platformer = platformer;
  w.gravity = 0.34;
  w.scene_height = 30 * 8;
  // Stores a pointer, so the map must outlive the world. Each test therefore keeps its map in a
  // local variable and does not pass a temporary.
  w.map = &m;
  return w;
}

// Boxes are given as x, y, width and height in pixels. The sides and the top of the map act as
// walls, while the bottom is open, so something that falls past the last row is not held up.
TEST(SolidMap, EdgesOfTheMap) {
  SolidMap m(4, 4);
  m.set_solid(2, 2, true);
  EXPECT_TRUE(m.blocked(-1, 8, 8, 8));    // left of column 0
  // The last pixel is 25 + 8 - 1 = 32, which is in column 4 of a map with columns 0 to 3.
  EXPECT_TRUE(m.blocked(25, 8, 8, 8));    // right of the last column
  EXPECT_TRUE(m.blocked(8, -0.5, 8, 8));  // above row 0
  EXPECT_FALSE(m.blocked(8, 40, 8, 8));   // below the last row
  EXPECT_FALSE(m.blocked(8, 28, 8, 8));   // partly below
  EXPECT_TRUE(m.blocked(16, 16, 1, 1));
  EXPECT_FALSE(m.blocked(8, 8, 8, 8));
  EXPECT_FALSE(m.blocked(8.5, 8.5, 8, 8));  // x + w - 1 = 15.5: still column 1
  EXPECT_TRUE(m.blocked(9.5, 9.5, 8, 8));   // reaches cell (2, 2)
  // The right edge is x + w - 1 = 15.999, still column 1. Rounding the width up to 9 would reach
  // column 2.
  EXPECT_FALSE(m.blocked(8, 8, 8.999, 8));
}

TEST(Motion, PatrolTurnsAtThePlatformEdgeWithoutFalling) {
  SolidMap m = map();
  for (int c = 5; c <= 10; ++c) m.set_solid(c, 10, true);  // platform x 40..88, top y 80
  MotionWorld w = world(m, true);
  EntityState e = entity("patrol", 6, 9, 1);
  int turns = 0;
  double lo = e.x, hi = e.x;
  for (int i = 0; i < 400; ++i) {
    int dir = e.dir;
    step_entity(e, w);
    turns += e.dir != dir;
    lo = std::min(lo, e.x);
    hi = std::max(hi, e.x);
    // 72 is the platform top at 80 minus the entity's height of 8. Checking it on each frame
    // catches even a single frame of falling at an edge.
    ASSERT_EQ(e.y, 72) << "frame " << i;
  }
  EXPECT_EQ(lo, 40);
  // The entity is 8 pixels wide, so at x 80 its right side meets the platform's end at 88. It
  // turns with its whole width still supported.
  EXPECT_EQ(hi, 80);
  EXPECT_GE(turns, 4);
}

TEST(Motion, PatrolTopDownTurnsAtWalls) {
  SolidMap m = map();
  for (int r = 0; r < 30; ++r) m.set_solid(12, r, true);
  MotionWorld w = world(m, false);
  EntityState e = entity("patrol", 8, 5, 1);
  double hi = 0;
  for (int i = 0; i < 100; ++i) {
    step_entity(e, w);
    hi = std::max(hi, e.x);
  }
  EXPECT_EQ(hi, 88);  // the front pixel at 96 is the wall
}

TEST(Motion, WalkerWalksOffAndFallsAtMostThreePixelsAFrame) {
  SolidMap m = map(20);                                    // ground at y 160
  for (int c = 5; c <= 10; ++c) m.set_solid(c, 10, true);  // platform top y 80
  MotionWorld w = world(m, true);
  EntityState e = entity("walker", 9, 9, 1);
  double max_drop = 0;
  bool fell = false;
  for (int i = 0; i < 300; ++i) {
    double y = e.y;
    step_entity(e, w);
    max_drop = std::max(max_drop, e.y - y);
    fell = fell || e.y > 72;
  }
  EXPECT_TRUE(fell);
  EXPECT_LE(max_drop, 3);
  // Together with the check above, this shows that the limit was really reached. Gravity of 0.34 a
  // frame would pass 3 on the ninth frame, and the drop of 80 pixels from y 72 to 152 leaves ample
  // time for that.
  EXPECT_EQ(max_drop, 3);
  EXPECT_EQ(e.y, 152);  // landed on the ground
  EXPECT_TRUE(e.grounded);
  EXPECT_EQ(e.vy, 0);
}

TEST(Motion, JumperJumpsEvery72FramesAndMovesOnlyInTheAir) {
  SolidMap m = map(20);
  MotionWorld w = world(m, true);
  EntityState e = entity("jumper", 10, 19, 1);
  std::vector<long long> takeoffs;
  for (int i = 0; i < 300; ++i) {
    double x = e.x, y = e.y;
    // Sampled before the step, because a take-off is a frame that starts at rest on the ground and
    // ends above it. The height of 152 is the ground at 160 minus 8.
    bool was_on_ground = e.y == 152 && e.vy == 0;
    step_entity(e, w);
    if (was_on_ground && e.y < 152) takeoffs.push_back(e.t);
    if (e.y == 152 && e.vy == 0) {
      EXPECT_EQ(e.x, x) << "moved sideways on the ground at t=" << e.t;
    } else {
      // In the air a speed of 1 gives half a pixel sideways per frame. fabs accepts either
      // direction.
      EXPECT_EQ(std::fabs(e.x - x), 0.5) << "t=" << e.t;
    }
    EXPECT_LE(e.y, 152) << "sank into the ground at t=" << e.t << " from " << y;
  }
  // Take-offs fall on multiples of 72 in the entity's own tick count; the next one, at 360, is
  // beyond the 300 steps.
  EXPECT_EQ(takeoffs, (std::vector<long long>{72, 144, 216, 288}));
}

TEST(Motion, JumperTopDownBobs) {
  SolidMap m = map();
  MotionWorld w = world(m, false);
  EntityState e = entity("jumper", 10, 10, 1);
  for (int i = 0; i < 29; ++i) step_entity(e, w);
  EXPECT_NEAR(e.y, 80 - 29 * 0.6, 1e-9);
  for (int i = 0; i < 43; ++i) step_entity(e, w);  // t = 72: 30 up, 42 down
  // Up and down are not balanced: 30 frames up take off 18 pixels and 42 frames down add 25.2, so
  // after one period y is 87.2 and not 80. The tolerance covers rounding from the repeated
  // additions of 0.6.
  EXPECT_NEAR(e.y, 80 - 30 * 0.6 + 42 * 0.6, 1e-9);
}

TEST(Motion, FlyerWithRangeZeroStillFliesOneCellEachWay) {
  SolidMap m = map();
  MotionWorld w = world(m, true);
  EntityState e = entity("flyer", 10, 10, 1, 0);
  double lo = e.x, hi = e.x, ylo = e.y, yhi = e.y;
  for (int i = 0; i < 200; ++i) {
    step_entity(e, w);
    lo = std::min(lo, e.x);
    hi = std::max(hi, e.x);
    ylo = std::min(ylo, e.y);
    yhi = std::max(yhi, e.y);
  }
  // A range of 0 counts as one cell, so R is 8 pixels: x swings between 80 - 8 and 80 + 8, and y
  // by half of R.
  EXPECT_EQ(lo, 72);
  EXPECT_EQ(hi, 88);
  EXPECT_NEAR(yhi - 80, 4, 0.01);  // sine of R/2
  EXPECT_NEAR(80 - ylo, 4, 0.01);
}

TEST(Motion, FlyerStaysInsideTheScene) {
  SolidMap m = map();
  MotionWorld w = world(m, true);
  // Starts in row 0 with a range of 12 cells. The sine would carry it up to 48 pixels above the
  // scene, so y has to be limited at 0.
  EntityState e = entity("flyer", 10, 0, 1, 12);
  for (int i = 0; i < 200; ++i) {
    step_entity(e, w);
    ASSERT_GE(e.y, 0);
  }
}

TEST(Motion, OrbitSpeedBelowPointTwoTurnsAsPointTwo) {
  SolidMap m = map();
  MotionWorld w = world(m, false);
  EntityState slow = entity("orbit", 10, 10, 0.1, 2);
  EntityState base = entity("orbit", 10, 10, 0.2, 2);
  for (int i = 0; i < 100; ++i) {
    step_entity(slow, w);
    step_entity(base, w);
    ASSERT_EQ(slow.x, base.x);
    ASSERT_EQ(slow.y, base.y);
  }
  // The angle grows by 0.04 × speed per frame, so 100 frames at 0.2 give 0.8 radians. The starting
  // cell at (80, 80) is the centre of the circle, and a range of 2 cells is a radius of 16 pixels.
  EXPECT_NEAR(slow.x, 80 + std::cos(100 * 0.04 * 0.2) * 16, 1e-9);
  EXPECT_NEAR(slow.y, 80 + std::sin(100 * 0.04 * 0.2) * 16, 1e-9);
}

TEST(Motion, ChaserSlidesAlongAWall) {
  SolidMap m = map();
  for (int r = 0; r < 30; ++r) m.set_solid(10, r, true);  // wall x 80..88
  MotionWorld w = world(m, false);
  // Both targets lie to the right of the wall and below the entity, so the horizontal part of the
  // move gets blocked while the vertical part stays free. If a blocked axis cancelled the whole
  // step, y would stop growing.
  std::vector<PixelPoint> players = {{200, 200}, {120, 100}};
  w.targets = players;
  EntityState e = entity("chaser", 7, 2, 1);
  for (int i = 0; i < 120; ++i) step_entity(e, w);
  EXPECT_LT(e.x, 73);  // x + w - 1 must stay left of the wall's column
  EXPECT_GT(e.x, 72);
  EXPECT_GT(e.y, 16 + 60);  // kept moving down along the wall
  EXPECT_EQ(e.dir, 1);
}

TEST(Motion, ChaserAndFleeOnTheTargetStayPut) {
  SolidMap m = map();
  MotionWorld w = world(m, false);
  std::vector<PixelPoint> players = {{80, 80}};
  w.targets = players;
  for (const char* type : {"chaser", "flee"}) {
    EntityState e = entity(type, 10, 10, 1);
    // Facing starts at 1, so -1 is set to make a reset visible. At distance zero there is no
    // direction to move in, and both position and facing must stay as they are.
    e.dir = -1;
    for (int i = 0; i < 10; ++i) step_entity(e, w);
    EXPECT_EQ(e.x, 80) << type;
    EXPECT_EQ(e.y, 80) << type;
    EXPECT_EQ(e.dir, -1) << type;
  }
}

TEST(Motion, FleeRunsAwayAndNothingHappensWithoutPlayers) {
  SolidMap m = map();
  MotionWorld w = world(m, false);
  std::vector<PixelPoint> players = {{100, 80}};
  w.targets = players;
  EntityState e = entity("flee", 10, 10, 0.8);
  step_entity(e, w);
  EXPECT_NEAR(e.x, 80 - 0.8, 1e-12);
  EXPECT_EQ(e.dir, -1);
  // With no targets a chaser has nothing to head for and stays where it started.
  w.targets = {};
  EntityState still = entity("chaser", 10, 10, 1);
  step_entity(still, w);
  EXPECT_EQ(still.x, 80);
}

TEST(Motion, FallingLandsOnASolidEntity) {
  SolidMap m = map();
  MotionWorld w = world(m, true);
  // The map has no floor, so the box is the only thing that can stop the fall: its top at 120
  // minus the height of 8 gives 112. At speed 0.1 the entity drifts at most 8 pixels in 80 frames
  // and stays above the box, which spans x 76 to 92.
  std::vector<PixelBox> boxes = {{76, 120, 16, 8}};
  w.solid_boxes = boxes;
  EntityState e = entity("walker", 10, 10, 0.1);
  e.dir = 1;
  for (int i = 0; i < 80; ++i) step_entity(e, w);
  EXPECT_EQ(e.y, 112);
  EXPECT_TRUE(e.grounded);
}

TEST(Motion, MoveRestCycleThreeAndOneSeconds) {
  SolidMap m = map();
  MotionWorld w = world(m, false);
  EntityRecord rec;
  rec.behavior = "patrol";
  rec.c = 10;
  rec.r = 10;
  rec.speed = 1;
  rec.moveSec = 3;
  rec.restSec = 1;
  rec.actionId = "act_idle";
  rec.moveActionId = "act_walk";
  SpriteRecord s = sprite();
  EntityState e = make_entity_state(rec, &s);
  EXPECT_TRUE(e.cycle);
  // Seconds become ticks at 60 a second, so moveSec 3 starts the count-down at 180.
  EXPECT_EQ(e.phase_tick, 180);
  std::vector<bool> resting;
  for (int i = 0; i < 480; ++i) {
    double x = e.x;
    step_entity(e, w);
    resting.push_back(e.resting);
    // Ties the flag to real motion on each frame: x stays the same exactly when the entity is
    // resting.
    EXPECT_EQ(e.resting, e.x == x) << "t=" << e.t;
    EXPECT_EQ(action_shown(s, rec, e.resting)->id, e.resting ? "act_idle" : "act_walk");
  }
  // Frames t = 1..179 move (the count-down runs before the first step), 180..239 rest (60),
  // then 240..419 move (180) and 420.. rest again.
  auto count = [&](int from, int to, bool value) {
    int n = 0;
    // resting[0] holds the state after the first step, which is t = 1, hence the shift by one.
    for (int t = from; t <= to; ++t) n += resting[std::size_t(t - 1)] == value;
    return n;
  };
  EXPECT_EQ(count(1, 179, false), 179);
  EXPECT_EQ(count(180, 239, true), 60);
  EXPECT_EQ(count(240, 419, false), 180);
  // The span holds 61 frames but 60 of them rest, since t = 480 already belongs to the next moving
  // phase.
  EXPECT_EQ(count(420, 480, true), 60);
  // the animation restarts with each phase: t = 480 began a moving phase
  EXPECT_FALSE(e.resting);
  EXPECT_EQ(e.act_tick, 1);
}

TEST(Motion, MoveWithoutRestNeverRests) {
  EntityRecord rec;
  rec.behavior = "walker";
  rec.moveSec = 3;
  rec.restSec = 0;
  SpriteRecord s = sprite();
  EntityState e = make_entity_state(rec, &s);
  SolidMap m = map(20);
  MotionWorld w = world(m, true);
  // Long enough for the 180-tick moving phase to run out five times over, so a rest of zero length
  // would show up as at least one resting frame if it were entered.
  for (int i = 0; i < 1000; ++i) {
    step_entity(e, w);
    ASSERT_FALSE(e.resting);
  }
}

TEST(Motion, RestingWalkerStillFalls) {
  EntityRecord rec;
  rec.behavior = "walker";
  rec.c = 5;
  rec.r = 5;
  // Six ticks of moving, then a rest of 600. The entity starts at y 40 and is still in the air
  // when the rest begins, so most of the fall happens while resting, and the rest outlasts the 200
  // steps.
  rec.moveSec = 0.1;
  rec.restSec = 10;
  SpriteRecord s = sprite();
  EntityState e = make_entity_state(rec, &s);
  SolidMap m = map(20);
  MotionWorld w = world(m, true);
  for (int i = 0; i < 200; ++i) step_entity(e, w);
  EXPECT_TRUE(e.resting);
  EXPECT_EQ(e.y, 152);
}

TEST(Motion, StartStateTakesSizeFromTheSprite) {
  EntityRecord rec;
  // An alias in the record is resolved to its id when the state is built, so step code can compare
  // against "chaser" alone. Size comes from the sprite's pixels: 2 by 3 cells are 16 by 24.
  rec.behavior = "追踪";
  rec.c = 3;
  rec.r = 4;
  SpriteRecord s = sprite(2, 3);
  EntityState e = make_entity_state(rec, &s);
  EXPECT_EQ(e.behavior, "chaser");
  EXPECT_EQ(e.w, 16);
  EXPECT_EQ(e.h, 24);
  EXPECT_EQ(e.x, 24);
  EXPECT_EQ(e.origin_y, 32);
  EXPECT_EQ(e.dir, 1);
  EXPECT_FALSE(e.cycle);
}
}  // namespace
