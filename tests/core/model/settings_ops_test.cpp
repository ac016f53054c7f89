// The settings operations: variables, palettes, figures, players, keys and start choices.
#include <gtest/gtest.h>

#include "core/model/builders.h"
#include "core/model/player_settings.h"
#include "core/model/player_tables.h"
#include "core/model/project_settings.h"
#include "core/model/variables.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
// Replaces whatever variables create_project made, so the list holds exactly the given ones in the
// given order.
ProjectDocument with_vars(std::vector<std::pair<std::string, int>> vars) {
  ProjectDocument doc = create_project();
  doc.meta.edit().vars = std::move(vars);
  return doc;
}

// A name that is taken, starts with a digit or is too long gives false and leaves the list alone;
// a leading "$" and outer spaces are removed before the check. A renamed variable keeps index 0
// and the value 5, so only its name may differ.
TEST(Variables, RenameKeepsValueAndPlaceAndIgnoresBadNames) {
  struct Case {
    const char* to;
    bool renamed;
    const char* first;
  } cases[] = {
      {"B", false, "A"},                                       // taken
      {"A", false, "A"},                                       // the same name
      {"9X", false, "A"},                                      // not a name
      {"toolongname", false, "A"}, {"$coins", true, "coins"},  // leading "$" dropped
      {" hp_2 ", true, "hp_2"},
  };
  for (const auto& c : cases) {
    ProjectDocument doc = with_vars({{"A", 5}, {"B", 7}});
    EXPECT_EQ(rename_variable(doc, "A", c.to), c.renamed) << c.to;
    ASSERT_EQ(doc.meta->vars.size(), 2u);
    EXPECT_EQ(doc.meta->vars[0].first, c.first) << c.to;
    EXPECT_EQ(doc.meta->vars[0].second, 5);
    EXPECT_EQ(doc.meta->vars[1].first, "B");
  }
}

TEST(Variables, NewTakesFirstFreeLetterAndStopsAtTwenty) {
  // A and B are taken and D leaves a gap, so the next name is C and not E.
  ProjectDocument doc = with_vars({{"A", 0}, {"B", 0}, {"D", 0}});
  EXPECT_EQ(add_next_variable(doc), "C");
  EXPECT_EQ(doc.meta->vars.back(), (std::pair<std::string, int>{"C", 0}));

  std::vector<std::pair<std::string, int>> full;
  for (int i = 0; i < kMaxVariables; ++i) full.emplace_back("V" + std::to_string(i), i);
  doc = with_vars(full);
  // A copy to compare with: the three refused calls below must leave meta untouched.
  const ProjectDocument before = doc;
  EXPECT_THROW(add_next_variable(doc), UserError);
  try {
    declare_variable(doc, "Z");
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "变量最多 20 个，先 var delete 掉不用的");
  }
  EXPECT_THROW(set_variable(doc, "Z", 1), UserError);
  EXPECT_TRUE(doc.meta.same(before.meta));
  // An existing name is no new variable: it keeps (declare) or changes (set) its value.
  EXPECT_FALSE(declare_variable(doc, "V3", 99));
  EXPECT_EQ(*variable_value(doc, "V3"), 3);
  // The result says whether a variable was created, not whether the value changed: false here,
  // though V3 goes from 3 to the upper limit.
  EXPECT_FALSE(set_variable(doc, "V3", 1234567));
  EXPECT_EQ(*variable_value(doc, "V3"), 999999);
  // A bad name throws here, while rename_variable only returns false for one.
  EXPECT_THROW(set_variable(doc, "9X", 1), UserError);
}

TEST(Variables, ValuesRoundHalvesUpAndClamp) {
  // Halves go towards plus infinity, so -2.5 gives -2 and 2.5 gives 3. The limits are uneven:
  // -99999 below and 999999 above.
  EXPECT_EQ(clamp_variable_value(-2.5), -2);
  EXPECT_EQ(clamp_variable_value(2.5), 3);
  EXPECT_EQ(clamp_variable_value(-1e9), -99999);
  ProjectDocument doc = with_vars({{"A", 1}});
  EXPECT_TRUE(delete_variable(doc, "A"));
  EXPECT_FALSE(delete_variable(doc, "A"));
  EXPECT_TRUE(doc.meta->vars.empty());
}

