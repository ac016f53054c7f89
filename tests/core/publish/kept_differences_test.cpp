// The build log's lines about what the published game does differently from the play-test:
// each project gets exactly the lines of the differences that apply to it, naming what they
// concern, and a project without any gets none.
#include "core/publish/kept_differences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/model/builders.h"
#include "core/publish/build_rom.h"
#include "rom_fixtures.h"

namespace tw {
namespace {

using testing_rom::first_scene;
using testing_rom::shaped_project;

// Builds a quiet baseline at row 20: static and without effects, so by itself it adds no line to
// the log. The optional set runs last and can therefore override any of these defaults.
EntityRecord entity(const ProjectDocument& doc, const std::string& sprite, int c, const std::string& name,
                    const std::function<void(EntityRecord&)>& set = {}) {
  EntityRecord e = new_entity(doc, sprite, c, 20);
  e.name = name;
  e.behavior = "static";
  e.effects.clear();
  if (set) set(e);
  return e;
}

// once decides how far a variable can go: a touch that counts once adds its amount a single time
// per entity, while a repeating one has no bound on its sum.
TriggerEffect var_effect(const std::string& var, int amount, bool once) {
  TriggerEffect fx;
  fx.type = "var";
  fx.var = var;
  fx.amount = amount;
  fx.once = once;
  return fx;
}

// An empty text leaves the window's own text in charge. A text given here is what brings up the
// line about an effect's own text.
TriggerEffect popup_effect(const std::string& ui, const std::string& text = "") {
  TriggerEffect fx;
  fx.type = "popup";
  fx.uiId = ui;
  fx.text = text;
  return fx;
}

// The name is set equal to the id, so an expected line that quotes the window's name reads as the
// id, such as 「ui_sign」.
UiWindowRecord popup(const std::string& id, const std::string& text) {
  UiWindowRecord w;
  w.id = id;
  w.name = id;
  w.text = text;
  w.popup = true;
  return w;
}

// Joins the three groups in a fixed order: pop-ups, entities, shooting. The expected lists below
// must be written in that order, because whole vectors are compared.
std::vector<std::string> lines(const ProjectDocument& doc) {
  const KeptDifferences k = kept_differences(doc, prepare_rom(doc, first_scene(doc)));
  std::vector<std::string> all = k.popups;
  all.insert(all.end(), k.entities.begin(), k.entities.end());
  all.insert(all.end(), k.shooting.begin(), k.shooting.end());
  return all;
}

// One project and its complete log: set changes a freshly made document, and want lists every line
// in order. An empty want therefore asserts that there is no line at all.
struct Case {
  const char* name;
  const char* mode;
  std::function<void(ProjectDocument&)> set;
  std::vector<std::string> want;
};

void add(ProjectDocument& doc, EntityRecord e) {
  doc.scenes[0].edit().entities.push_back(std::move(e));
}

TEST(KeptDifferences, LinesOfTheProjectAtHand) {
  const std::string jumper_pf =
      "注意：「青蛙」（跳跃）在 ROM 里一直巡逻，落地 72 帧后按固定弧线跳一次（高 36 像素），"
      "编辑器「运行」里按重力起跳、只在空中前进";
  const Case cases[] = {
      {"static and patrolling entities move alike",
       "platformer",
       [](ProjectDocument& d) {
         add(d, entity(d, "npc", 4, "路牌"));
         add(d, entity(d, "slime", 8, "史莱姆", [](EntityRecord& e) { e.behavior = "patrol"; }));
       },
       {}},
      {"a jumper in a platformer, with a walker",
       "platformer",
       [](ProjectDocument& d) {
         // The frog is added before the skull, yet the skull's line is expected first: the lines
         // do not follow the order in which the entities were placed.
         add(d, entity(d, "frog", 4, "青蛙", [](EntityRecord& e) { e.behavior = "jumper"; }));
         add(d, entity(d, "skull", 8, "骷髅", [](EntityRecord& e) { e.behavior = "walker"; }));
       },
       {"注意：「骷髅」（直行）在 ROM 里匀速下落（每帧 1 像素），编辑器「运行」里越落越快", jumper_pf}},
      {"top-down motions in the motion table's order, names shortened",
       "topdown",
       [](ProjectDocument& d) {
         add(d, entity(d, "coin", 2, "金币", [](EntityRecord& e) { e.behavior = "orbit"; }));
         // Four chasers share one line. It names the first three and then gives the total, "等 4
         // 个", so four is the smallest number that shows the shortening.
         for (int i = 0; i < 4; ++i)
           add(d, entity(d, "ghost", 6 + i, "幽灵" + std::to_string(i + 1),
                         [](EntityRecord& e) { e.behavior = "chaser"; }));
         add(d, entity(d, "bat", 12, "蝙蝠", [](EntityRecord& e) { e.behavior = "flyer"; }));
         // One entity can cause two lines: fleeing differs as a motion, and speed 6 is above the
         // limit of 4 pixels a frame, which is reported after all the motions.
         add(d, entity(d, "slime", 14, "兔子", [](EntityRecord& e) { e.behavior = "flee", e.speed = 6; }));
         add(d, entity(d, "frog", 16, "青蛙", [](EntityRecord& e) { e.behavior = "jumper"; }));
         // The walker adds nothing here, although the same behaviour has a line of its own in the
         // platformer case above.
         add(d, entity(d, "skull", 18, "骷髅", [](EntityRecord& e) { e.behavior = "walker"; }));
       },
       {"注意：「青蛙」（跳跃）在 ROM 里左右巡逻、落地 72 帧后跳一次（高 36 "
        "像素），编辑器「运行」里是原地上下弹跳",
        "注意：「幽灵1」、「幽灵2」、「幽灵3」等 4 个（追击）在 ROM "
        "里只左右追、不上下走，双人时不挑离得近的那位"
        "（编辑器「运行」里直线朝最近的玩家走）",
        "注意：「兔子」（逃跑）在 ROM "
        "里只左右躲、不上下走，双人时不挑离得近的那位（编辑器「运行」里直线背离最近的玩家）",
        "注意：「蝙蝠」（飞行）在 ROM 里左右飞、碰到墙或地图边才掉头（不穿墙、不按「范围」），上下只浮动 5 像素",
        "注意：「金币」（环绕）在 ROM 里绕 5 像素的小圈、32 帧一圈（不按「范围」和速度）",
        "注意：「兔子」的速度超过 4 像素/帧，ROM 里按 4 像素/帧走"}},
      {"a vanish animation",
       "topdown",
       [](ProjectDocument& d) {
         // Of the two vanish modes only "action" is expected to be reported; the coin with "now"
         // stays out of the line.
         add(d, entity(d, "coin", 2, "宝箱", [](EntityRecord& e) { e.vanish = "action"; }));
         add(d, entity(d, "coin", 4, "金币", [](EntityRecord& e) { e.vanish = "now"; }));
       },
       {"注意：「宝箱」的消失动画在 ROM 里不播放，碰到或被打中就直接不见"}},
      {"variables that stay inside a byte",
       "topdown",
       [](ProjectDocument& d) {
         // The upper edge of the byte: 250 plus five touches of 1 is 255, which still fits, so no
         // line is due.
         d.meta.edit().vars = {{"A", 250}};
         for (int i = 0; i < 5; ++i)
           add(d, entity(d, "coin", 2 + i, "金币",
                         [](EntityRecord& e) { e.effects = {var_effect("A", 1, true)}; }));
       },
       {}},
      {"variables that can leave the byte",
       "topdown",
       [](ProjectDocument& d) {
         // A reaches 250 + 6 = 256, B can drop below 0, and C already starts outside, with 300 -
         // 256 = 44. D ends at 5 + 200 = 205 and is not named as wrapping, but its single step of
         // 200 is above 127, which is what the clause about one touch refers to.
         d.meta.edit().vars = {{"A", 250}, {"B", 0}, {"C", 300}, {"D", 5}};
         for (int i = 0; i < 6; ++i)
           add(d, entity(d, "coin", 2 + i, "金币",
                         [](EntityRecord& e) { e.effects = {var_effect("A", 1, true)}; }));
         add(d, entity(d, "slime", 10, "陷阱",
                       [](EntityRecord& e) { e.effects = {var_effect("B", -1, false)}; }));
         add(d,
             entity(d, "npc", 12, "商人", [](EntityRecord& e) { e.effects = {var_effect("D", 200, true)}; }));
       },
       {"注意：ROM 里的变量只有 0–255（一个字节），A、B、C 超出会绕回；C 开局 300 在 ROM 里是 44；"
        "碰到时一次最多加 127、减 128（编辑器「运行」里可到 −99999–999999）"}},
      {"a choice that can be picked again and again",
       "topdown",
       [](ProjectDocument& d) {
         d.meta.edit().vars = {{"A", 0}};
         UiWindowRecord w = popup("ui_shop", "BUY?");
         ChoiceRecord buy;
         buy.text = "YES";
         buy.action = {"var", "A", 1, 2};
         w.choices = {buy};
         d.assets.ui.push_back(Cow<UiWindowRecord>(w));
         add(d, entity(d, "npc", 4, "商人", [](EntityRecord& e) {
               TriggerEffect fx = popup_effect("ui_shop");
               // With once off the shop can be opened again after each purchase, so the steps of 1
               // from 0 have no upper bound and A counts as able to leave the byte.
               fx.once = false;
               e.effects = {fx};
             }));
       },
       {"注意：ROM 里的变量只有 0–255（一个字节），A 超出会绕回（编辑器「运行」里可到 −99999–999999）"}},
      {"pop-up texts: fields and an effect's own text",
       "topdown",
       [](ProjectDocument& d) {
         d.meta.edit().vars = {{"A", 0}, {"B", 0}};
         // Only fields that match a variable are named: $A:3 is listed without its width, while $$
         // and the unknown $NOPE are passed over.
         d.assets.ui.push_back(Cow<UiWindowRecord>(popup("ui_sign", "COINS $A:3 OF $B, $$ $NOPE")));
         d.assets.ui.push_back(Cow<UiWindowRecord>(popup("ui_plain", "HELLO")));
         add(d, entity(d, "npc", 4, "村民",
                       [](EntityRecord& e) { e.effects = {popup_effect("ui_plain", "你好")}; }));
         add(d, entity(d, "npc", 6, "路牌", [](EntityRecord& e) { e.effects = {popup_effect("ui_sign")}; }));
       },
       {"注意：对话框「ui_sign」里的 $A、$B 在 ROM 里固定显示开局时的值（编辑器「运行」里跟着变量变）",
        "注意：「村民」的「弹出界面」自带的文字在 ROM 里不显示，弹出的是界面本身的文字"}},
      {"shooting: speeds, sounds, aim with two players",
       "platformer",
       [](ProjectDocument& d) {
         d.meta.edit().players = 2;
         d.meta.edit().playerShoot.on = true;
         d.meta.edit().playerShoot.speed = 2.5;
         // The document is captured because the sound must be one the project really has; this
         // relies on the fixture coming with at least one audio record. Speeds with a half round
         // up: 1.5 becomes 2 here, and the player's 2.5 becomes 3.
         add(d, entity(d, "skull", 4, "炮台", [&d](EntityRecord& e) {
               e.shoot.on = true, e.shoot.mode = "aim", e.shoot.speed = 1.5,
               e.shoot.sfxId = d.assets.audio.front()->id;
             }));
         // The contrast to the turret: a fixed direction, the default speed and no sound chosen,
         // so this archer appears in none of the lines.
         add(d, entity(d, "skull", 8, "弓手",
                       [](EntityRecord& e) { e.shoot.on = true, e.shoot.mode = "left"; }));
       },
       {"注意：ROM 里子弹速度只有整数 1–4 像素/帧：「炮台」1.5 → 2、玩家 2.5 → 3",
        "注意：「炮台」的「瞄准玩家」在 ROM 里只瞄 1P（编辑器「运行」里瞄离得近的那位）",
        "注意：「炮台」开火的音效在 ROM 里不响"}},
      {"one player whom a choice can join: 2P's gun",
       "topdown",
       [](ProjectDocument& d) {
         d.meta.edit().playerShoot.on = true;
         UiWindowRecord w = popup("ui_menu", "START");
         ChoiceRecord two;
         two.text = "2 PLAYERS";
         two.action = {"players", "", 1, 2};
         w.choices = {two};
         d.assets.ui.push_back(Cow<UiWindowRecord>(w));
         // Making the window the start menu puts its two-player choice within reach, so a second
         // player has to be reckoned with although the project's own player count is left alone.
         d.meta.edit().startMenu = "ui_menu";
       },
       {"注意：玩家射击在 ROM 里只有 1P 能开火（2P 只能移动 / 跳）"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ProjectDocument doc = shaped_project(64, 30, 2, 10, k.mode);
    // Shooting is switched off before the case's own changes, so that lines about the player's gun
    // come up just where a case turns it on. After k.set this would undo those cases.
    doc.meta.edit().playerShoot.on = false;
    k.set(doc);
    EXPECT_EQ(lines(doc), k.want);
  }
}

TEST(KeptDifferences, InTheLogBesideTheirTopics) {
  ProjectDocument doc = shaped_project(64, 30, 2, 10, "topdown");
  doc.meta.edit().vars = {{"A", 0}};
  doc.assets.ui.push_back(Cow<UiWindowRecord>(popup("ui_sign", "A=$A")));
  add(doc, entity(doc, "coin", 4, "金币", [](EntityRecord& e) {
        e.behavior = "orbit";
        e.effects = {popup_effect("ui_sign")};
      }));
  const std::vector<std::string> log = build_rom(doc).log;
  // Gives the index of the first log line with this prefix, or -1. If a note and its topic line
  // were both absent, the checks below would compare -1 with 0 and still fail.
  auto at = [&](const std::string& prefix) {
    auto it =
        std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
  };
  // The + 1 asks for direct neighbours: the note stands right after the summary line of its topic,
  // not merely somewhere below it.
  EXPECT_EQ(at("注意：对话框「ui_sign」里的 $A"), at("对话框：1 块") + 1);
  EXPECT_EQ(at("注意：「金币」（环绕）"), at("实体接触：1 条会弹出对话框") + 1);
  EXPECT_LT(at("注意：「金币」（环绕）"), at("整档 "));

  // The default project: only what applies to its own entities.
  const ProjectDocument plain = create_project({});
  // The expectation is derived from the default scene itself: it stays empty unless an orbiting
  // entity is found there, and nothing else in the default project may add a line.
  std::vector<std::string> want;
  for (const auto& e : first_scene(plain).entities)
    if (e.behavior == "orbit") {
      want = {"注意：「金币」（环绕）在 ROM 里绕 5 像素的小圈、32 帧一圈（不按「范围」和速度）"};
      break;
    }
  EXPECT_EQ(lines(plain), want);
}

}  // namespace
}  // namespace tw
