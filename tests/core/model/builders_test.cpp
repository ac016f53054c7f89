// Ids, unique names, a new project's defaults and new records.
#include "core/model/builders.h"

#include <gtest/gtest.h>

#include "core/model/default_palettes.h"
#include "core/model/library.h"
#include "core/model/queries.h"
#include "core/util/clock.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
// Runs each test on a fixed application clock, so ids and timestamps are predictable. TearDown
// removes it because the clock is a member and dies with the fixture; a pointer left behind would
// dangle for the next test.
class Builders : public ::testing::Test {
 protected:
  void SetUp() override { set_app_clock(&clock_); }
  void TearDown() override { set_app_clock(nullptr); }
  FixedClock clock_{1767139200123};
};

TEST_F(Builders, MakeIdIsPrefixTimeAndCounterInBase36) {
  std::string a = make_id("sc");
  std::string b = make_id();
  const std::string time = js::to_base36(1767139200123);
  // rfind with position 0 tests for a prefix, since it can match only at the start.
  ASSERT_EQ(a.rfind("sc_" + time, 0), 0u);
  ASSERT_EQ(b.rfind("n_" + time, 0), 0u);
  auto counter = [&](const std::string& id, std::size_t prefix) {
    // The counter is what follows the prefix and the time, read in base 36. The lengths passed
    // below include the underscore: 3 for "sc_" and 2 for "n_".
    return std::stoull(id.substr(prefix + time.size()), nullptr, 36);
  };
  // Only the difference is checked, because earlier tests in the same process may already have
  // used the counter. One counter serves all prefixes tested here.
  EXPECT_EQ(counter(b, 2), counter(a, 3) + 1);
}

