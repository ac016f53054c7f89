// Motion-type names, actions and frames, vanishing, touch effects and guns.
#include <gtest/gtest.h>

#include "core/game/entity_action.h"
#include "core/game/gun.h"
#include "core/game/motion.h"
#include "core/game/motion_types.h"
#include "core/game/touch_effects.h"
#include "core/model/document.h"

using namespace tw;
using namespace tw::game;

namespace {
TEST(MotionTypes, NamesLabelsAndAliases) {
  // Pairs a stored name with the id it must resolve to. English names match in any letter case,
  // Chinese names are aliases, and unknown or empty names fall back to "static", so resolving
  // cannot reveal a bad name; is_known_motion is the call that does.
  struct Case {
    const char* name;
    const char* id;
  } cases[] = {{"static", "static"}, {"idle", "static"}, {"不动", "static"},     {"PATROL", "patrol"},
               {"来回", "patrol"},   {"行走", "walker"}, {"Walker", "walker"},   {"跳", "jumper"},
               {"追击", "chaser"},   {"躲避", "flee"},   {"飞", "flyer"},        {"转圈", "orbit"},
               {"环绕", "orbit"},    {"FLEE", "flee"},   {"nonsense", "static"}, {"", "static"}};
  for (const auto& c : cases) EXPECT_EQ(resolve_motion(c.name).id, c.id) << c.name;
  EXPECT_TRUE(is_known_motion("Orbit"));
  EXPECT_FALSE(is_known_motion("dance"));
  ASSERT_EQ(motion_types().size(), 8u);
  EXPECT_EQ(motion_types()[6].label, "飞行");
  EXPECT_EQ(resolve_motion("flyer").range, 3);
  EXPECT_EQ(resolve_motion("chaser").speed, 0.6);
}

// The sprite's own speed and range win over those of the motion type. Without a sprite the type's
// values are used, here 0.9 and 2 for orbit.
TEST(MotionTypes, DefaultSpeedAndRange) {
  SpriteRecord s;
  s.speed = 1.5;
  s.range = 4;
  EXPECT_EQ(default_speed_range("patrol", &s).speed, 1.5);
  EXPECT_EQ(default_speed_range("patrol", &s).range, 4);
  EXPECT_EQ(default_speed_range("orbit", nullptr).speed, 0.9);
  EXPECT_EQ(default_speed_range("orbit", nullptr).range, 2);
}

// Builds three actions with different timing: one frame at 6 fps, three frames at 12 fps, and two
// frames at 0 fps, which stands for no usable rate and leads to the default of 6.
SpriteRecord two_action_sprite() {
  SpriteRecord s;
  PixelGrid p(8, std::string(8, '1'));
  s.pixels = p;
  s.actions = {{"act_a", "A", 6, {p}}, {"act_b", "B", 12, {p, p, p}}, {"act_c", "C", 0, {p, p}}};
  return s;
}

TEST(EntityActions, ShownActionAndFrame) {
  SpriteRecord s = two_action_sprite();
  EntityRecord e;
  e.behavior = "patrol";
  e.actionId = "act_c";
  e.moveActionId = "act_b";
  // The last argument says whether the entity is resting. A moving entity shows moveActionId and a
  // resting one actionId; a static entity shows actionId even when the argument is false.
  EXPECT_EQ(action_shown(s, e, false)->id, "act_b");
  EXPECT_EQ(action_shown(s, e, true)->id, "act_c");
  e.behavior = "static";
  EXPECT_EQ(action_shown(s, e, false)->id, "act_c");
  // An id the sprite does not have leads to the first action and not to null, so the result can be
  // used directly for a sprite with actions.
  e.actionId = "gone";
  EXPECT_EQ(action_shown(s, e, false)->id, "act_a");
  e.behavior = "walker";
  e.moveActionId = "";
  EXPECT_EQ(action_shown(s, e, false)->id, "act_a");

  const SpriteAction& b = s.actions[1];  // 12 fps, 3 frames: a frame every 5 ticks
  EXPECT_EQ(action_frame(b, 0), 0);
  EXPECT_EQ(action_frame(b, 4), 0);
  EXPECT_EQ(action_frame(b, 5), 1);
  EXPECT_EQ(action_frame(b, 14), 2);
  EXPECT_EQ(action_frame(b, 15), 0);
  EXPECT_EQ(action_frame(s.actions[0], 1000), 0);               // one frame
  // At the limit of 30 fps a frame lasts 60 / 30 = 2 ticks, so tick 2 is the first one on frame 1.
  SpriteAction fast{"f", "f", 99, {PixelGrid{}, PixelGrid{}}};  // clamped to 30
  EXPECT_EQ(action_frame(fast, 2), 1);
}

TEST(EntityActions, VanishingPlaysTheActionOnceThenUsesUp) {
  SpriteRecord s = two_action_sprite();
  EXPECT_EQ(vanish_length(s.actions[1]), 15);  // 3 frames at 12 fps
  EXPECT_EQ(vanish_length(s.actions[2]), 20);  // 2 frames at the default 6 fps
  SpriteAction odd{"o", "o", 7, {PixelGrid{}, PixelGrid{}}};
  // The length is frames × 60 / fps in ticks, rounded up so the last frame is not cut short: 2 ×
  // 60 / 7 = 17.14 gives 18.
  EXPECT_EQ(vanish_length(odd), 18);  // ceil(120 / 7)
  EntityState e;
  start_vanishing(e, s, "act_b");
  EXPECT_TRUE(e.vanishing);
  EXPECT_EQ(e.vanish_action, "act_b");
  // Stops one tick short of the 15 that act_b takes, to show that the entity is still present
  // until the last tick has played.
  for (int i = 0; i < 14; ++i) step_vanishing(e);
  EXPECT_FALSE(e.used_up);
  step_vanishing(e);
  EXPECT_TRUE(e.used_up);
  EXPECT_FALSE(e.vanishing);
  EntityState f;
  // An empty action id means the first action, whose single frame at 6 fps lasts 10 ticks.
  start_vanishing(f, s, "");
  EXPECT_EQ(f.vanish_action, "act_a");
  EXPECT_EQ(f.vanish_length, 10);
}

// The rows show an order of precedence: a once-variable touch uses the entity up at once, even
// when its vanish setting asks for an action. Otherwise "now" removes it, "action" starts the
// animation and "none" leaves it alone.
TEST(EntityActions, AfterATouch) {
  SpriteRecord s = two_action_sprite();
  EntityRecord rec;
  struct Case {
    const char* vanish;
    bool once_var;
    bool used_up, vanishing;
  } cases[] = {{"none", false, false, false},
               {"now", false, true, false},
               {"action", false, false, true},
               {"none", true, true, false},
               {"action", true, true, false}};
  for (const auto& c : cases) {
    rec.vanish = c.vanish;
    rec.vanishActionId = "act_b";
    EntityState e;
    finish_touch(e, rec, &s, c.once_var);
    EXPECT_EQ(e.used_up, c.used_up) << c.vanish << c.once_var;
    EXPECT_EQ(e.vanishing, c.vanishing) << c.vanish << c.once_var;
  }
  // A vanishing entity neither moves nor cycles: it plays its action, then is gone.
  rec.vanish = "action";
  rec.behavior = "walker";
  EntityState e;
  e.behavior = "walker";
  e.speed = 1;
  finish_touch(e, rec, &s, false);
  MotionWorld w;
  // Exactly the 15 ticks of act_b. step_entity advances the vanishing in place of the motion, so x
  // and t stay 0 although speed is 1, and the further step after it is used up does nothing
  // either.
  for (int i = 0; i < 15; ++i) step_entity(e, w);
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(e.t, 0);
  EXPECT_TRUE(e.used_up);
  step_entity(e, w);
  EXPECT_EQ(e.t, 0);
}

TEST(TouchEffects, OnlyAOnceVariableEffectUsesTheEntityUp) {
  TriggerEffect e;
  for (const char* type : {"var", "popup", "sfx", "spawn"}) {
    e.type = type;
    e.once = true;
    EXPECT_EQ(effect_uses_up_entity(e), std::string(type) == "var") << type;
    e.once = false;
    EXPECT_FALSE(effect_uses_up_entity(e)) << type;
  }
}

TEST(TouchEffects, NormalisedFromStoredForms) {
  // Seven stored entries shrink to four. The second "var" goes because a type is kept once, first
  // come first served, and the "bogus" and "none" entries are dropped; the order of the rest is
  // kept.
  Json entity = parse_json(R"({"effects":[
      {"type":"var","var":" $coin ","amount":2.5},
      {"type":"var","var":"B","amount":9},
      {"type":"bogus"},
      {"type":"none"},
      {"type":"popup","uiId":"ui_1","once":false},
      {"type":"spawn","spawn":12.4,"sceneId":"sc_2"},
      {"type":"sfx","audioId":"au_1"}]})");
  auto list = effects_from_json(entity);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].var, "coin");
  // Out-of-form values are repaired and do not cost the effect its place: 2.5 rounds to 3, the
  // name loses its spaces and `$`, and spawn 12.4 is limited to 9.
  EXPECT_EQ(list[0].amount, 3);
  EXPECT_TRUE(list[0].once);
  EXPECT_EQ(list[1].type, "popup");
  EXPECT_EQ(list[2].spawn, 9);
  EXPECT_EQ(list[3].type, "sfx");

  // Older data holds a single "effect" object in place of the list. The nine-letter name becomes
  // empty and the non-numeric amount becomes 1, yet the effect itself is kept.
  auto legacy = effects_from_json(parse_json(R"({"effect":{"type":"var","var":"ABCDEFGHI","amount":"x"}})"));
  ASSERT_EQ(legacy.size(), 1u);
  EXPECT_EQ(legacy[0].var, "");
  EXPECT_EQ(legacy[0].amount, 1);
  EXPECT_TRUE(effects_from_json(parse_json(R"({"effects":null,"effect":{"type":"none"}})")).empty());
  EXPECT_EQ(normalise_effect(parse_json(R"({"type":"teleport"})")).type, "none");
  EXPECT_EQ(normalise_effect(parse_json(R"({"type":"spawn"})")).spawn, 1);

  std::vector<TriggerEffect> in(6);
  // The second "var" and the second "sfx" are dropped, leaving var, sfx, popup, spawn, so spawn
  // moves from index 4 to 3.
  const char* types[] = {"var", "var", "sfx", "popup", "spawn", "sfx"};
  for (int i = 0; i < 6; ++i) in[std::size_t(i)].type = types[i];
  auto kept = normalise_effects(in);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[3].type, "spawn");
}

