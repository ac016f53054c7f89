// The whole build log of five fixed projects, one per scene shape the cartridge scrolls
// differently (32×30, 32×60, 64×60, 128×30, 256×30), with pop-ups, status bars, music and
// effects, shooters and two players, compared line by line with the files in golden/. The
// engine's size and vectors change with every routine, so the golden files hold them as
// {code}, {nmi}, {reset} and {irq}; everything else is exact.
// To regenerate after an intended change:
//   TW_UPDATE_GOLDEN=1 build/bin/test_core_publish --gtest_filter='BuildLogGolden*'
// then read the diff (git diff tests/core/publish/golden) before committing it.
// The same projects with hostile names (line breaks and ";", "../", NUL, emoji) give the same
// ROM bytes: names only ever reach the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/model/builders.h"
#include "core/publish/build_rom.h"
#include "golden_file.h"
#include "rom_fixtures.h"

namespace tw {
namespace {

using testing_rom::shaped_project;

UiWindowRecord window(const std::string& id, const std::string& name, const std::string& kind,
                      const std::string& text, bool popup) {
  UiWindowRecord u;
  u.id = id;
  u.name = name;
  u.kind = kind;
  u.text = text;
  u.w = kind == "hud" ? 32 : 24;
  u.h = kind == "hud" ? 2 : 6;
  u.popup = popup;
  return u;
}

ChoiceRecord choice(const std::string& text, const ChoiceAction& action) {
  ChoiceRecord c;
  c.text = text;
  c.action = action;
  return c;
}

EntityRecord entity(const ProjectDocument& doc, const std::string& sprite, int c, int r,
                    const std::string& name, const std::function<void(EntityRecord&)>& set = {}) {
  EntityRecord e = new_entity(doc, sprite, c, r);
  e.id = "en_" + std::to_string(c) + "_" + std::to_string(r);  // fixed ids: the log never shows them
  e.name = name;
  e.effects.clear();
  e.solid = false;
  if (set) set(e);
  return e;
}

TriggerEffect effect(const std::string& type, const std::string& target, int amount = 1, bool once = true) {
  TriggerEffect fx;
  fx.type = type;
  fx.once = once;
  fx.amount = amount;
  if (type == "var") fx.var = target;
  if (type == "popup") fx.uiId = target;
  if (type == "sfx") fx.audioId = target;
  if (type == "spawn") fx.spawn = amount;
  return fx;
}

void music(ProjectDocument& doc) {
  doc.scenes[0].edit().bgm = "au_demo_bgm";
}

// One screen, top-down, two players with two hearts each, the background status bar
// "COIN $A:3", a sign whose text shows $A, a coin, a chaser, music and both effects.
ProjectDocument screen_32x30() {
  ProjectDocument doc = shaped_project(32, 30, 4, 12, "topdown");
  ProjectMeta& m = doc.meta.edit();
  m.players = 2;
  m.lives = 2;
  m.vars = {{"A", 0}};
  doc.assets.ui.push_back(Cow<UiWindowRecord>(window("ui_bar", "状态栏", "hud", "COIN $A:3", false)));
  doc.assets.ui.push_back(
      Cow<UiWindowRecord>(window("ui_sign", "路牌", "textbox", "COINS: $A\nGO EAST", true)));
  SceneRecord& s = doc.scenes[0].edit();
  s.ui = {UiSlot{"su_bar", "ui_bar", 0, 0}};
  s.entities = {entity(doc, "coin", 10, 10, "金币",
                       [](EntityRecord& e) {
                         e.effects = {effect("var", "A"), effect("sfx", "au_demo_coin")};
                       }),
                entity(doc, "npc", 14, 12, "村民",
                       [](EntityRecord& e) { e.effects = {effect("popup", "ui_sign", 1, false)}; }),
                entity(doc, "ghost", 20, 20, "幽灵",
                       [](EntityRecord& e) { e.behavior = "chaser", e.speed = 0.5, e.danger = true; })};
  music(doc);
  return doc;
}

// Two screens tall, a platformer for one player whom the start menu can join with a second;
// a sprite status bar, the player's shot, an aimed shooter firing bursts, a jumper.
ProjectDocument tall_32x60() {
  ProjectDocument doc = shaped_project(32, 60, 2, 50, "platformer");
  ProjectMeta& m = doc.meta.edit();
  m.lives = 3;
  m.vars = {{"HP", 3}};
  m.playerShoot.on = true;
  UiWindowRecord menu = window("ui_menu", "开场菜单", "menu", "TOWER", true);
  menu.choices = {choice("1 PLAYER", {"players", "", 1, 1}), choice("2 PLAYERS", {"players", "", 1, 2})};
  doc.assets.ui.push_back(Cow<UiWindowRecord>(menu));
  doc.assets.ui.push_back(Cow<UiWindowRecord>(window("ui_bar", "状态栏", "hud", "HP $HP", false)));
  m.startMenu = "ui_menu";
  SceneRecord& s = doc.scenes[0].edit();
  s.ui = {UiSlot{"su_bar", "ui_bar", 0, 0}};
  s.entities = {
      entity(doc, "skull", 12, 40, "骷髅炮台",
             [](EntityRecord& e) {
               e.danger = true;
               e.shoot.on = true, e.shoot.mode = "aim", e.shoot.burst = 2, e.shoot.speed = 1.5;
             }),
      entity(doc, "frog", 20, 50, "青蛙", [](EntityRecord& e) { e.behavior = "jumper", e.danger = true; })};
  music(doc);
  return doc;
}

// Four screens (64×60): scrolls sideways and shows 30 rows; top-down with two players, a
// pop-up with a choice that adds to a variable, an orbiting coin, a flyer, teleports to this
// scene and to another, a touch script.
ProjectDocument large_64x60() {
  ProjectDocument doc = shaped_project(64, 60, 20, 40, "topdown");
  ProjectMeta& m = doc.meta.edit();
  m.players = 2;
  m.vars = {{"GOLD", 250}};
  UiWindowRecord shop = window("ui_shop", "商店", "menu", "BUY A KEY?", true);
  shop.choices = {choice("YES", {"var", "GOLD", -10, 2}), choice("NO", {"none", "", 1, 2})};
  doc.assets.ui.push_back(Cow<UiWindowRecord>(shop));
  doc.assets.ui.push_back(Cow<UiWindowRecord>(window("ui_title", "标题", "title", "LEVEL 1", false)));
  SceneRecord second = *doc.scenes[0];
  second.id = "sc_two";
  second.name = "第二关";
  doc.scenes.push_back(Cow<SceneRecord>(second));
  SceneRecord& s = doc.scenes[0].edit();
  s.ui = {UiSlot{"su_title", "ui_title", 2, 2}};
  s.entities = {
      entity(doc, "npc", 22, 40, "商人",
             [](EntityRecord& e) { e.effects = {effect("popup", "ui_shop", 1, false)}; }),
      entity(doc, "coin", 26, 36, "金币",
             [](EntityRecord& e) {
               e.behavior = "orbit", e.range = 1;
               e.effects = {effect("var", "GOLD", 5)};
             }),
      entity(doc, "bat", 30, 30, "蝙蝠", [](EntityRecord& e) { e.behavior = "flyer", e.range = 3; }),
      entity(doc, "npc", 34, 40, "传送门",
             [](EntityRecord& e) {
               e.spawn = 2;
               e.effects = {effect("spawn", "", 3, false)};
             }),
      entity(doc, "npc", 40, 44, "出口", [](EntityRecord& e) {
        e.spawn = 3;
        TriggerEffect away = effect("spawn", "", 1, false);
        away.sceneId = "sc_two";
        e.effects = {away};
        e.script = "say \"BYE\"";
      })};
  music(doc);
  return doc;
}

// Four screens wide, a platformer for two players who both have hearts, scrolling by itself;
// the player's shot, three shooters (one of them firing bursts at a non-whole speed), a
// walker, a patrol, a vanishing chest, two pop-ups one of which is opened with its own text.
ProjectDocument long_128x30() {
  ProjectDocument doc = shaped_project(128, 30, 2, 26, "platformer");
  ProjectMeta& m = doc.meta.edit();
  m.players = 2;
  m.lives = 6;
  m.vars = {{"A", 0}, {"KEYS", 0}};
  m.playerShoot.on = true;
  m.playerShoot.speed = 2.5;
  doc.assets.ui.push_back(Cow<UiWindowRecord>(window("ui_sign", "提示", "textbox", "JUMP WITH A", true)));
  doc.assets.ui.push_back(
      Cow<UiWindowRecord>(window("ui_boss", "魔王", "textbox", "YOU SHALL NOT PASS", true)));
  SceneRecord& s = doc.scenes[0].edit();
  s.scroll = {"right", 0.5};
  s.entities = {
      entity(doc, "npc", 6, 26, "路牌", [](EntityRecord& e) { e.effects = {effect("popup", "ui_sign")}; }),
      entity(doc, "slime", 20, 26, "史莱姆",
             [](EntityRecord& e) { e.behavior = "walker", e.speed = 0.5, e.danger = true; }),
      entity(doc, "slime", 28, 26, "巡逻兵", [](EntityRecord& e) { e.behavior = "patrol", e.danger = true; }),
      entity(doc, "coin", 36, 22, "宝箱",
             [](EntityRecord& e) {
               e.vanish = "action";
               e.effects = {effect("var", "KEYS", 1), effect("sfx", "au_demo_coin")};
             }),
      entity(doc, "ghost", 60, 20, "魔王", [](EntityRecord& e) {
        TriggerEffect talk = effect("popup", "ui_boss");
        talk.text = "你好";
        e.effects = {talk};
      })};
  for (int k = 0; k < 3; ++k)
    s.entities.push_back(
        entity(doc, "skull", 70 + 12 * k, 24, "炮台" + std::to_string(k + 1), [k](EntityRecord& e) {
          e.danger = true;
          e.shoot.on = true;
          e.shoot.mode = k == 0 ? "aim" : "left";
          e.shoot.burst = k == 0 ? 3 : 1;
          e.shoot.speed = k == 0 ? 1.5 : 2;
        }));
  music(doc);
  return doc;
}

// The widest map (256×30), a platformer for one player: many entities with variable, pop-up,
// sound and teleport effects, four pop-ups, a sprite status bar with a live number, a larger
// hero sprite, and the music left unset while the project has some.
ProjectDocument wide_256x30() {
  ProjectDocument doc = shaped_project(256, 30, 2, 26, "platformer");
  ProjectMeta& m = doc.meta.edit();
  m.lives = 10;
  m.vars = {{"COIN", 0}, {"LV", 1}};
  doc.assets.ui.push_back(
      Cow<UiWindowRecord>(window("ui_bar", "状态栏", "hud", "COIN $COIN:3 LV $LV", false)));
  for (int i = 0; i < 5; ++i)
    doc.assets.ui.push_back(Cow<UiWindowRecord>(
        window("ui_pop" + std::to_string(i), "对话" + std::to_string(i + 1), "textbox", "STAGE $LV", true)));
  SceneRecord& s = doc.scenes[0].edit();
  s.ui = {UiSlot{"su_bar", "ui_bar", 0, 0}};
  const char* sprites[] = {"coin", "slime", "bat", "frog"};
  for (int i = 0; i < 40; ++i)
    s.entities.push_back(
        entity(doc, sprites[i % 4], 6 + i * 6, 24, std::string(sprites[i % 4]) + std::to_string(i),
               [i](EntityRecord& e) {
                 e.behavior = i % 4 == 0 ? "static" : i % 4 == 1 ? "patrol" : i % 4 == 2 ? "flyer" : "jumper";
                 e.spawn = i % 10;
                 if (i % 4 == 0) e.effects = {effect("var", "COIN"), effect("sfx", "au_demo_coin")};
                 if (i % 8 == 1) e.effects = {effect("popup", "ui_pop" + std::to_string(i % 5), 1, false)};
                 if (i == 3) e.effects = {effect("spawn", "", 5, false)};
               }));
  return doc;
}

struct Golden {
  const char* name;
  ProjectDocument (*make)();
};

std::string hex4(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "$%04X", v & 0xFFFF);
  return buf;
}

// The log with the engine's size and vectors as placeholders.
std::string log_text(const BuildResult& r) {
  std::string out;
  for (std::string line : r.log) {
    auto put = [&line](const std::string& value, const std::string& mark) {
      const std::size_t at = line.find(value);
      if (at != std::string::npos) line.replace(at, value.size(), mark);
    };
    if (line.starts_with("引擎代码 ")) put(" " + std::to_string(r.codeLength) + " 字节", " {code} 字节");
    if (line.starts_with("向量：")) {
      put("NMI " + hex4(r.layout.nmi), "NMI {nmi}");
      put("RESET " + hex4(r.layout.reset), "RESET {reset}");
      put("IRQ " + hex4(r.layout.irq), "IRQ {irq}");
    }
    out += line + "\n";
  }
  return out;
}

class BuildLogGolden : public testing::TestWithParam<Golden> {};

TEST_P(BuildLogGolden, LogIsUnchanged) {
  const Golden& g = GetParam();
  const BuildResult r = build_rom(g.make());
  ASSERT_EQ(r.bytes.size(), 32784u);
  const std::string text = log_text(r);
  const std::string file = std::string("log_") + g.name + ".txt";
  if (tw::golden::expect_golden(file, text)) GTEST_SKIP() << "wrote " << file;
}

// Every name a user can type, made hostile: the bytes stay, only the log changes.
TEST_P(BuildLogGolden, HostileNamesGiveTheSameBytes) {
  const ProjectDocument plain = GetParam().make();
  ProjectDocument hostile = plain;
  const std::string nasty[] = {"x;\n  jmp $0000\n; .org $8000", "../../evil/..", std::string("nul\0end", 7),
                               "🎮🐸\xF0\x9F\x91\xBE", "\"}]\\u0000<>|*?"};
  std::size_t k = 0;
  auto next = [&] { return nasty[k++ % std::size(nasty)]; };
  hostile.meta.edit().name = next();
  for (PlayerRecord& p : hostile.meta.edit().playerSetup.list) p.name = next();
  for (auto& scene : hostile.scenes) {
    SceneRecord& s = scene.edit();
    s.name = next();
    for (EntityRecord& e : s.entities) e.name = next();
  }
  for (auto& w : hostile.assets.ui) w.edit().name = next();
  for (auto& a : hostile.assets.audio) a.edit().name = next();
  for (auto& sp : hostile.assets.sprites) sp.edit().name = next();
  for (auto& img : hostile.assets.images) img.edit().name = next();
  const BuildResult a = build_rom(plain), b = build_rom(hostile);
  EXPECT_EQ(a.bytes, b.bytes);
  EXPECT_NE(a.log, b.log);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuildLogGolden,
                         testing::Values(Golden{"32x30", screen_32x30}, Golden{"32x60", tall_32x60},
                                         Golden{"64x60", large_64x60}, Golden{"128x30", long_128x30},
                                         Golden{"256x30", wide_256x30}),
                         [](const testing::TestParamInfo<Golden>& info) {
                           return "s" + std::string(info.param.name);
                         });

}  // namespace
}  // namespace tw
