// Lessons 7-12: sound, two players, a whole level, scripts, physics and a scripted gate.
#include "core/lessons/lesson_steps.h"
#include "core/lessons/lesson_tests.h"
#include "core/model/queries.h"

namespace tw::lessons {
namespace {
// Shared by the script and gate lessons. It tests state, not an event, so it holds for as long as
// the variable exists, however it was created.
Condition has_a() {
  return holds("工程里有变量 $A", [](const LessonContext& c) { return has_variable(c, "A"); });
}

// Looks for a coin in the open scene whose variable effect raises A by at least the given amount.
// With at_least 1, amounts 1 and 3 pass, while 0 and -1 do not.
bool coin_adds_a(const LessonContext& c, int at_least) {
  return entity_effect(c, "coin", "var",
                       [&](const TriggerEffect& fx) { return fx.var == "A" && fx.amount >= at_least; });
}

// Returns a reference into the context's document, so it must not be kept beyond the check that
// uses it.
const PhysicsSettings& physics(const LessonContext& c) {
  return c.document->meta->playerSetup.physics;
}

// Common first step of the co-op and feel lessons, whose settings are changed in the run window.
// It is complete once a run has been recorded, and its target makes the panel point at the run
// button.
LessonStep open_run_window() {
  return step("打开运行窗口", "点顶部「运行」打开运行窗口 —— 左侧那一栏就是玩家设置，边玩边改。", {}, {ran()},
              "run");
}
}  // namespace

// Two of the steps pair an event with a state test: the event proves that the user changed
// something during the step, and the state proves that the change was the wanted one.
std::vector<LessonStep> audio_steps() {
  return {
      step("打开「配音」页", "右侧资源面板切到「配音」页，这里是全部的背景音乐和音效。", {"audio"},
           {holds("右侧面板停在「配音」页", [](const LessonContext& c) { return tab_is(c, "audio"); })}),
      step("换场景背景音乐", "在「配音」页把当前场景的背景音乐换成「战斗进行」。", {"audio"},
           {on_event("换过场景背景音乐", "scene bgm"), holds("当前场景配乐是「战斗进行」",
                                                             [](const LessonContext& c) {
                                                               // The scene stores the id of its music, so the
                                                               // record is looked up and its display name compared.
                                                               // The name must therefore equal the one the step's
                                                               // text asks for.
                                                               const AudioRecord* a = find_audio(
                                                                   *c.document, current_scene(c).bgm);
                                                               // An id that resolves to no record gives null, which
                                                               // counts as not met.
                                                               return a && a->name == "战斗进行";
                                                             })}),
      step("放一枚金币", "切到「精灵」页点「金币」，再在画布上点一下放好。", {"sprites", "entities"},
           {on_event("在场景里放一枚金币", "entity add", {{"sprite", "coin"}})}),
      step("给金币挂音效",
           "到「实体」页选中金币，「碰到时」选「播放音效」，再选一条具体的音效（比如「金币」）。",
           {"entities"},
           {on_event("给金币挂上「播放音效」", "entity effect", {{"sprite", "coin"}, {"type", "sfx"}}),
            holds("音效已经选中具体一条",
                  [](const LessonContext& c) {
                    // Choosing the effect type already produces the event, but the effect may
                    // still have no sound. A non-empty id shows that one was picked; which one
                    // does not matter.
                    return entity_effect(c, "coin", "sfx",
                                         [](const TriggerEffect& fx) { return !fx.audioId.empty(); });
                  })}),
      step("运行听听", "点顶部「运行」，听背景音乐，再去碰一下金币听那一声。", {}, {ran()}, "run"),
  };
}

// The settings steps check the document as well as the event, so switching to 3 lives and then
// back leaves that step incomplete. Since base_document starts with zero lives, the value 3 has to
// come from the user. The lesson ends with the coins and asks for no further run.
std::vector<LessonStep> coop_steps() {
  return {
      open_run_window(),
      step("开启双人", "在运行窗口左侧的「谁在玩」里点「双人」，2P 默认用方向键 + <>。", {},
           {on_event("把人数改成 2", "player count", {{"players", "2"}}),
            holds("工程已是双人", [](const LessonContext& c) { return c.document->meta->players == 2; })}),
      step("给每人 3 颗红心", "在「红心」里点 3 —— 被危险的怪碰到会扣一颗，扣完重来。", {},
           {on_event("红心调成 3", "player lives", {{"lives", "3"}}),
            holds("红心生命 = 3", [](const LessonContext& c) { return c.document->meta->lives == 3; })}),
      step("把 1P 跳跃改成 X", "在 1P 的键位里点「跳跃」按钮，看到「按键…」后按一下键盘上的 X。", {},
           {on_event("1P 跳跃改成 X", "player keys", {{"action", "jump"}, {"key", "KeyX"}}),
            holds("1P 跳跃键确实是 KeyX",
                  [](const LessonContext& c) {
                    // The player list can be empty, so that is tested before the first entry is
                    // read. The key is stored as a key code, "KeyX", and not as the letter; the
                    // event pattern uses the same spelling.
                    const auto& list = c.document->meta->playerSetup.list;
                    return !list.empty() && list[0].keys.jump == "KeyX";
                  })}),
      step("放两枚金币", "回到编辑器，「精灵」页点「金币」再在画布上点两下，两个人一起去收。",
           {"sprites", "entities"}, {on_event("放至少两枚金币", "entity add", {{"sprite", "coin"}}, 2)}),
  };
}

// lesson_document gives this lesson three lives from the start, so no step asks for them even
// though the bat costs one. The tile steps need just one paint event and take the amount from the
// scene: 6 cells that were already there plus 4 new ones reach the 10 required. The coins are
// counted by events instead, so the three must be placed during their own step. The shooting step
// has only a state condition and is met as soon as the setting is on.
std::vector<LessonStep> boss_steps() {
  return {
      step("铺地面", "「图片」页点「草皮地面」，在画布底部刷出至少 10 格地面。", {"images"},
           {on_event("用「草皮地面」刷过地面", "tile paint", {{"tile", "ground"}}),
            holds("场景里至少 10 格草皮地面",
                  [](const LessonContext& c) { return tile_count(c, "ground") >= 10; })}),
      step(
          "搭一段砖块平台", "再点「砖块」，在半空刷一段至少 4 格的平台，跳上去打 Boss。", {"images"},
          {on_event("用「砖块」刷过平台", "tile paint", {{"tile", "brick"}}),
           holds("场景里至少 4 格砖块", [](const LessonContext& c) { return tile_count(c, "brick") >= 4; })}),
      step("放蝙蝠并设扣血", "「精灵」页点「蝙蝠」放到画布上，再到「实体」页勾选「碰到玩家扣 1 颗红心」。",
           {"sprites", "entities"},
           {on_event("在场景里放一只蝙蝠", "entity add", {{"sprite", "bat"}}),
            on_event("勾选「碰到玩家扣 1 颗红心」", "entity danger",
                     {{"sprite", "bat"}, {"danger", "true"}})}),
      step("新建变量 $A", "左侧点「⚙ 工程设置」，在「变量」里点「＋ 新建变量」建出 $A 当分数。", {},
           {on_event("新建变量 $A", "var set", {{"var", "A"}}),
            holds("$A 确实存在", [](const LessonContext& c) { return has_variable(c, "A"); })}),
      step("做一块状态栏", "回到场景，「界面」页新建一块界面，文字写 SCORE $A。", {"ui"},
           {on_event("新建一块界面", "ui new"), on_event("界面文字里写了 $A", "ui text", {}, 1, "$A")}),
      step("放三枚金币", "「精灵」页点「金币」，在关卡里摆至少三枚。", {"sprites", "entities"},
           {on_event("放至少三枚金币", "entity add", {{"sprite", "coin"}}, 3)}),
      step("金币碰到 +1 分", "「实体」页选中金币，「碰到时」选「改变量」，变量 A、数值 1。", {"entities"},
           {on_event("给金币挂上「改变量」", "entity effect", {{"sprite", "coin"}, {"type", "var"}}),
            holds("加的是 $A（+1 以上）", [](const LessonContext& c) { return coin_adds_a(c, 1); })}),
      step("给主角装上子弹", "点顶部「运行」，在运行窗口左侧把「射击」点成「开」—— 按「动作」键就能开火。",
           {},
           {holds("在运行设置里打开「射击」",
                  [](const LessonContext& c) { return c.document->meta->playerShoot.on; })},
           "run"),
      step("运行验收", "再点一次「运行」从头玩一遍：躲开蝙蝠、收金币、开枪打怪。", {}, {ran()}, "run"),
  };
}

// The coin's script is written in two stages. The first asks for one exact command, the second for
// a conditional and a message in scripts that also parse, so half-typed text does not complete it.
// Each later step assumes the variable and the coin from the first two.
std::vector<LessonStep> script_steps() {
  return {
      step("新建变量 $A", "左侧点「⚙ 工程设置」，在「变量」里点「＋ 新建变量」建出 $A。", {}, {has_a()}),
      step("放一枚金币", "「精灵」页点「金币」，在画布上点一下放好。", {"sprites", "entities"},
           {on_event("放至少一枚金币", "entity add", {{"sprite", "coin"}})}),
      step("写第一行脚本", "到「实体」页选中金币，在「碰到时脚本」里写 add $A 1 —— 碰到一次 $A 就加 1。",
           {"entities"},
           {on_event("给金币写了脚本", "entity script", {{"sprite", "coin"}}, 1, "add"),
            holds("脚本里有完整的 add $A 1",
                  [](const LessonContext& c) {
                    return entity_script(c, "coin", [](const std::string& s) {
                      // The groups at both ends act as word boundaries. "add $A 1" matches also at
                      // the start or end of the text, but "add $A 10" and "add $A 1.5" do not,
                      // because neither a digit nor a dot may follow the 1, and "myadd $A 1" fails
                      // on the letter before the command. Spaces between the parts may vary.
                      return matches(s, R"((^|[^A-Za-z0-9_])add\s+\$A\s+1([^A-Za-z0-9_.]|$))");
                    });
                  })}),
      step("加一个条件判断",
           "在脚本下面再写一段判断：if $A >= 3 { toast \"集齐 3 个了\" } —— "
           "也可以点「插入示例」照着改，或用一句需求让 AI 直接生成。",
           {"entities"},
           {holds("脚本里有完整的 if 判断",
                  [](const LessonContext& c) {
                    // The empty sprite name admits the script of any entity in the scene, so the
                    // user may write the condition elsewhere than on the coin. The same script
                    // must both contain "if" as a whole word and parse; the "if" inside "gift"
                    // does not count.
                    return entity_script(
                        c, "", [](const std::string& s) { return has_word(s, "if") && script_parses(s); });
                  }),
            holds("脚本里用了 toast 或 popup",
                  [](const LessonContext& c) {
                    // The two words are alternatives, while parsing is required for either. This
                    // is evaluated apart from the "if" test, so the two conditions may be met by
                    // different entities.
                    return entity_script(c, "", [](const std::string& s) {
                      return (has_word(s, "toast") || has_word(s, "popup")) && script_parses(s);
                    });
                  })}),
      step("运行验收", "点顶部「运行」，去碰金币，看 $A 到 3 时提示是不是弹了出来。", {}, {ran()}, "run"),
  };
}

// The ground is already laid by lesson_document, so the steps deal with player physics only. Each
// event pattern names one key, and its partner tests the value: setting runSpeed to 1.5 meets the
// event but not the bound of 2. The bounds are inclusive.
std::vector<LessonStep> feel_steps() {
  return {
      open_run_window(),
      step("跳得更高", "在运行窗口左侧展开「手感参数（11 项）」，把「跳跃力」调到 6 以上，马上跳跳看。", {},
           {on_event("调过跳跃力", "player physics", {{"key", "jumpPower"}}),
            holds("跳跃力 ≥ 6", [](const LessonContext& c) { return physics(c).jumpPower >= 6; })}),
      step("跑得更快", "再把「跑速」调到 2 以上，左右跑一跑感受一下。", {},
           {on_event("调过跑速", "player physics", {{"key", "runSpeed"}}),
            holds("跑速 ≥ 2", [](const LessonContext& c) { return physics(c).runSpeed >= 2; })}),
      step("加一点宽容", "最后把「土狼时间」调到 10 帧以上 —— 走出平台边缘一小会儿还能起跳。", {},
           {on_event("调过土狼时间", "player physics", {{"key", "coyote"}}),
            holds("土狼时间 ≥ 10", [](const LessonContext& c) { return physics(c).coyote >= 10; })}),
  };
}

// lesson_document has already put a wall with one door into column 20, provided the scene is wide
// enough. The number 2 links three places: the blank entity's spawn number, the goto in the
// suggested script and the pattern that checks it. Changing one means changing all of them, texts
// included.
std::vector<LessonStep> gate_steps() {
  return {
      step("新建变量 $A", "左侧点「⚙ 工程设置」，在「变量」里点「＋ 新建变量」建出 $A，它记你有几把钥匙。",
           {}, {has_a()}),
      step("放一枚金币当钥匙", "「精灵」页点「金币」放在门这一边，再到「实体」页给它挂「改变量」：A、+1。",
           {"sprites", "entities"},
           {on_event("放一枚金币", "entity add", {{"sprite", "coin"}}),
            holds("金币碰到时给 $A +1", [](const LessonContext& c) { return coin_adds_a(c, 1); })}),
      step("放一个门卫", "「精灵」页点「村民」，放在门前当门卫。", {"sprites", "entities"},
           {on_event("放一只村民当门卫", "entity add", {{"sprite", "npc"}})}),
      step("标记门后的落点", "在门的另一边放一个「空白」实体，到「实体」页把它的「位置编号」设成 2。",
           {"entities"},
           {on_event("放一个空白实体", "entity add", {{"sprite", "blank"}}),
            holds("场景里有 #2 落点",
                  [](const LessonContext& c) {
                    // Unlike the portal lesson, everything happens in one scene, so the landing
                    // point is searched in the open one. Sprite and number must belong to the same
                    // entity: a coin numbered 2 or a blank numbered 1 is passed over.
                    for (const auto& e : current_scene(c).entities)
                      if (e.spriteId == "blank" && e.spawn == 2) return true;
                    return false;
                  })}),
      step("写判断脚本",
           "选中门卫，在「碰到时脚本」里写：if $A >= 1 { goto 2 } else { toast \"先去找钥匙\" } —— "
           "有钥匙才送你到门后的 #2。",
           {"entities"},
           {holds("门卫脚本里有 if 判断",
                  [](const LessonContext& c) {
                    // The sprite is named here, so an "if" in the coin's script does not count; it
                    // has to be on a villager.
                    return entity_script(c, "npc", [](const std::string& s) { return has_word(s, "if"); });
                  }),
            holds("门卫脚本里有 goto 2",
                  [](const LessonContext& c) {
                    // The number is bounded as in the script lesson: "goto 2" passes, also
                    // directly before a closing brace, while "goto 20" and "goto 2.5" do not.
                    return entity_script(c, "npc", [](const std::string& s) {
                      return matches(s, R"((^|[^A-Za-z0-9_])goto\s+2([^A-Za-z0-9_.]|$))");
                    });
                  })}),
      step("运行验收", "点顶部「运行」：先碰门卫试试，再去捡钥匙回来，看门卫放不放你过去。", {}, {ran()},
           "run"),
  };
}
}  // namespace tw::lessons
