// Players, entities and bullets: the frame loop's entry points. Movement, collisions, touch
// effects, behaviours and the bullet pool are written into these routines; until then each
// returns at once, so the player stands where it starts and entities are not drawn.
#include "core/publish/engine/engine_text.h"

namespace tw::engine {

void emit_actors(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ============ 玩家、实体与子弹 ============");
  out.stand_in("cyctick", "每 0.1 秒：实体的移动 / 休息阶段");
  out.stand_in("entai", "实体按行为移动");
  out.stand_in("esolid", "玩家碰实体：阻挡、危险、传送、改变量、弹窗、音效");
  out.stand_in("movehero", "玩家水平（俯视时也含竖直）移动");
  out.stand_in("jumphero", l.platformer ? "起跳、切跳、重力" : "俯视小跳");
  out.stand_in("entityoam", "实体精灵");
  if (p.pshoot) out.stand_in("plshoot", "1P 按 B 射击");
  if (l.bullets) {
    out.stand_in("bulletfire", "射手开火");
    out.stand_in("bulletmove", "子弹移动与命中");
    out.stand_in("bulletoam", "子弹精灵");
  }
  out.line("");
}

void emit_windows(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ============ 弹窗、状态栏与红心 ============");
  if (l.popups > 0) {
    out.stand_in("popen", "打开弹窗 A（不改 X）");
    out.stand_in("popframe", "弹窗开着时代替游戏运行");
  }
  if (l.hudSpr) out.stand_in("hudinit", "精灵状态栏放进精灵页");
  if (l.hudBg) out.stand_in("hudbgfill", "背景状态栏写进名称表 0");
  if (l.hudLive) out.stand_in("hudnum", "变量变了就更新状态栏数字");
  if (l.hudBg && l.hudLive) out.stand_in("hudput", "NMI：写出等待中的状态栏数字");
  out.stand_in("drawhearts", l.hearts ? "红心精灵" : "没有红心");
  (void)p;
  out.line("");
}

void emit_sound(EngineText& out, const EngineParams& p, const Layout& l) {
  if (!l.audio) return;
  out.line("; ============ 声音 ============");
  out.stand_in("audioinit", "声音芯片与音乐头");
  out.stand_in("audtick", "NMI：推进音乐与音效");
  out.stand_in("sfxplay", "播放音效 A（不改 X）");
  (void)p;
  out.line("");
}

}  // namespace tw::engine
