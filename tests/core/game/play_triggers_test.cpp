// Touch triggers, teleports, scripts, bullets, pop-ups, refresh and the run window's step clock.
#include <gtest/gtest.h>

#include "core/util/clock.h"
#include "play_support.h"

namespace tw {
namespace {
using game::PlayAction;
using game::PlaySession;
using game::PlayTest;
using test::P1;

// 32 × 10, floor on row 8, the player standing at column 2.
ProjectDocument floor_doc() {
  std::vector<std::string> rows(10, std::string(32, '.'));
  rows[8] = std::string(32, '#');
  rows[9] = std::string(32, '#');
  rows[7][2] = 'S';
  ProjectDocument doc = test::map_doc(rows);
  doc.meta.edit().vars = {{"A", 0}};
  return doc;
}

// With `once` the effect is used up by its first firing; with false it fires again on each new
// touch, after the player has stepped off.
TriggerEffect effect(const std::string& type, bool once = true) {
  TriggerEffect e;
  e.type = type;
  e.once = once;
  return e;
}

// The window goes into the document's assets only, not into the scene's ui list. The reference is
// for further edits and should not be kept across another add_window.
UiWindowRecord& add_window(ProjectDocument& doc, const std::string& id,
                           std::vector<ChoiceRecord> choices = {}) {
  UiWindowRecord w;
  w.id = id;
  w.name = id;
  w.popup = true;
  w.text = "你好";
  w.choices = std::move(choices);
  doc.assets.ui.push_back(w);
  return doc.assets.ui.back().edit();
}

// A running play-test with its messages. `log` is declared before `t` so that it is destroyed
// after it; the sink points at `log`, so a Live must not be moved once built.
struct Live {
  test::Messages log;
  std::unique_ptr<PlayTest> t;
  explicit Live(const ProjectDocument& doc) {
    game::PlayStartOptions o;
    o.on_message = log.sink();
    t = std::make_unique<PlayTest>(doc, o);
  }
  // Returns -1 for an undeclared variable, so a test cannot tell that apart from a variable whose
  // value is -1.
  int var(const std::string& name) const {
    for (const auto& [n, v] : t->variables())
      if (n == name) return v;
    return -1;
  }
};

TEST(PlayTriggers, CoinOnceAndSignEveryTime) {
  ProjectDocument doc = floor_doc();
  // The coin lies on the spawn cell and is touched without walking. Its fields are set before the
  // sign is added, because that second add_entity can invalidate this reference.
  EntityRecord& coin = test::add_entity(doc, "coin", 2, 7, "金币");
  coin.effects = {effect("var")};
  coin.effects[0].var = "A";
  coin.effects[0].amount = 5;
  add_window(doc, "ui_sign");
  EntityRecord& sign = test::add_entity(doc, "npc", 5, 7, "路牌");
  sign.effects = {effect("popup", false)};
  sign.effects[0].uiId = "ui_sign";
  Live r(doc);
  test::run(*r.t, 3);
  EXPECT_EQ(r.var("A"), 5);
  EXPECT_TRUE(r.t->entities()[0].st.used_up);
  EXPECT_TRUE(r.log.has("A +5 → 5"));
  // Walk onto the sign: it opens once; close it, stay on it: nothing; step off and back: again.
  test::run(*r.t, 20, {{4, 23, P1(PlayAction::right)}}, 4);
  ASSERT_TRUE(r.t->popup());
  test::run(*r.t, 1, {{24, 24, P1(PlayAction::action)}}, 24);
  EXPECT_FALSE(r.t->popup());
  test::run(*r.t, 30, {{25, 54, P1(PlayAction::right)}}, 25);
  EXPECT_FALSE(r.t->popup());
  test::run(*r.t, 40, {{55, 94, P1(PlayAction::left)}}, 55);
  EXPECT_TRUE(r.t->popup());
  EXPECT_EQ(r.var("A"), 5);
}

TEST(PlayTriggers, TeleportArrivalIsNotATouch) {
  ProjectDocument doc = floor_doc();
  EntityRecord& a = test::add_entity(doc, "npc", 2, 7, "门甲");
  a.spawn = 1;
  // Both doors fire repeatedly and aim at each other, so if arriving counted as a touch the player
  // would bounce between x = 16 and x = 160. With `once` left on, the used-up effects could hide
  // such a bounce.
  a.effects = {effect("spawn", false)};
  a.effects[0].spawn = 2;
  EntityRecord& b = test::add_entity(doc, "npc", 20, 7, "门乙");
  b.spawn = 2;
  b.effects = {effect("spawn", false)};
  b.effects[0].spawn = 1;
  Live r(doc);
  test::run(*r.t, 10);
  EXPECT_EQ(r.t->players()[0].x, 160);  // at door B, and stays there
  EXPECT_TRUE(r.log.has("跳转到位置 #2"));
  // A missing number is reported.
  ProjectDocument lost = floor_doc();
  EntityRecord& c = test::add_entity(lost, "npc", 2, 7);
  c.effects = {effect("spawn")};
  c.effects[0].spawn = 7;
  Live q(lost);
  test::run(*q.t, 2);
  EXPECT_TRUE(q.log.has("位置 #7 不存在（先到实体页给目标实体设位置编号）"));
}

TEST(PlayTriggers, CrossSceneJumpRestartsOnceAtTheTarget) {
  ProjectDocument doc = floor_doc();
  // The second scene starts as a copy, so it has the same floor and size, and gets its own id,
  // name and entities.
  SceneRecord second = *doc.scenes.front();
  second.id = "sc_two";
  second.name = "第二关";
  second.entities.clear();
  EntityRecord back = new_entity(doc, "npc", 9, 7, "回去", "static");
  back.spawn = 3;
  back.effects = {effect("spawn", false)};
  // Both scenes use position number 3, so sceneId has to decide which one is meant. Reading the
  // number in the current scene would leave the player at column 2 instead of column 9, x = 72.
  back.effects[0].spawn = 3;
  back.effects[0].sceneId = doc.scenes.front()->id;
  second.entities.push_back(back);
  doc.scenes.push_back(second);
  EntityRecord& go = test::add_entity(doc, "npc", 2, 7, "过去");
  go.spawn = 3;
  go.effects = {effect("spawn", false)};
  go.effects[0].spawn = 3;
  go.effects[0].sceneId = "sc_two";
  doc.meta.edit().vars = {{"A", 7}};
  PlaySession s(doc, doc.scenes.front()->id);
  s.start();
  // A single step covers the touch, the switch of scene and the new start; the session then holds
  // a play-test for the target scene.
  s.step();
  ASSERT_TRUE(s.test());
  EXPECT_EQ(s.test()->scene().id, "sc_two");
  EXPECT_EQ(s.test()->players()[0].x, 72);
  for (int i = 0; i < 10; ++i) s.step();
  EXPECT_EQ(s.test()->scene().id, "sc_two");  // landing on the way back does not bounce
  auto msgs = s.take_messages();
  int starts = 0;
  // The comparison adds 0 or 1. A second start message would mean that the session had restarted
  // again after arriving.
  for (const auto& m : msgs) starts += m.text == "已启动「第二关」";
  EXPECT_EQ(starts, 1);
}

TEST(PlayTriggers, ScriptsRunOneAfterAnother) {
  ProjectDocument doc = floor_doc();
  // Both entities are touched at once. The first script waits 0.1 s, about 6 of the 12 steps, so
  // "二" would come before "一" if the scripts ran side by side.
  test::add_entity(doc, "npc", 2, 7, "甲").script = "wait 0.1\ntoast \"一\"";
  test::add_entity(doc, "npc", 2, 7, "乙").script = "toast \"二\"\nadd $B 1";
  Live r(doc);
  test::run(*r.t, 12);
  std::vector<std::string> order;
  // rfind with position 0 tests for a prefix: besides the two toasts it keeps messages that open
  // with a quoted name, such as the script warning about $B, and drops the rest.
  for (const auto& m : r.log.all)
    if (m.text == "一" || m.text == "二" || m.text.rfind("「", 0) == 0) order.push_back(m.text);
  EXPECT_EQ(order, (std::vector<std::string>{"一", "二", "「乙」脚本：变量 $B 没有在工程里声明"}));
}

TEST(PlayTriggers, SpawnStopsAt32WithOneWarning) {
  ProjectDocument doc = floor_doc();
  test::add_entity(doc, "slime", 10, 2, "怪物");
  // Two entities are placed by hand, so 30 of the 40 spawns reach the limit of 32. The other ten
  // and the last line are refused, and all of them together may log just one warning.
  test::add_entity(doc, "npc", 2, 7, "刷怪").script =
      "repeat 40 { spawn \"怪物\" 1 0 }\nspawn \"x\" 999999999 0";
  Live r(doc);
  test::run(*r.t, 2);
  EXPECT_EQ(r.t->entities().size(), 32u);
  EXPECT_EQ(r.t->entities()[2].rec.id, r.t->entities()[0].rec.id + "~1");
  // Offsets count in cells from column 2, where the script's entity stands, not from the model at
  // column 10: 16 + 8 = 24.
  EXPECT_EQ(r.t->entities()[2].st.x, 2 * 8 + 8);
  int warnings = 0;
  for (const auto& m : r.log.all) warnings += m.text == "场上实体已达 32 只，脚本不再刷怪";
  EXPECT_EQ(warnings, 1);
}

TEST(PlayTriggers, HugeSpawnOffsetsAreClamped) {
  ProjectDocument doc = floor_doc();
  test::add_entity(doc, "slime", 10, 2, "怪物");
  // The product, about 10^12, does not fit a 32-bit int, so it has to be limited before it becomes
  // a pixel position. Each offset is held to 256 cells either way: x = 16 + 2048 = 2064 and y = 56
  // - 2048 = -1992. The brackets are needed because an offset is a single operand.
  test::add_entity(doc, "npc", 2, 7, "刷怪").script = "spawn \"怪物\" (999999*999999) -99999999";
  Live r(doc);
  test::run(*r.t, 2);
  ASSERT_EQ(r.t->entities().size(), 3u);
  EXPECT_EQ(r.t->entities()[2].st.x, 16 + 256 * 8);
  EXPECT_EQ(r.t->entities()[2].st.y, 56 - 256 * 8);
  test::run(*r.t, 5, {}, 3);  // and the world keeps stepping
}

TEST(PlayTriggers, BulletPoolAndShotsFromTheGround) {
  ProjectDocument doc = floor_doc();
  EntityRecord& gun = test::add_entity(doc, "robot", 30, 2, "炮台");
  gun.shoot.on = true;
  gun.shoot.interval = 15;
  gun.shoot.burst = 3;
  // Long life and low speed keep the early shots in flight, so the number of active bullets shows
  // how many slots are taken.
  gun.shoot.life = 600;
  gun.shoot.speed = 0.5;
  gun.shoot.mode = "up";
  gun.shoot.hurt = false;
  Live r(doc);
  auto active = [&] {
    int n = 0;
    for (const auto& b : r.t->bullets()) n += b.active;
    return n;
  };
  test::run(*r.t, 15);
  EXPECT_EQ(active(), 3);
  // By step 60 there is time for four volleys of three, 12 shots, but the pool has 8 slots: 3,
  // then 6, then only two more fit.
  test::run(*r.t, 45, {}, 16);
  EXPECT_EQ(active(), 8);  // the ninth shot found no free slot

  ProjectDocument own = floor_doc();
  own.meta.edit().playerShoot.on = true;
  Live s(own);
  // The key stays down for three steps and still yields one bullet. It starts at y = 61, above the
  // floor's top edge at 64, so firing while standing does not put the shot inside the ground.
  test::run(*s.t, 3, {{1, 3, P1(PlayAction::action)}});
  ASSERT_TRUE(s.t->players()[0].ground);
  int flying = 0;
  for (const auto& b : s.t->bullets())
    if (b.active) {
      ++flying;
      EXPECT_EQ(b.owner_id, "1P");
      EXPECT_EQ(b.y, 56 + 3 + 2);
    }
  EXPECT_EQ(flying, 1);
}

TEST(PlayTriggers, TwoPopupsFromOneTouchAndJumpClosesWithoutJumping) {
  ProjectDocument doc = floor_doc();
  add_window(doc, "ui_a");
  add_window(doc, "ui_b", {{"", {}}, {"双人", {"players", "", 1, 2}}});
  EntityRecord& e = test::add_entity(doc, "npc", 2, 7, "告示");
  e.effects = {effect("popup")};
  e.effects[0].uiId = "ui_a";
  // The effect's window opens first and the script's window waits in the queue, although both come
  // from the same touch.
  e.script = "popup \"ui_b\"";
  Live r(doc);
  test::run(*r.t, 2);
  ASSERT_TRUE(r.t->popup());
  EXPECT_EQ(r.t->popup()->ui_id, "ui_a");
  EXPECT_EQ(r.t->queued_popups(), 1u);
  // Jump stays down over three steps, so this fails if a held key counts as a new press on each
  // step: the second window would close as well.
  test::run(*r.t, 3, {{3, 5, P1(PlayAction::jump)}}, 3);  // one press closes one window
  ASSERT_TRUE(r.t->popup());
  EXPECT_EQ(r.t->popup()->ui_id, "ui_b");
  EXPECT_EQ(r.t->popup()->choices.size(), 1u);            // the empty "none" choice is not shown
  test::run(*r.t, 2, {{7, 7, P1(PlayAction::jump)}}, 6);  // released on 6, pressed anew on 7
  EXPECT_FALSE(r.t->popup());
  EXPECT_EQ(r.t->player_count(), 2);   // the one drawn choice applied
  EXPECT_GE(r.t->players()[0].vy, 0);  // and the player did not jump
  // The player added by the choice appears 12 px to the right of the first one, at 28.
  EXPECT_EQ(r.t->players()[1].x, 16 + 12);
}

TEST(PlayTriggers, RefreshTakesPaintAndSize) {
  ProjectDocument doc = floor_doc();
  Live r(doc);
  test::run(*r.t, 2);
  ProjectDocument painted = doc;
  // The change goes into a copy; the running play-test sees it only through refresh(). The
  // player's right side is at x + 7, so the wall edge at 32 stops him at 25.
  painted.scenes.front().edit().tiles.set(4, 7, "ground");  // a wall in the way
  r.t->refresh(painted);
  test::run(*r.t, 30, {{3, 32, P1(PlayAction::right)}}, 3);
  EXPECT_EQ(r.t->players()[0].x, 32 - 7);
  // A wider scene: the new columns are read too.
  ProjectDocument wider = painted;
  SceneRecord& s = wider.scenes.front().edit();
  s.cols = 40;
  // The grid is replaced together with `cols`, as the two must agree. The old wall at column 4
  // goes with it, and the new one at column 36 lies beyond the former 32 columns, so it is met
  // only if the new width is used.
  s.tiles = TileGrid(40, 10, "sky");
  for (int c = 0; c < 40; ++c) s.tiles.set(c, 8, "ground");
  s.tiles.set(36, 7, "ground");
  r.t->refresh(wider);
  // From 25 to 281 is 256 px, about 205 steps at 1.25 px, so 300 steps leave a margin.
  test::run(*r.t, 300, {{33, 332, P1(PlayAction::right)}}, 33);
  EXPECT_EQ(r.t->players()[0].x, 36 * 8 - 7);
}

TEST(PlayTriggers, StepClockCapsStallsAndKeepsGameSpeed) {
  ProjectDocument doc = floor_doc();
  struct Case {
    const char* name;
    double interval;
    int callbacks;
    int steps;
  };
  const Case cases[] = {
      {"60 Hz", 1000.0 / 60, 60, 60},
      {"30 Hz", 1000.0 / 30, 30, 60},
      {"144 Hz", 1000.0 / 144, 144, 60},
  };
  for (const Case& c : cases) {
    PlaySession s(doc, "");
    s.start();
    int steps = 0;
    for (int i = 0; i < c.callbacks; ++i) steps += s.advance(c.interval);
    // One step of tolerance allows for a fraction of a step still held back when the callbacks
    // end. At 30 Hz a callback gives two steps; at 144 Hz most give none.
    EXPECT_NEAR(steps, c.steps, 1) << c.name;
  }
  PlaySession s(doc, "");
  s.start();
  // Ten seconds would be 600 steps. If the unused time were kept, the next call would again return
  // five instead of one.
  EXPECT_EQ(s.advance(10000), 5);  // a 10 s stall: five steps, and nothing kept for later
  EXPECT_EQ(s.advance(1000.0 / 60), 1);
  EXPECT_EQ(s.test()->steps(), 6);
}

TEST(PlayTriggers, SessionLogHeaderFooterAndScale) {
  FixedClock clock(0);
  // The clock is set for the whole program and lives on this test's stack, so it has to be unset
  // before the test returns.
  set_app_clock(&clock);
  ProjectDocument doc = floor_doc();
  doc.meta.edit().lives = 3;
  PlaySession s(doc, "");
  s.start();
  ASSERT_FALSE(s.log().empty());
  EXPECT_EQ(s.log().back().text, "已启动「" + doc.scenes.front()->name + "」");
  EXPECT_EQ(s.log().back().time.size(), 8u);
  for (int i = 0; i < 250; ++i) s.add_log("第" + std::to_string(i), "info");
  EXPECT_EQ(s.log().size(), 200u);
  // Starting has already logged two entries, so the 250 added here end at number 252. Dropping old
  // entries does not renumber the rest: the 200 kept are 53 to 252.
  EXPECT_EQ(s.log().back().number, 252);
  auto header = s.header();
  EXPECT_EQ(header[1], "横版跳跃 · 单人");
  EXPECT_EQ(header[5], "变量 A=0");
  EXPECT_EQ(header[6], "红心 3/3");
  EXPECT_EQ(header.back(), "坐标 2,7");
  EXPECT_EQ(s.footer(),
            (std::vector<std::string>{"1P：A D 移动 · J 跳跃", "键位在左侧面板里改，改完立刻生效"}));
  // A 256 × 240 screen would fit three times into 1280 × 840, but the scale leaves room around it
  // and gives 2. It is at least 1 here for a small window and stops at 5 for a huge one.
  EXPECT_EQ(PlaySession::scale_for(1280, 840), 2);
  EXPECT_EQ(PlaySession::scale_for(600, 300), 1);
  EXPECT_EQ(PlaySession::scale_for(5000, 5000), 5);
  set_app_clock(nullptr);
}

TEST(PlayTriggers, KeysDriveTheirPairsAndWarnOnce) {
  ProjectDocument doc = floor_doc();
  // The order is left, right, up, down, jump, action, as the warning text below spells out. D and
  // W are therefore unbound, and two wrong presses give one warning.
  doc.meta.edit().playerSetup.list[0].keys = {"ArrowLeft", "ArrowRight", "ArrowUp",
                                              "ArrowDown", "KeyZ",       "Space"};
  Live r(doc);
  r.t->key_down("KeyD");
  r.t->key_down("KeyW");
  int warnings = 0;
  for (const auto& m : r.log.all)
    warnings += m.text.find("现在的键位是 ← → ↑ ↓ · 跳跃 Z · 动作 空格") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // A key whose character names a bound key drives it too ("z" typed on another layout).
  r.t->key_down("KeyY", "z");
  test::run(*r.t, 2);
  EXPECT_LT(r.t->players()[0].vy, 0);
  r.t->key_up("KeyY");
  r.t->key_down("ArrowRight", "", false);
  test::run(*r.t, 10, {}, 3);
  EXPECT_GT(r.t->players()[0].x, 16);
  // ArrowRight has had no key_up, so blur() must let go of held keys itself; otherwise x would
  // still change in the last 30 steps. A full jump lasts about 32 steps, so the 40 in between are
  // enough to land.
  r.t->blur();
  test::run(*r.t, 40, {}, 13);  // lands, then stands
  const double x = r.t->players()[0].x;
  test::run(*r.t, 30, {}, 53);
  EXPECT_EQ(r.t->players()[0].x, x);
}
}  // namespace
}  // namespace tw