TEST(ProjectSettings, BackdropIsSharedByAllBackgroundPalettes) {
  ProjectDocument doc = create_project();
  // Colour 0 is one backdrop, so writing it through palette 2 must reach the other background
  // palettes as well. Entry 2 stays private to its palette, and sprite palettes do not share even
  // entry 0.
  ASSERT_TRUE(set_palette_colour(doc, false, 2, 0, 0x21));
  for (const auto& p : doc.palettes->bg) EXPECT_EQ(p[0], 0x21);
  const int other = doc.palettes->bg[1][2];
  ASSERT_TRUE(set_palette_colour(doc, false, 2, 2, 0x05));
  EXPECT_EQ(doc.palettes->bg[2][2], 0x05);
  EXPECT_EQ(doc.palettes->bg[1][2], other);
  const int spr0 = doc.palettes->spr[1][0];
  ASSERT_TRUE(set_palette_colour(doc, true, 0, 0, 0x16));
  EXPECT_EQ(doc.palettes->spr[0][0], 0x16);
  EXPECT_EQ(doc.palettes->spr[1][0], spr0);
  const ProjectDocument before = doc;
  // Palette 4 and colour 64 are refused; unlike colour_label, this does not wrap the index.
  EXPECT_FALSE(set_palette_colour(doc, false, 4, 1, 1));
  EXPECT_FALSE(set_palette_colour(doc, false, 0, 1, 64));
  EXPECT_TRUE(doc.palettes.same(before.palettes));
}

TEST(ProjectSettings, FiguresAndSceneRowsGroupDigits) {
  ProjectDocument doc = create_project({.name = "", .size = "large"});
  doc.scenes.push_back(new_scene(doc, "第二关", "screen"));
  // 40x30 matches no size preset, so its presetLabel below is empty.
  SceneRecord odd = new_scene(doc, "怪尺寸", "screen", 40, 30);
  doc.scenes.push_back(odd);
  const auto figures = project_figures(doc);
  ASSERT_EQ(figures.size(), 4u);
  EXPECT_EQ(figures[0].value, "3 个");
  EXPECT_EQ(figures[1].label, "图块总数");
  EXPECT_EQ(figures[1].value, "6,000");  // 3840 + 960 + 1200
  const auto rows = scene_rows(doc);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].start);
  EXPECT_EQ(rows[0].size, "64×60");
  EXPECT_EQ(rows[0].cells, "3,840");
  EXPECT_EQ(rows[0].presetLabel, "四屏");
  EXPECT_FALSE(rows[1].start);
  EXPECT_EQ(rows[1].presetLabel, "单屏");
  EXPECT_EQ(rows[2].presetLabel, "");
  EXPECT_EQ(rows[1].tileKinds, 1);
  set_project_name(doc, "  ");
  EXPECT_EQ(doc.meta->name, "未命名工程");
}