TEST(TouchEffects, SummaryText) {
  auto fx = [](const char* type, bool once) {
    TriggerEffect e;
    e.type = type;
    e.once = once;
    return e;
  };
  EXPECT_EQ(effect_summary(std::vector<TriggerEffect>{}), "不触发");
  TriggerEffect coin = fx("var", true);
  coin.var = "A";
  coin.amount = 1;
  TriggerEffect hurt = fx("var", false);
  hurt.var = "HP";
  hurt.amount = -2;
  TriggerEffect jump = fx("spawn", false);
  jump.spawn = 3;
  // Naming a scene is what adds the remark about another level to the text; `here` leaves it empty
  // and gets the plain wording.
  jump.sceneId = "sc_b";
  TriggerEffect here = fx("spawn", true);
  here.spawn = 2;
  EXPECT_EQ(effect_text(coin), "A +1 · 捡走消失");
  EXPECT_EQ(effect_text(hurt), "HP -2 · 每次碰到都触发");
  EXPECT_EQ(effect_text(jump), "跳转到位置 #3（其它关卡） · 每次碰到都跳");
  EXPECT_EQ(effect_text(here), "跳转到位置 #2 · 只跳一次");
  EXPECT_EQ(effect_summary({coin, fx("popup", true), fx("sfx", false)}),
            "A +1 · 捡走消失 + 弹出界面 · 只弹一次 + 播放音效 · 每次碰到都响");
  EXPECT_EQ(effect_summary({fx("popup", false), fx("sfx", true)}),
            "弹出界面 · 每次碰到都弹 + 播放音效 · 只响一次");
}

