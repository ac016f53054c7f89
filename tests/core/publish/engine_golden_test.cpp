// The whole engine text for three fixed projects, compared with the files in golden/: any
// change to a routine, a table or a filled-in number shows as a diff to review.
// To regenerate after an intended change:
//   TW_UPDATE_GOLDEN=1 build/bin/test_core_publish --gtest_filter='EngineGolden*'
// then read the diff (git diff tests/core/publish/golden) before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/model/builders.h"
#include "core/publish/generate_engine.h"
#include "core/publish/rom_contents.h"
#include "golden_file.h"
#include "rom_fixtures.h"

namespace tw {
namespace {

using testing_rom::first_scene;
using testing_rom::shaped_project;

UiWindowRecord window(const std::string& id, const std::string& kind, const std::string& text, int w, int h,
                      bool popup = false) {
  UiWindowRecord u;
  u.id = id;
  u.name = id;
  u.kind = kind;
  u.text = text;
  u.w = w;
  u.h = h;
  u.popup = popup;
  return u;
}

EntityRecord entity(const ProjectDocument& doc, const std::string& sprite, int c, int r,
                    const std::function<void(EntityRecord&)>& set = {}) {
  EntityRecord e = new_entity(doc, sprite, c, r);
  e.effects.clear();
  e.solid = false;
  if (set) set(e);
  return e;
}

TriggerEffect effect(const std::string& type, const std::string& var, int amount,
                     const std::string& ui = "") {
  TriggerEffect fx;
  fx.type = type;
  fx.var = var;
  fx.amount = amount;
  fx.uiId = ui;
  fx.once = false;
  return fx;
}

// A one-player platformer scrolling sideways: a coin, a walker, a jumper, three hearts.
ProjectDocument platformer_1p() {
  ProjectDocument doc = shaped_project(64, 30, 2, 26, "platformer");
  doc.meta.edit().lives = 3;
  doc.meta.edit().vars = {{"A", 0}};
  SceneRecord& s = doc.scenes[0].edit();
  s.entities = {entity(doc, "coin", 8, 26, [](EntityRecord& e) { e.effects = {effect("var", "A", 1)}; }),
                entity(doc, "slime", 20, 26, [](EntityRecord& e) { e.behavior = "walker", e.speed = 0.5; }),
                entity(doc, "frog", 30, 26, [](EntityRecord& e) { e.behavior = "jumper", e.danger = true; })};
  return doc;
}

// Two players in a one-screen top-down scene with a background status bar "COIN $A:3", hearts,
// a chaser and an orbiting coin.
ProjectDocument topdown_2p_bar() {
  ProjectDocument doc = shaped_project(32, 30, 4, 12, "topdown");
  doc.meta.edit().players = 2;
  doc.meta.edit().lives = 2;
  doc.meta.edit().vars = {{"A", 0}};
  doc.assets.ui.push_back(Cow<UiWindowRecord>(window("ui_bar", "hud", "COIN $A:3", 32, 2)));
  SceneRecord& s = doc.scenes[0].edit();
  s.ui = {UiSlot{"su_1", "ui_bar", 0, 0}};
  s.entities = {entity(doc, "coin", 10, 10,
                       [](EntityRecord& e) {
                         e.behavior = "orbit", e.speed = 1;
                         e.effects = {effect("var", "A", 1)};
                       }),
                entity(doc, "ghost", 20, 20, [](EntityRecord& e) { e.behavior = "chaser", e.speed = 0.5; })};
  return doc;
}

// A shooter: player 1 fires, two entities fire aimed bursts, a sign opens a pop-up, the start
// menu is a pop-up with choices, music plays.
ProjectDocument shooter_popups() {
  ProjectDocument doc = shaped_project(128, 30, 2, 26, "platformer");
  doc.meta.edit().lives = 3;
  doc.meta.edit().playerShoot.on = true;
  doc.meta.edit().vars = {{"A", 0}};
  doc.assets.ui.push_back(Cow<UiWindowRecord>(window("ui_sign", "textbox", "HELLO\nPRESS A", 24, 6, true)));
  UiWindowRecord menu = window("ui_menu", "menu", "START", 24, 8, true);
  ChoiceRecord one, two;
  one.text = "1 PLAYER";
  two.text = "2 PLAYERS";
  menu.choices = {one, two};
  doc.assets.ui.push_back(Cow<UiWindowRecord>(menu));
  doc.meta.edit().startMenu = "ui_menu";
  SceneRecord& s = doc.scenes[0].edit();
  s.entities = {
      entity(doc, "npc", 6, 26, [](EntityRecord& e) { e.effects = {effect("popup", "", 0, "ui_sign")}; })};
  for (int k = 0; k < 2; ++k)
    s.entities.push_back(entity(doc, "skull", 30 + 20 * k, 20, [](EntityRecord& e) {
      e.danger = true;
      e.shoot.on = true, e.shoot.mode = "aim", e.shoot.burst = 2;
    }));
  return doc;
}

struct Golden {
  const char* name;
  ProjectDocument (*make)();
};

class EngineGolden : public testing::TestWithParam<Golden> {};

TEST_P(EngineGolden, TextIsUnchanged) {
  const Golden& g = GetParam();
  const ProjectDocument doc = g.make();
  const std::string text = generate_engine(prepare_rom(doc, first_scene(doc)).params);
  const std::string file = std::string("engine_") + g.name + ".s";
  if (tw::golden::expect_golden(file, text)) GTEST_SKIP() << "wrote " << file;
}

INSTANTIATE_TEST_SUITE_P(Projects, EngineGolden,
                         testing::Values(Golden{"platformer_1p", platformer_1p},
                                         Golden{"topdown_2p_bar", topdown_2p_bar},
                                         Golden{"shooter_popups", shooter_popups}),
                         [](const testing::TestParamInfo<Golden>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tw