TEST(PlayerSettings, BindingSwapsWithinOnePlayer) {
  ProjectDocument doc = create_project({.name = "", .size = "", .mode = "platformer"});
  // 1P's jump to KeyA while KeyA is 1P's left: left gets the old jump key.
  KeySwap swap = bind_player_key(doc, 1, "jump", "KeyA");
  // swap names the action that lost its key and the key it got in return. Without this exchange
  // one key would drive both jump and left, and KeyJ would be bound to nothing.
  EXPECT_EQ(swap.action, "left");
  EXPECT_EQ(swap.key, "KeyJ");
  const auto& keys = doc.meta->playerSetup.list[0].keys;
  EXPECT_EQ(keys.jump, "KeyA");
  EXPECT_EQ(keys.left, "KeyJ");
  EXPECT_EQ(player_key_line(doc, 1), "1P：J D W S · 跳跃 A · 动作 K");
  // No swap across players.
  swap = bind_player_key(doc, 2, "jump", "KeyA");
  // 2P may take a key 1P uses: swap stays empty, and such overlaps are counted by key_clash_count
  // instead.
  EXPECT_TRUE(swap.action.empty());
  EXPECT_EQ(doc.meta->playerSetup.list[0].keys.jump, "KeyA");
  EXPECT_THROW(bind_player_key(doc, 1, "fly", "KeyA"), UserError);
  // Players are numbered 1 and 2 here, while playerSetup.list starts at 0.
  EXPECT_THROW(bind_player_key(doc, 3, "jump", "KeyA"), UserError);
  try {
    require_key("???");
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "认不出这个键「???」，可以试：z / 空格 / 左 / Enter / KeyJ / ArrowLeft");
  }
  EXPECT_EQ(require_key("空格"), "Space");
  EXPECT_EQ(require_player_action("跳"), "jump");
}