TEST(Gun, Normalisation) {
  std::vector<std::string> sprites = {"blank", "sp_gun"}, images = {"img_dot"};
  // Numbers out of range are pulled to the nearest allowed value: interval 3 becomes 15, burst 7.6
  // becomes 3, life 9999 becomes 600 and dx -4 becomes 0. Speed moves in halves, so 1.3 becomes
  // 1.5. The flags accept 1 and 0 as true and false.
  ShootSettings g = normalise_gun(parse_json(R"({"on":1,"artKind":"image","artId":"img_dot","mode":"up",
      "interval":3,"burst":7.6,"speed":1.3,"life":9999,"dx":-4,"dy":15.5,"hurt":0})"),
                                  sprites, images);
  EXPECT_TRUE(g.on);
  EXPECT_EQ(g.artKind, "image");
  EXPECT_EQ(g.mode, "up");
  EXPECT_EQ(g.interval, 15);
  EXPECT_EQ(g.burst, 3);
  EXPECT_EQ(g.speed, 1.5);
  EXPECT_EQ(g.life, 600);
  EXPECT_EQ(g.dx, 0);
  EXPECT_EQ(g.dy, 15);
  EXPECT_FALSE(g.hurt);
  ShootSettings d =
      normalise_gun(parse_json(R"({"artKind":"image","artId":"sp_gun","mode":"spiral"})"), sprites, images);
  EXPECT_EQ(d.artKind, "sprite");
  EXPECT_EQ(d.artId, "bullet");
  EXPECT_EQ(d.mode, "aim");
  EXPECT_EQ(d.interval, 90);
  EXPECT_EQ(d.speed, 2);
  EXPECT_EQ(d.life, 120);
  EXPECT_EQ(d.dx, 3);
  EXPECT_TRUE(d.hurt);
  ShootSettings fast;
  fast.speed = 3.76;
  fast.artId = "sp_gun";
  // The overload for settings already in memory follows the same rules: 3.76 is nearer to 4 than
  // to 3.5.
  EXPECT_EQ(normalise_gun(fast, sprites, images).speed, 4);
  EXPECT_EQ(normalise_gun(fast, sprites, images).artId, "sp_gun");
  EXPECT_EQ(gun_modes()[1].label, "跟随朝向");
}
}  // namespace
