// Placement, scrolling, player sprite choice, statistics and the small fixed tables.
#include "core/model/queries.h"

#include <gtest/gtest.h>

#include "core/model/builders.h"
#include "core/model/key_codes.h"
#include "core/model/motion_defaults.h"

namespace tw {
namespace {
SceneRecord scene_of(int cols, int rows, const std::string& dir, double speed) {
  SceneRecord s;
  s.cols = cols;
  s.rows = rows;
  s.tiles = TileGrid(cols, rows, "grass");
  s.scroll = {dir, speed};
  return s;
}

// A screen is 32 by 30 cells. Width decides first: more than 32 columns makes the axis x,
// otherwise more than 30 rows makes it y, and a direction along the other axis gives no scroll.
// Speed goes to the nearest quarter and stays within 0.25 to 4, so 1.3 gives 1.25, 9 gives 4 and
// 0.1 gives 0.25.
TEST(Queries, EffectiveScroll) {
  struct Case {
    int cols, rows;
    const char* dir;
    double speed;
    const char* expected_dir;  // nullptr: no scroll
    char axis;
    double expected_speed;
  };
  const Case cases[] = {
      {128, 30, "right", 1.3, "right", 'x', 1.25},
      {128, 30, "up", 1, nullptr, 0, 0},    // axis of the shape is x
      {32, 60, "right", 1, nullptr, 0, 0},  // a tall scene scrolls vertically only
      {32, 60, "down", 9, "down", 'y', 4},
      {32, 30, "left", 1, nullptr, 0, 0},  // one screen: nothing to scroll
      {64, 60, "up", 1, nullptr, 0, 0},    // wider than a screen: the axis is x
      {64, 60, "left", 0.1, "left", 'x', 0.25},
      {128, 30, "none", 1, nullptr, 0, 0},
      {128, 30, "sideways", 1, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    auto got = effective_scroll(scene_of(c.cols, c.rows, c.dir, c.speed));
    if (!c.expected_dir) {
      // The optional is expected to be empty here, so the checks through got-> below must be
      // skipped.
      EXPECT_FALSE(got.has_value()) << c.cols << "x" << c.rows << " " << c.dir;
      continue;
    }
    ASSERT_TRUE(got.has_value()) << c.cols << "x" << c.rows << " " << c.dir;
    EXPECT_EQ(got->dir, c.expected_dir);
    EXPECT_EQ(got->axis, c.axis);
    EXPECT_EQ(got->speed, c.expected_speed);
  }
}

TEST(Queries, WindowSizeAndAnchors) {
  struct Case {
    int w, h;
    const char* anchor;
    CellSize size;
    CellPos pos;
  };
  // Edge anchors leave one cell of margin on the 32 by 30 screen and middle ones halve the rest:
  // br of 16x4 is 32 - 16 - 1 = 15 and 30 - 4 - 1 = 25, and ml of 20x3 has (30 - 3) / 2 = 13.5,
  // rounded to 14. Size 0 means the default 16x4, 3x1 is raised to 4x2, and an unknown anchor acts
  // as tl. The position uses the corrected width, so 40 counts as 32 and x is 0.
  const Case cases[] = {
      {16, 4, "tl", {16, 4}, {1, 1}},  {16, 4, "mc", {16, 4}, {8, 13}}, {16, 4, "br", {16, 4}, {15, 25}},
      {24, 5, "bc", {24, 5}, {4, 24}}, {40, 2, "tc", {32, 2}, {0, 1}},  {0, 0, "zz", {16, 4}, {1, 1}},
      {3, 1, "mr", {4, 2}, {27, 14}},  {20, 3, "ml", {20, 3}, {1, 14}},
  };
  for (const auto& c : cases) {
    UiWindowRecord w;
    w.w = c.w;
    w.h = c.h;
    CellSize size = window_size(w);
    EXPECT_EQ(size.w, c.size.w) << c.w;
    EXPECT_EQ(size.h, c.size.h) << c.h;
    EXPECT_EQ(anchor_position(w, c.anchor), c.pos) << c.w << "x" << c.h << " " << c.anchor;
  }
}

TEST(Queries, SceneWindowsSkipMissingWindows) {
  ProjectDocument doc = create_project({});
  SceneRecord s = *doc.scenes[0];
  // The middle slot names a window the document does not have; it must drop out without changing
  // the order of the others.
  s.ui = {{"su_1", "ui_title", 2, 3}, {"su_2", "ui_gone", 0, 0}, {"su_3", "ui_dialog", 0, 20}};
  auto windows = scene_windows(doc, s);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].slot.id, "su_1");
  EXPECT_EQ(windows[0].window->id, "ui_title");
  EXPECT_EQ(windows[0].size.w, 20);
  EXPECT_EQ(windows[1].window->id, "ui_dialog");
}

TEST(Queries, PlayerSpriteChoice) {
  ProjectDocument doc = create_project({});
  auto with = [](std::vector<SpriteRecord> sprites) {
    ProjectDocument d;
    d.meta.edit().playerSetup.list = {PlayerRecord::defaults(0), PlayerRecord::defaults(1)};
    for (auto& s : sprites) d.assets.sprites.emplace_back(std::move(s));
    return d;
  };
  auto sprite = [](const char* id, const char* key) {
    SpriteRecord s;
    s.id = id;
    s.key = key;
    return s;
  };
  // The order of choice is the first player's spriteId if it still exists, then the sprite with
  // key hero, then one not keyed blank, then the blank one. sp_a stands before hero in the list
  // and still loses until it is chosen by id.
  ProjectDocument d = with({sprite("blank", "blank"), sprite("sp_a", ""), sprite("hero", "hero")});
  EXPECT_EQ(find_player_sprite(d)->id, "hero");
  d.meta.edit().playerSetup.list[0].spriteId = "sp_a";
  EXPECT_EQ(find_player_sprite(d)->id, "sp_a");
  d.meta.edit().playerSetup.list[0].spriteId = "sp_deleted";
  EXPECT_EQ(find_player_sprite(d)->id, "hero");
  EXPECT_EQ(find_player_sprite(with({sprite("blank", "blank"), sprite("sp_b", "")}))->id, "sp_b");
  EXPECT_EQ(find_player_sprite(with({sprite("blank", "blank")}))->id, "blank");
  EXPECT_EQ(find_player_sprite(with({})), nullptr);
}

TEST(Queries, SceneStats) {
  SceneRecord s = scene_of(4, 4, "none", 1);
  s.tiles.set(0, 0, "tree");
  s.tiles.set(1, 0, "tree");
  s.tiles.set(3, 3, "water");
  s.entities.resize(2);
  SceneStats st = scene_stats(s);
  EXPECT_EQ(st.cells, 16);
  EXPECT_EQ(st.distinct, 3);
  EXPECT_EQ(st.entities, 2);
  // 16 cells less 2 trees and 1 water leave 13 grass.
  EXPECT_EQ(st.per_tile, (std::map<std::string, int>{{"grass", 13}, {"tree", 2}, {"water", 1}}));
}

TEST(Queries, FixedTables) {
  ASSERT_EQ(game_modes().size(), 2u);
  EXPECT_EQ(game_modes()[1].label, "横版跳跃");
  ASSERT_EQ(size_presets().size(), 5u);
  EXPECT_EQ(find_size_preset("long")->cols, 128);
  EXPECT_EQ(find_size_preset("tall")->rows, 60);
  EXPECT_EQ(find_size_preset("huge"), nullptr);
  ASSERT_EQ(ui_anchors().size(), 9u);
  EXPECT_EQ(ui_anchors()[7].label, "底部居中");
}

// Unlike key_from_name, this check takes the exact spelling only: no other case, no leading zero
// as in F01, no second digit after Numpad.
TEST(Queries, KeyCodes) {
  for (const char* ok : {"KeyA", "KeyZ", "Digit0", "Numpad9", "F1", "F12", "ArrowLeft", "Space", "Comma",
                         "Period", "NumpadEnter", "Backquote", "ShiftRight"})
    EXPECT_TRUE(is_known_key_code(ok)) << ok;
  for (const char* bad : {"", "keya", "Keya", "KeyAA", "F0", "F13", "F01", "Digit", "Numpad10", "A", "space",
                          "Arrowleft", "Jump"})
    EXPECT_FALSE(is_known_key_code(bad)) << bad;
}

TEST(Queries, MotionDefaults) {
  EXPECT_TRUE(is_motion_type("orbit"));
  EXPECT_FALSE(is_motion_type("Orbit"));
  EXPECT_EQ(motion_default_speed("chaser"), 0.6);
  EXPECT_EQ(motion_default_range("flyer"), 3);
  EXPECT_EQ(motion_default_range("orbit"), 2);
  // An unknown type gives 0 and no error.
  EXPECT_EQ(motion_default_speed("nothing"), 0);
}
}  // namespace
}  // namespace tw
