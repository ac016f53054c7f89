// The frame loop, the vertical-blank interrupt, the controllers and the player shadows.
#include <string>
#include <vector>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

// Per-player arrays and the zero-page shadows of the current player.
std::vector<std::pair<const char*, const char*>> shadows(const Layout& l) {
  // Each pair is the array indexed by player and its zero-page shadow. loadhero and savehero are
  // both generated from this list, so a field added here is copied in and written back; one left
  // out would carry over from one player to the next.
  std::vector<std::pair<const char*, const char*>> s = {{"pxl", "sprwxL"},   {"pxh", "sprwxH"},
                                                        {"pyl", "spryL"},    {"pyh", "spryH"},
                                                        {"pjmp", "jumpcnt"}, {"pstep", "stepv"}};
  if (l.platformer) {
    s.insert(s.end(), {{"pvy", "vy"},
                       {"pvdir", "vydir"},
                       {"pvacc", "vacc"},
                       {"pvhold", "vhold"},
                       {"pvcut", "vcut"},
                       {"pvx", "vx"},
                       {"pvxdir", "vxdir"},
                       {"pvxacc", "vxacc"},
                       {"pcoyote", "coyote"},
                       {"pbuf", "jbuf"}});
  } else {
    s.push_back({"pstepy", "stepvy"});
  }
  return s;
}

}  // namespace

void emit_frame(EngineText& out, const EngineParams& p, const Layout& l) {
  // The wait reads frame after the last pass has finished, so a pass that runs over a display
  // frame skips it instead of catching up.
  out.code(R"(
; ============ 主循环：每个显示帧一次 ============
main:
  lda frame
mwait:
  cmp frame
  beq mwait
)");
  if (l.popups > 0) {
    out.code(R"(
  lda popOn
  beq mplay
  jsr popframe     ; 弹窗开着：游戏暂停
  jmp main
mplay:
)");
  }
  // The loop tests curp after its body, so player 0 is handled whatever pcount holds. X is set
  // again before savehero, which indexes by it. pad1,x reads the second controller for player 1,
  // so pad2 must lie directly behind pad1.
  out.code(R"(
  jsr readpad
  jsr cyctick
  jsr entai
  jsr sprtick
  lda #0
  sta curp
mplayer:
  ldx curp
  jsr loadhero
  ldx curp
  lda pad1,x
  sta pad
  lda pinv,x
  beq mnoinv
  dec pinv,x
mnoinv:
  jsr esolid
  jsr movehero
  jsr jumphero
  ldx curp
  jsr savehero
  inc curp
  lda curp
  cmp pcount
  bcc mplayer
)");
  if (p.pshoot) out.line("  jsr plshoot");
  if (l.bullets) out.code("  jsr bulletfire\n  jsr bulletmove\n");
  // The camera moves after all players have moved. The cell routine then derives the column or row
  // from it, the prep routine compares that with the last one, and the sprite routines subtract
  // the final camera position.
  if (p.autoScroll)
    out.code("  jsr autoscroll\n  jsr clampwin\n");
  else
    out.code("  jsr calcmid\n  jsr followcam\n");
  out.code(l.vertical ? "  jsr calcy\n  jsr preprow\n" : "  jsr calccol\n  jsr prepcol\n");
  out.code("  jsr updateoam\n  jsr drawhearts\n  jsr entityoam\n");
  if (l.bullets) out.line("  jsr bulletoam");
  if (l.hudLive) out.line("  jsr hudnum");
  out.code(R"(
  jmp main

; ============ 垂直消隐（NMI）：只做必须在消隐里做的 PPU 工作 ============
nmi:
  pha
  txa
  pha
  tya
  pha
  inc frame
  lda #0
  sta oamaddr
  lda #$02
  sta spritedma    ; 精灵页 $0200 → OAM
)");
  // An open pop-up skips the map and animation writes, but setscroll still runs.
  if (l.popups > 0) out.code("  lda popOn\n  bne nmidone\n");
  // The flush and animtick change ppuctrl and the PPU address, which also disturbs the scroll, so
  // setscroll has to come after them.
  out.line(l.vertical ? "  jsr flushrow" : "  jsr flushcol");
  out.line("  jsr animtick");
  if (l.hudBg && l.hudLive) out.line("  jsr hudput");
  out.code(R"(
nmidone:
  jsr setscroll
nmippu:            ; PPU 的工作到这里做完
)");
  if (l.audio) {
    // Sound after the scroll registers: a long step can only delay the sound, never the scroll
    // of the next picture. While a pop-up is open popframe runs audtick instead.
    if (l.popups > 0) out.code("  lda popOn\n  bne nmiout\n");
    out.line("  jsr audtick      ; 放在最后：超时只会推迟声音");
  }
  // The registers come back in the reverse of the order in which nmi pushed them: Y, X, A.
  out.code(R"(
nmiout:
  pla
  tay
  pla
  tax
  pla
  rti

irq:
  rti

; 手柄：先写 1 再写 0 锁存，读 8 次；A 键落在第 7 位
readpad:
  lda #1
  sta joy1
  lda #0
  sta joy1
  ldx #8
rploop:
  lda joy1
  lsr a
  rol pad1
  lda joy2
  lsr a
  rol pad2
  dex
  bne rploop
  rts

; 把玩家 X 的数据抄进零页影子
loadhero:
)");
  for (const auto& [array, shadow] : shadows(l)) {
    out.line(std::string("  lda ") + array + ",x");
    out.line(std::string("  sta ") + shadow);
  }
  out.code(R"(
  rts

; 把零页影子写回玩家 X
savehero:
)");
  for (const auto& [array, shadow] : shadows(l)) {
    out.line(std::string("  lda ") + shadow);
    out.line(std::string("  sta ") + array + ",x");
  }
  out.code("  rts\n\n");
}

}  // namespace tw::engine