TEST_F(Builders, UniqueName) {
  struct Case {
    std::string name;
    std::vector<std::string> existing;
    std::string expected;
  };
  // A free name is returned unchanged. Otherwise numbering starts at 2 and takes the first gap, so
  // "a" next to "a 3" becomes "a 2". An empty name follows the same rule, which leaves the leading
  // space.
  const Case cases[] = {
      {"新场景", {"新场景", "新场景 2"}, "新场景 3"},
      {"新场景", {"新场景 2"}, "新场景"},
      {"a", {"a", "a 3"}, "a 2"},
      {"", {""}, " 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(unique_name(c.name, c.existing), c.expected) << c.name;
}

TEST_F(Builders, NewTopDownProjectDefaults) {
  ProjectDocument doc = create_project({});
  EXPECT_EQ(doc.format, "tilwick/project");
  EXPECT_EQ(doc.version, 6);
  EXPECT_EQ(doc.id.rfind("pj_", 0), 0u);
  const ProjectMeta& m = *doc.meta;
  EXPECT_EQ(m.name, "未命名工程");
  EXPECT_EQ(m.mode, "topdown");
  EXPECT_EQ(m.players, 1);
  EXPECT_EQ(m.lives, 0);
  EXPECT_EQ(m.platform, "nes");
  EXPECT_TRUE(m.vars.empty());
  EXPECT_EQ(m.paletteRev, 2);
  // The stored times are JSON numbers in milliseconds, equal to the fixture's clock.
  EXPECT_EQ(m.createdAt, Json(1767139200123));
  EXPECT_EQ(m.updatedAt, Json(1767139200123));
  EXPECT_EQ(m.playerShoot.mode, "facing");
  EXPECT_EQ(m.playerShoot.interval, 24);
  EXPECT_EQ(m.playerSetup.list.size(), 2u);
  EXPECT_EQ(m.playerSetup.list[1].keys.left, "ArrowLeft");
  EXPECT_EQ(m.playerSetup.start.sceneId, "");
  EXPECT_FALSE(m.playerSetup.respawn.has_value());
  EXPECT_EQ(doc.palettes->bg, default_palettes().bg);

  ASSERT_EQ(doc.assets.images.size(), library_images().size());
  for (const auto& img : doc.assets.images) {
    // Built-in images use their library key as id, unlike the generated ids of new records.
    EXPECT_EQ(img->id, img->key);
    EXPECT_TRUE(img->builtin);
  }
  std::vector<std::string> audio;
  for (const auto& a : doc.assets.audio) audio.push_back(a->id);
  EXPECT_EQ(audio, (std::vector<std::string>{"au_demo_bgm", "au_demo_battle", "au_demo_dungeon",
                                             "au_demo_jump", "au_demo_coin"}));
  std::vector<std::string> windows;
  for (const auto& w : doc.assets.ui) windows.push_back(w->id);
  EXPECT_EQ(windows, (std::vector<std::string>{"ui_dialog", "ui_hud", "ui_title"}));

  ASSERT_EQ(doc.scenes.size(), 1u);
  const SceneRecord& s = *doc.scenes[0];
  // The project must open on its own first scene, whose id is generated and therefore compared
  // rather than spelled out.
  EXPECT_EQ(doc.activeSceneId, s.id);
  EXPECT_EQ(s.name, "启动场景");
  EXPECT_EQ(s.view, "topdown");
  EXPECT_EQ(s.cols, 32);
  EXPECT_EQ(s.rows, 30);
  EXPECT_EQ(s.tiles.size(), 32u * 30);
  EXPECT_EQ(s.bgm, "au_demo_bgm");
  EXPECT_EQ(s.scroll.dir, "none");
  ASSERT_EQ(s.ui.size(), 1u);
  EXPECT_EQ(s.ui[0].uiId, "ui_hud");
  EXPECT_EQ(s.ui[0].id.rfind("su_", 0), 0u);
  EXPECT_EQ(s.ui[0].c, 0);  // a full-width bar sits at the left edge
  EXPECT_EQ(s.ui[0].r, 1);
}

TEST_F(Builders, ProjectOptions) {
  struct Case {
    CreateOptions options;
    std::string mode, scene_name;
    int cols, rows, players;
  };
  // An unknown mode falls back to topdown and an unknown size to 32 × 30. Three players become 1
  // and are not cut down to 2. A platformer without a size is 128 columns wide.
  const Case cases[] = {
      {{"  我的游戏  ", "", "platformer", 2, 8}, "platformer", "第一关", 128, 30, 2},
      {{"", "large", "topdown", 3, 8}, "topdown", "启动场景", 64, 60, 1},
      {{"", "nowhere", "racing", 1, 8}, "topdown", "启动场景", 32, 30, 1},
      {{"", "wide", "platformer", 1, 3}, "platformer", "第一关", 64, 30, 1},
  };
  for (const auto& c : cases) {
    ProjectDocument doc = create_project(c.options);
    EXPECT_EQ(doc.meta->mode, c.mode);
    EXPECT_EQ(doc.meta->players, c.players);
    const SceneRecord& s = *doc.scenes[0];
    EXPECT_EQ(s.name, c.scene_name);
    EXPECT_EQ(s.view, c.mode);
    EXPECT_EQ(s.cols, c.cols);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_EQ(s.tiles.cols(), c.cols);
    EXPECT_EQ(s.tiles.rows(), c.rows);
  }
  // Surrounding spaces are trimmed first, so a name made only of spaces counts as missing and gets
  // the default.
  CreateOptions named;
  named.name = "  我的游戏  ";
  EXPECT_EQ(create_project(named).meta->name, "我的游戏");
  named.name = "   ";
  EXPECT_EQ(create_project(named).meta->name, "未命名工程");
}

TEST_F(Builders, PlatformerSceneStandsOnTheGround) {
  ProjectDocument doc = create_project({"", "", "platformer"});
  SceneRecord s = new_scene(doc, "", "wide");
  EXPECT_EQ(s.name, "新场景");
  EXPECT_EQ(s.view, "platformer");
  EXPECT_EQ(s.cols, 64);
  EXPECT_EQ(s.tiles.at(5, 0), "sky");
  EXPECT_EQ(s.tiles.at(5, 28), "ground");
  EXPECT_EQ(s.tiles.at(5, 29), "ground") << "two rows of turf: one attribute row";
  // Row 27 is directly above the upper row of ground at 28.
  EXPECT_EQ(s.spawn, (CellPos{1, 27}));
  EXPECT_TRUE(s.entities.empty());
  EXPECT_EQ(s.bgm, "");

  // The scene has to be in the document before the next call, since unique names are chosen
  // against the scenes already there.
  doc.scenes.emplace_back(s);
  // With an unknown size name, the explicit 40 × 20 decides the grid.
  SceneRecord next = new_scene(doc, "新场景", "nowhere", 40, 20);
  EXPECT_EQ(next.name, "新场景 2");
  EXPECT_EQ(next.cols, 40);
  EXPECT_EQ(next.rows, 20);
}

TEST_F(Builders, TopDownSceneSpawnsInTheCentre) {
  ProjectDocument doc = create_project({});
  SceneRecord s = new_scene(doc, "洞穴", "tall");
  EXPECT_EQ(s.tiles.at(0, 0), "grass");
  // (16, 30) is the middle of a grid of 32 × 60 cells.
  EXPECT_EQ(s.spawn, (CellPos{16, 30}));
}

TEST_F(Builders, NewRecords) {
  ProjectDocument doc = create_project({});
  ImageRecord img = new_image(doc);
  EXPECT_EQ(img.id.rfind("img_", 0), 0u);
  EXPECT_EQ(img.name, "新图片");
  EXPECT_EQ(img.pixels, PixelGrid(8, "........"));
  EXPECT_FALSE(img.builtin);

  AnimationRecord an = new_animation(doc);
  EXPECT_EQ(an.name, "新动画");
  // A new animation begins with the document's first image as its single frame.
  EXPECT_EQ(an.frames, std::vector<std::string>{doc.assets.images.front()->id});
  EXPECT_EQ(an.fps, 4);

  SpriteRecord sp = new_sprite(doc, "", "flyer");
  EXPECT_EQ(sp.name, "新精灵");
  EXPECT_EQ(sp.speed, 1);
  EXPECT_EQ(sp.range, 3);
  EXPECT_TRUE(sp.solid);
  ASSERT_EQ(sp.actions.size(), 1u);
  EXPECT_EQ(sp.actionId, "act_default");

  // new_entity looks the sprite up by id, so it must be added first; otherwise the entity would
  // fall back to the player sprite, as the missing id does below.
  doc.assets.sprites.emplace_back(sp);
  // Row -2 is raised to 0, while the name and behavior come from the sprite because none are
  // given.
  EntityRecord e = new_entity(doc, sp.id, 3, -2);
  EXPECT_EQ(e.id.rfind("en_", 0), 0u);
  EXPECT_EQ(e.spriteId, sp.id);
  EXPECT_EQ(e.name, "新精灵");
  EXPECT_EQ(e.behavior, "flyer");
  EXPECT_EQ(e.c, 3);
  EXPECT_EQ(e.r, 0);
  EXPECT_EQ(e.speed, 1);
  EXPECT_EQ(e.shoot.interval, 90);

  EntityRecord fallback = new_entity(doc, "missing", 0, 0, "路人", "chaser");
  EXPECT_EQ(fallback.spriteId, find_player_sprite(doc)->id);
  EXPECT_EQ(fallback.name, "路人");
  EXPECT_EQ(fallback.behavior, "chaser");
}

TEST_F(Builders, ActionNormalisationOfAnEditedSprite) {
  SpriteRecord s;
  s.pixels = PixelGrid(16, std::string(16, '3'));
  // Three actions with different gaps: no id and fps 0, fps above the maximum with a 1 × 1 frame,
  // and a repeated id.
  s.actions = {{"", "", 0, {}}, {"x", "", 99, {PixelGrid{"1"}}}, {"x", "跑", 3, {}}};
  normalise_sprite_actions(s);
  ASSERT_EQ(s.actions.size(), 3u);
  EXPECT_EQ(s.actions[0].id, "act_default");
  EXPECT_EQ(s.actions[0].fps, 6);
  EXPECT_EQ(s.actions[1].fps, 30);
  // The small frame grows to the sprite's 16 × 16 size, keeping its pixel at the top left and
  // filling up with dots.
  EXPECT_EQ(s.actions[1].frames[0][0], "1...............");
  EXPECT_EQ(s.actions[1].frames[0].size(), 16u);
  // The first "x" keeps its id and the duplicate gets another; its value is generated, so only the
  // difference is checked.
  EXPECT_NE(s.actions[2].id, "x");
  EXPECT_EQ(s.actions[2].name, "跑");
  EXPECT_EQ(s.pixels, PixelGrid(16, std::string(16, '3')));
  EXPECT_EQ(s.actionId, "act_default");
}
}  // namespace
}  // namespace tw
