// Player movement in the play-test: jumps (held, cut, buffered, coyote), walls, solid entities,
// falling out, damage, the camera and autoscroll.
#include <gtest/gtest.h>

#include "play_support.h"

namespace tw {
namespace {
using game::PlayAction;
using game::PlayTest;
using test::Hold;
using test::P1;

// 32 × 10, floor on row 8, spawn on row 7 (y = 56, standing).
std::vector<std::string> flat_map() {
  std::vector<std::string> rows(10, std::string(32, '.'));
  rows[8] = std::string(32, '#');
  rows[9] = std::string(32, '#');
  rows[7][2] = 'S';
  return rows;
}

std::vector<double> ys(PlayTest& t, int frames, const std::vector<Hold>& holds) {
  std::vector<double> out;
  for (int f = 1; f <= frames; ++f) {
    test::run(t, 1, holds, f);
    out.push_back(t.players()[0].y);
  }
  return out;
}

TEST(PlayMovement, JumpTrajectories) {
  struct Case {
    const char* name;
    std::vector<Hold> holds;
    std::vector<double> y;  // after steps 1..n
  };
  const Case cases[] = {
      {"held", {{2, 20, P1(PlayAction::jump)}}, {56, 52.25, 48.75, 45.5, 42.5, 39.75, 37.25}},
      // released before step 4: the rising speed is cut once, by half
      {"cut", {{2, 3, P1(PlayAction::jump)}}, {56, 52.25, 48.75, 47.25, 46, 45, 44.25}},
      {"none", {}, {56, 56, 56, 56, 56, 56, 56}},
  };
  for (const Case& c : cases) {
    PlayTest t(test::map_doc(flat_map()), {});
    EXPECT_EQ(ys(t, 7, c.holds), c.y) << c.name;
  }
}

TEST(PlayMovement, BufferedJumpFiresOnTheStepAfterLanding) {
  auto rows = flat_map();
  rows[7][2] = '.';
  rows[5][2] = 'S';  // two cells up: falls 16 px and lands on step 11
  PlayTest t(test::map_doc(rows), {});
  auto y = ys(t, 12, {{8, 20, P1(PlayAction::jump)}});
  EXPECT_EQ(y[10], 56);         // landed on step 11
  EXPECT_EQ(y[11], 56 - 3.75);  // and jumped on step 12
  // Pressed too early, the buffer runs out in the air.
  PlayTest late(test::map_doc(rows), {});
  auto y2 = ys(late, 12, {{3, 3, P1(PlayAction::jump)}});
  EXPECT_EQ(y2[11], 56);
}

TEST(PlayMovement, CoyoteTimeAfterWalkingOffALedge) {
  // Floor only under columns 0..3: walking right leaves it.
  auto rows = flat_map();
  for (int c = 4; c < 32; ++c) rows[8][c] = rows[9][c] = '.';
  for (int late : {0, 1}) {
    PlayTest t(test::map_doc(rows), {});
    int left_ground = 0;
    for (int f = 1; f <= 40 && !left_ground; ++f) {
      test::run(t, 1, {{1, 100, P1(PlayAction::right)}}, f);
      if (f > 1 && !t.players()[0].ground) left_ground = f;
    }
    ASSERT_GT(left_ground, 0);
    // Jump 6 steps after leaving the ground (still within the coyote time), or 8 steps after.
    const int when = left_ground + (late ? 8 : 5);
    test::run(t, when - left_ground - 1, {}, left_ground + 1);
    t.press_pair(P1(PlayAction::jump), "j");
    t.step();
    if (late) {
      EXPECT_GT(t.players()[0].vy, 0);
    } else {
      EXPECT_EQ(t.players()[0].vy, -3.75);
    }
  }
}

TEST(PlayMovement, WallsStopAtTheCellEdge) {
  auto rows = flat_map();
  rows[7][6] = '#';  // a wall right of the player
  rows[7][0] = '#';
  PlayTest t(test::map_doc(rows), {});
  test::run(t, 30, {{1, 30, P1(PlayAction::right)}});
  EXPECT_EQ(t.players()[0].x, 8 * 6 - 7);
  EXPECT_EQ(t.players()[0].vx, 0);
  test::run(t, 40, {{31, 70, P1(PlayAction::left)}}, 31);
  EXPECT_EQ(t.players()[0].x, 8 * (0 + 1) - 1);
}

TEST(PlayMovement, SolidEntityIsGroundAndWall) {
  auto rows = flat_map();
  rows[7][2] = '.';
  rows[5][2] = 'S';
  ProjectDocument doc = test::map_doc(rows);
  test::add_entity(doc, "crate", 2, 7).solid = true;  // under the player
  test::add_entity(doc, "crate", 5, 6).solid = true;  // beside the player on the crate
  PlayTest t(doc, {});
  test::run(t, 20);
  EXPECT_TRUE(t.players()[0].ground);
  EXPECT_EQ(t.players()[0].y, 48);
  test::run(t, 20, {{21, 40, P1(PlayAction::right)}}, 21);
  EXPECT_EQ(t.players()[0].x, 40 - 7);
}

TEST(PlayMovement, FallingOutInBothRespawnModes) {
  auto rows = flat_map();
  for (int c = 4; c < 32; ++c) rows[8][c] = rows[9][c] = '.';
  for (const char* mode : {"start", "current"}) {
    ProjectDocument doc = test::map_doc(rows);
    doc.meta.edit().playerSetup.respawn = mode;
    test::Messages log;
    game::PlayStartOptions o;
    o.on_message = log.sink();
    PlayTest t(doc, o);
    double safe_x = 0;
    for (int f = 1; f <= 200 && t.players()[0].deaths == 0; ++f) {
      if (t.players()[0].ground) safe_x = t.players()[0].x;
      test::run(t, 1, {{1, 200, P1(PlayAction::right)}}, f);
    }
    const auto& p = t.players()[0];
    EXPECT_EQ(p.deaths, 1) << mode;
    if (std::string(mode) == "start") {
      EXPECT_EQ(p.x, 16);
      EXPECT_TRUE(log.has("掉出画面，已回到出生点"));
    } else {
      EXPECT_EQ(p.x, safe_x);
      EXPECT_TRUE(log.has("掉出画面，已回到上次落脚点"));
    }
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(p.vy, 0);
  }
  // Switched off, the player keeps falling.
  ProjectDocument doc = test::map_doc(rows);
  doc.meta.edit().playerSetup.physics.fallRespawn = false;
  PlayTest t(doc, {});
  test::run(t, 200, {{1, 200, P1(PlayAction::right)}});
  EXPECT_EQ(t.players()[0].deaths, 0);
  EXPECT_GT(t.players()[0].y, 400);
}

TEST(PlayMovement, DamageInBothRespawnModes) {
  for (const char* mode : {"start", "current"}) {
    ProjectDocument doc = test::map_doc(flat_map());
    doc.meta.edit().lives = 2;
    doc.meta.edit().playerSetup.respawn = mode;
    test::add_entity(doc, "slime", 4, 7, "史莱姆").danger = true;
    test::Messages log;
    game::PlayStartOptions o;
    o.on_message = log.sink();
    PlayTest t(doc, o);
    test::run(t, 12, {{1, 12, P1(PlayAction::right)}});
    const auto& p = t.players()[0];
    EXPECT_EQ(p.hearts, 1) << mode;
    EXPECT_GT(p.hurt, 80);
    EXPECT_TRUE(log.has("被「史莱姆」碰到，还剩 1/2 颗红心"));
    if (std::string(mode) == "start") {
      EXPECT_LT(p.x, 32 - 7);  // back at the start, short of the slime
    } else {
      EXPECT_GT(p.x, 20);
      // Invulnerable while blinking, then the second hit empties the hearts and refills them.
      test::run(t, 100, {}, 13);
      EXPECT_EQ(p.hearts, 2);
      EXPECT_EQ(p.deaths, 1);
      EXPECT_TRUE(log.has("红心耗尽，原地补满"));
    }
  }
}

TEST(PlayMovement, CameraFollowsOrCentres) {
  ProjectDocument small = test::map_doc(flat_map());
  PlayTest a(small, {});
  EXPECT_EQ(a.camera_x(), 0);                 // 32 columns: exactly one screen wide
  EXPECT_EQ(a.camera_y(), (80 - 240) / 2.0);  // 10 rows: centred
  std::vector<std::string> wide(30, std::string(100, '.'));
  wide[28] = std::string(100, '#');
  wide[27][60] = 'S';
  PlayTest b(test::map_doc(wide), {});
  EXPECT_EQ(b.camera_x(), 60 * 8 + 4 - 128);
  EXPECT_EQ(b.camera_y(), 0);
}

TEST(PlayMovement, AutoscrollPushesAlongItsAxisAndPitsStillKill) {
  std::vector<std::string> rows(30, std::string(64, '.'));
  rows[28] = std::string(64, '#');
  rows[29] = std::string(64, '#');
  for (int c = 40; c < 44; ++c) rows[28][c] = rows[29][c] = '.';
  rows[27][0] = 'S';
  ProjectDocument doc = test::map_doc(rows);
  doc.scenes.front().edit().scroll = {"right", 0.25};
  PlayTest t(doc, {});
  ASSERT_TRUE(t.scroll().active);
  test::run(t, 8);
  EXPECT_EQ(t.camera_x(), 2);  // one pixel every 4 steps
  EXPECT_EQ(t.players()[0].x, 2);
  // Walk into the pit: the clamp along x does not hold the player up.
  ProjectDocument fast = doc;
  fast.scenes.front().edit().scroll = {"right", 4};
  PlayTest u(fast, {});
  test::run(u, 600, {{1, 600, P1(PlayAction::right)}});
  EXPECT_GE(u.players()[0].deaths, 1);
}

TEST(PlayMovement, TopDownStopsAtTheMapsBottom) {
  std::vector<std::string> rows(6, std::string(8, '.'));
  rows[4][3] = 'S';
  PlayTest t(test::map_doc(rows, "topdown"), {});
  test::run(t, 60, {{1, 60, P1(PlayAction::down)}});
  EXPECT_EQ(t.players()[0].y, 6 * 8 - 8);
}
}  // namespace
}  // namespace tw