// Hearts are kept within 0 to 9, so 12 gives 9 and -1 gives 0; a missing number counts as 0, and 0
// is reported as switched off.
TEST(PlayerSettings, HeartsCountAndStartMenuStatus) {
  ProjectDocument doc = create_project();
  struct Case {
    std::optional<double> n;
    int lives;
    const char* status;
  } cases[] = {
      {12, 9, "红心生命 → 每人 9 颗"},
      {std::nullopt, 0, "红心生命已关闭"},  // "x" is not a number
      {3, 3, "红心生命 → 每人 3 颗"},
      {-1, 0, "红心生命已关闭"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(set_hearts(doc, c.n), c.status);
    EXPECT_EQ(doc.meta->lives, c.lives);
  }
  EXPECT_EQ(set_player_count(doc, 2), "已设为双人（2P 默认方向键 + <>）");
  EXPECT_EQ(doc.meta->players, 2);
  // 7 is not cut down to 2 but falls back to single player.
  EXPECT_EQ(set_player_count(doc, 7), "已设为单人");
  const std::string id = doc.assets.ui.front()->id;
  EXPECT_EQ(set_start_menu(doc, id), "开场菜单 → 「" + doc.assets.ui.front()->name + "」");
  // An id without a window is still accepted, and the status shows the id in place of the name.
  EXPECT_EQ(set_start_menu(doc, "ui_gone"), "开场菜单 → 「ui_gone」");
  EXPECT_EQ(set_start_menu(doc, ""), "开场菜单已关闭");
}

TEST(PlayerSettings, ClashesCountEveryPairOfTwoPlayers) {
  ProjectDocument doc = create_project();
  doc.meta.edit().players = 2;
  EXPECT_EQ(key_clash_count(doc), 0);
  // 2P now has the same six keys as 1P's defaults, so each of the six actions clashes once.
  apply_key_preset(doc, 2, require_key_preset("WASD + jk"));
  EXPECT_EQ(key_clash_count(doc), 6);
  EXPECT_EQ(key_clash_line(doc), "⚠ 键位重复：6 处（两人按同一个键会一起动）");
  apply_key_preset(doc, 2, require_key_preset("ijkl"));  // J and K clash with 1P's jump/action
  EXPECT_EQ(key_clash_count(doc), 2);
  // The 2P keys still overlap, but with one player they cannot clash, so the line is empty.
  doc.meta.edit().players = 1;
  EXPECT_EQ(key_clash_line(doc), "");
  EXPECT_EQ(reset_player(doc, 2), "2P 已恢复默认");
  EXPECT_EQ(doc.meta->playerSetup.list[1].keys.left, "ArrowLeft");
  EXPECT_THROW(require_key_preset("zx"), UserError);
}

TEST(PlayerSettings, StartChoicesFollowTheStartSceneAndItsEntities) {
  ProjectDocument doc = create_project();
  SceneRecord& first = doc.scenes[0].edit();
  first.entities.clear();
  EntityRecord a = new_entity(doc, "coin", 1, 1, "金币");
  a.spawn = 2;
  EntityRecord b = new_entity(doc, "npc", 2, 2, "村民");
  b.spawn = 1;
  // The list holds #2 before #1, yet the choices must come out by number.
  first.entities = {a, b};
  set_start_scene(doc, first.id);
  set_start_position(doc, 2);
  auto labels = [&] {
    std::vector<std::string> out;
    for (const auto& c : start_position_choices(doc, "")) out.push_back(c.label);
    return out;
  };
  EXPECT_EQ(labels(), (std::vector<std::string>{"场景默认出生格", "位置 #1 · 村民", "位置 #2 · 金币"}));
  doc.scenes[0].edit().entities.erase(doc.scenes[0].edit().entities.begin());  // the #2 entity goes
  // Position 2 is still the chosen start, so it stays in the choices with a note instead of
  // disappearing.
  EXPECT_EQ(labels(),
            (std::vector<std::string>{"场景默认出生格", "位置 #1 · 村民", "位置 #2（该场景里没有）"}));
  // Choosing a start scene resets the position.
  set_start_scene(doc, "");
  EXPECT_EQ(doc.meta->playerSetup.start.spawn, 0);
  EXPECT_THROW(set_start_scene(doc, "sc_none"), UserError);
  EXPECT_THROW(set_start_position(doc, 10), UserError);
  EXPECT_EQ(start_scene_choices(doc).front().label, "跟随当前场景");
  EXPECT_EQ(start_menu_choices(doc).front().label, "不弹");
}

TEST(PlayerSettings, SetupAndGunAreStoredNormalised) {
  ProjectDocument doc = create_project();
  PlayerSetup setup = doc.meta->playerSetup;
  setup.list[0].name = "一二三四五六七八九十一二三四";
  setup.list[0].keys.jump = "空格";
  setup.list[1].mark = "red";
  setup.start.sceneId = "sc_nowhere";
  // Storing a whole setup repairs it without an error: the 14-character name is cut to 12
  // characters, not bytes, 空格 becomes a key code, "red" gives way to a default colour, and a start
  // scene that does not exist is cleared.
  set_player_setup(doc, setup);
  const PlayerSetup& s = doc.meta->playerSetup;
  EXPECT_EQ(s.list[0].name, "一二三四五六七八九十一二");
  EXPECT_EQ(s.list[0].keys.jump, "Space");
  EXPECT_EQ(s.list[1].mark, "#ffab3c");
  EXPECT_EQ(s.start.sceneId, "");
  ShootSettings gun = doc.meta->playerShoot;
  gun.on = true;
  gun.interval = 3;
  gun.speed = 1.3;
  gun.artKind = "image";
  gun.artId = "no_such";
  // The gun is repaired in the same way: interval 3 is raised to 15, speed 1.3 becomes 1.5 and the
  // missing image is replaced by bullet.
  set_player_gun(doc, gun);
  EXPECT_TRUE(doc.meta->playerShoot.on);
  EXPECT_EQ(doc.meta->playerShoot.interval, 15);
  EXPECT_EQ(doc.meta->playerShoot.speed, 1.5);
  EXPECT_EQ(doc.meta->playerShoot.artId, "bullet");
  // The setting is found by its Chinese label here, and 50 is cut to 10.
  set_physics(doc, "跳跃力", 50);
  EXPECT_EQ(doc.meta->playerSetup.physics.jumpPower, 10);
  EXPECT_THROW(set_physics(doc, "zoom", 1), UserError);
  // The single setter is strict where set_player_setup repairs: a colour with five digits throws.
  EXPECT_THROW(set_player_mark(doc, 1, "#12345"), UserError);
  set_player_mark(doc, 1, "#ABCDEF");
  EXPECT_EQ(doc.meta->playerSetup.list[0].mark, "#abcdef");
}
}  // namespace
}  // namespace tw
