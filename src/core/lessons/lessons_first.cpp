// Lessons 1-6: the canvas, variables, sprite actions, motion, windows and scene jumps.
#include "core/lessons/lesson_steps.h"
#include "core/lessons/lesson_tests.h"
#include "core/model/queries.h"

namespace tw::lessons {
namespace {
// Finds the action by its exact name, so the user must type it as the step tells them. The result
// points into the document and is null when either the frog or the action is missing. Three
// conditions of actor_steps rely on it.
const SpriteAction* frog_jump(const LessonContext& ctx) {
  const SpriteRecord* frog = find_sprite(*ctx.document, "frog");
  if (!frog) return nullptr;
  for (const auto& a : frog->actions)
    if (a.name == "跳跃") return &a;
  return nullptr;
}
}  // namespace

// The practice scene starts as plain sky, so the ground has to be painted before the goblin has
// anything to stand on. The paint condition asks for 6 matches of the "ground" tile, and paint
// with another tile does not count. The last step also tests the scene itself, so a goblin that
// was placed and then deleted leaves it incomplete.
std::vector<LessonStep> runner_steps() {
  return {
      step("认识图块：打开「图片」页",
           "右侧资源面板切到「图片」页，再点一下任意图块 —— 点图标就等于拿起画笔。每枚图块都是 8×8 / 4 色。",
           {"images"},
           {holds("右侧面板停在「图片」页", [](const LessonContext& c) { return tab_is(c, "images"); }),
            on_event("点过一枚图块当画笔", "panel brush")}),
      step("给关卡铺两行地面",
           "在图片页点一下「草皮地面」图标（图标即画笔），再在画布底部横着刷两行（上下叠两层，像铺地砖）—— "
           "至少 6 "
           "格，不然主角会掉下去。NES 每 2×2 格只能用一条配色，铺两行才能让Quorlin 和这里长得一模一样。",
           {"images"}, {on_event("用「草皮地面」刷出至少 6 格", "tile paint", {{"tile", "ground"}}, 6)}),
      step("放一只哥布林",
           "切到「精灵」页，点一下「哥布林」图标 —— "
           "点图标就等于拿起它；再到画布上点一下，它就站在你的地面上了。",
           {"sprites", "entities"}, {on_event("在场景里放一只哥布林", "entity add", {{"sprite", "goblin"}})}),
      step("运行看看",
           "点顶部「运行」（或按 F5）看看效果：WASD 移动 / J 跳跃，看看主角能不能站在刚才铺的地面上。", {},
           {ran(), holds("场景里已经有哥布林",
                         [](const LessonContext& c) { return scene_has_sprite(c, "goblin"); })},
           "run"),
  };
}

// The steps build on one another: the variable comes first, because both the window's text and the
// coin's effect refer to $A. The text condition has no field filter, so its empty list and the
// minimum of 1 are spelled out only to reach the last argument, "$A".
std::vector<LessonStep> score_steps() {
  return {
      step("新建变量 $A",
           "左侧点「⚙ 工程设置」，在「变量」里点「＋ 新建变量」—— 第一个变量就叫 $A，初始值 "
           "0。它就是这一课的分数。",
           {}, {holds("工程里有变量 $A", [](const LessonContext& c) { return has_variable(c, "A"); })}),
      step("做一块计分界面",
           "回到场景，右侧切到「界面」页，新建一块界面，把文字改成 COIN $A —— 运行时 $A 会换成当前分数。",
           {"ui"},
           {on_event("新建一块界面", "ui new"), on_event("界面文字里写了 $A", "ui text", {}, 1, "$A")}),
      step("摆两枚金币", "切到「精灵」页点一下「金币」，再在画布上点两下，摆出至少两枚金币。",
           {"sprites", "entities"}, {on_event("放至少 2 枚金币", "entity add", {{"sprite", "coin"}}, 2)}),
      step("让金币加分",
           "到「实体」页选中一枚金币，在「碰到时」里选「改变量」，变量选 A、数值写 1 —— 玩家碰到就 +1。",
           {"entities"},
           {on_event("给金币挂上「碰到时 改变量」", "entity effect", {{"sprite", "coin"}, {"type", "var"}}),
            holds("效果是 $A +1（正数）",
                  [](const LessonContext& c) {
                    // The event above shows that a variable effect was set on a coin, but not
                    // which variable or amount; this test reads them from the scene.
                    return entity_effect(c, "coin", "var", [](const TriggerEffect& fx) {
                      // Variable and sign are checked on the same effect: A with 1 or 5 passes, A
                      // with -1 or another variable with 1 does not. One such coin is enough, even
                      // if two were placed.
                      return fx.var == "A" && fx.amount > 0;
                    });
                  })}),
      step("跑一圈收金币", "点顶部「运行」，走过去碰一碰金币，看左上角的 COIN 数字往上涨。", {}, {ran()},
           "run"),
  };
}

// From the second step on, each step before the last uses the action created there. Its name is
// fixed in frog_jump and again in the frame rate pattern, so all of these must change together
// with the texts.
std::vector<LessonStep> actor_steps() {
  return {
      step("打开精灵页并选中青蛙",
           "右侧切到「精灵」页，在精灵格子里点一下「青蛙」，下面就会出现它的动作编辑器。", {"sprites"},
           {holds("右侧面板停在「精灵」页", [](const LessonContext& c) { return tab_is(c, "sprites"); }),
            holds("选中了「青蛙」", [](const LessonContext& c) { return c.selectedSprite == "frog"; })}),
      step("新增动作「跳跃」", "在青蛙的动作列表里点「＋ 动作」，把新动作的名字改成「跳跃」。", {"sprites"},
           {holds("青蛙多了一个叫「跳跃」的动作",
                  [](const LessonContext& c) { return frog_jump(c) != nullptr; })}),
      step("给动作加第 2 帧",
           "选中「跳跃」，点「＋ 帧」复制出第 2 帧，再在像素画板上把青蛙画得高一点、腿伸直。", {"sprites"},
           {holds("「跳跃」已经有 2 帧以上",
                  [](const LessonContext& c) {
                    // The action may be gone again, for instance if the user renamed it, so the
                    // pointer is tested before its frames are counted.
                    const SpriteAction* a = frog_jump(c);
                    // The count covers the whole action: the frame it starts with plus one copy
                    // gives the 2 required.
                    return a && a->frames.size() >= 2;
                  })}),
      step("把帧率调成 8", "在「跳跃」的帧率里填 8 —— 每秒 8 帧，跳起来更利落。", {"sprites"},
           {on_event("把「跳跃」的帧率改成 8", "sprite action fps",
                     {{"sprite", "frog"}, {"action", "跳跃"}, {"fps", "8"}})}),
      step("放青蛙并设运动动作",
           "点一下「青蛙」图标再点画布放一只；然后到「实体」页，把它的「运动动作」选成「跳跃」。",
           {"sprites", "entities"},
           {on_event("在场景里放一只青蛙", "entity add", {{"sprite", "frog"}}),
            holds("青蛙的运动动作设成了「跳跃」",
                  [](const LessonContext& c) {
                    // An entity stores its motion by action id, not by name, so the action is
                    // looked up first and its id compared.
                    const SpriteAction* a = frog_jump(c);
                    if (!a) return false;
                    // One frog with the right action suffices; other frogs in the scene may keep
                    // another.
                    for (const auto& e : current_scene(c).entities)
                      if (e.spriteId == "frog" && e.moveActionId == a->id) return true;
                    return false;
                  })}),
      step("运行看看动画", "点顶部「运行」，看青蛙动起来时是不是换成了两帧的「跳跃」。", {}, {ran()}, "run"),
  };
}

// The behavior pattern names both sprite and value, so changing a different entity, or giving the
// villager another algorithm, does not complete that step.
std::vector<LessonStep> walker_steps() {
  return {
      step("放一个村民", "右侧「精灵」页点一下「村民」，再到画布上点一下放好。", {"sprites", "entities"},
           {on_event("在场景里放一只村民", "entity add", {{"sprite", "npc"}})}),
      step("改成「直行」", "到「实体」页选中村民，把「运动算法」改成「直行」—— 它会沿一条线来回走。",
           {"entities"},
           {on_event("把村民的运动算法改成「直行」", "entity behavior",
                     {{"sprite", "npc"}, {"behavior", "walker"}})}),
      step("调速度", "在同一页把村民的「速度」调到 0.8 以上，走起来才看得出来。", {"entities"},
           {on_event("调过村民的速度", "entity speed", {{"sprite", "npc"}}),
            holds("速度 ≥ 0.8",
                  [](const LessonContext& c) {
                    // The event beside this test shows that the speed was touched, and this test
                    // that the result is high enough. A change to 0.5 meets only the first; one to
                    // 0.8 meets both. With several villagers, a single fast one is enough.
                    for (const auto& e : current_scene(c).entities)
                      if (e.spriteId == "npc" && e.speed >= 0.8) return true;
                    return false;
                  })}),
      step("运行看看", "点顶部「运行」，看村民是不是自己在村子里走起来了。", {}, {ran()}, "run"),
  };
}

// The lesson makes the window before the villager, because the villager's effect has to select an
// existing window.
std::vector<LessonStep> dialog_steps() {
  return {
      step("打开「界面」页", "右侧资源面板切到「界面」页，这里放对话框、状态栏和菜单。", {"ui"},
           {holds("右侧面板停在「界面」页", [](const LessonContext& c) { return tab_is(c, "ui"); })}),
      step("新建一块对话框", "点「新建界面」，类型选「对话框」，再把文字改成村民要说的话。", {"ui"},
           {on_event("新建一块界面", "ui new"), holds("界面是「对话框」类型",
                                                      [](const LessonContext& c) {
                                                        // Windows are searched in the whole project's assets
                                                        // rather than in the current scene, so a text box
                                                        // counts wherever it is used.
                                                        for (const auto& w : c.document->assets.ui)
                                                          if (w->kind == "textbox") return true;
                                                        return false;
                                                      })}),
      step("勾上「弹出型」", "在这块对话框上勾选「弹出型」—— 平时不显示，碰到时才弹出来。", {"ui"},
           {on_event("把界面设成弹出型", "ui popup"), holds("已经有弹出型界面",
                                                            [](const LessonContext& c) {
                                                              // Any pop-up window satisfies this, whatever its
                                                              // kind; the kind was already tested in the step
                                                              // before.
                                                              for (const auto& w : c.document->assets.ui)
                                                                if (w->popup) return true;
                                                              return false;
                                                            })}),
      step("放村民并挂弹出",
           "「精灵」页点「村民」放到画布上，再到「实体」页给它的「碰到时」选「弹出界面」，选中刚才那块对话框"
           "。",
           {"sprites", "entities"},
           {on_event("在场景里放一只村民", "entity add", {{"sprite", "npc"}}),
            holds("村民挂上了「弹出界面」",
                  [](const LessonContext& c) {
                    // The predicate accepts each effect it is given, so only the type "popup" on a
                    // villager matters and not which window it opens.
                    return entity_effect(c, "npc", "popup", [](const TriggerEffect&) { return true; });
                  })}),
      step("运行看看", "点顶部「运行」，走到村民身边，对话框就会弹出来；按「动作」键（K）关掉。", {}, {ran()},
           "run"),
  };
}

// The order matters here: the second scene and its landing point must exist before the villager's
// jump can name them. The scene conditions read the document directly, because the lesson switches
// between two scenes.
std::vector<LessonStep> portal_steps() {
  return {
      step(
          "新建第二关", "在左侧工程结构里点「新建场景」，做出第二关。", {},
          {on_event("新建一个场景", "scene new"),
           holds("工程里有两个场景", [](const LessonContext& c) { return c.document->scenes.size() >= 2; })}),
      step("在第二关放落点",
           "打开第二关，在「精灵」页选「空白」放到画布上，再到「实体」页把它的「位置编号」设成 1 —— "
           "运行时它看不见，只当落点。",
           {"entities"},
           {on_event("放一个空白实体", "entity add", {{"sprite", "blank"}}),
            holds("第二关里有 #1 落点",
                  [](const LessonContext& c) {
                    // The search does not depend on which scene is open, so the landing point is
                    // still found after the user returns to the first one.
                    const auto& scenes = c.document->scenes;
                    // Starting at index 1 leaves out the first scene, where a blank entity
                    // numbered 1 would not be a target in another level. With two scenes only
                    // index 1 is examined; further scenes would count as well.
                    for (std::size_t i = 1; i < scenes.size(); ++i)
                      for (const auto& e : scenes[i]->entities)
                        if (e.spriteId == "blank" && e.spawn == 1) return true;
                    return false;
                  })}),
      step("回第一关放村民", "切回第一关的标签，在「精灵」页点「村民」再点画布，放一只村民当传送员。",
           {"sprites", "entities"},
           {on_event("第一关里放一只村民", "entity add", {{"sprite", "npc"}}),
            holds("第一关确实有村民",
                  [](const LessonContext& c) {
                    // The guard comes before front(), which is undefined on an empty list. The
                    // first scene is read explicitly, because the event pattern alone would also
                    // match a villager placed in the second one.
                    if (c.document->scenes.empty()) return false;
                    for (const auto& e : c.document->scenes.front()->entities)
                      if (e.spriteId == "npc") return true;
                    return false;
                  })}),
      step("挂上跳转效果", "在「实体」页选中村民，「碰到时」选「跳转位置编号」，编号 1、关卡选第二关。",
           {"entities"},
           {on_event("给村民挂上「跳转位置编号」", "entity effect", {{"sprite", "npc"}, {"type", "spawn"}}),
            holds("目标是第二关的 #1",
                  [](const LessonContext& c) {
                    // Index 1 is valid only with at least two scenes, and the user may have
                    // deleted the second one since it was made.
                    if (c.document->scenes.size() < 2) return false;
                    const std::string second = c.document->scenes[1]->id;
                    // Number and scene must match on one effect, so number 1 without the second
                    // scene's id is not accepted. entity_effect looks in the open scene, so the
                    // condition holds only while the scene with the villager is the current one.
                    return entity_effect(c, "npc", "spawn", [&](const TriggerEffect& fx) {
                      return fx.spawn == 1 && fx.sceneId == second;
                    });
                  })}),
      step("走过去试试", "点顶部「运行」，走去碰一下村民 —— 画面会切到第二关的 #1 落点。", {}, {ran()},
           "run"),
  };
}
}  // namespace tw::lessons
