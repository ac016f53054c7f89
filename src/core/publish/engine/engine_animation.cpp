// Tile animation in CHR RAM (NMI) and the action frames of sprites (frame loop).
#include <string>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {

namespace {

// The per-frame part of the tile animations, unrolled over the exported animations: every
// instruction of the vertical blank counts beside a row or column flush and a music step.
void emit_animtick(EngineText& out, int count) {
  out.code(R"(
; ============ 图块动画（NMI） ============
; 每个动画倒数到 0 就换下一帧。每次 NMI 只写一个 16 字节图案：在画面上
; 还不是当前帧的动画里，挑最久没写过的（animT 记着上次写出时的 frame；
; 一样久就挑编号小的），所以同时到期的动画一个也不会被饿着。
; 动画个数是定数，所以逐个展开，不用循环。
animtick:
)");
  if (count == 0) {
    out.code("  rts              ; 没有图块动画\n");
    return;
  }
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i), e = std::to_string(8 * i);
    out.line("  dec animW+" + n);
    out.line("  bne atc" + n);
    out.line("  lda animtab+" + e + "+1");
    out.line("  sta animW+" + n);
    out.line("  ldx animF+" + n);
    out.line("  inx");
    out.line("  cpx animtab+" + e);
    out.line("  bcc atf" + n);
    out.line("  ldx #0");
    out.line("atf" + n + ":");
    out.line("  stx animF+" + n);
    out.line("atc" + n + ":");
  }
  out.code(R"(
  lda #0
  sta addrL        ; 最久的等待
  sta addrH        ; 等待写出的动画（animP）
  ldy #$ff
)");
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    out.line("  lda animF+" + n);
    out.line("  cmp animS+" + n);
    out.line("  beq ats" + n);
    out.line("  lda addrH");
    out.line("  ora #" + std::to_string(1 << i));
    out.line("  sta addrH");
    out.line("  lda frame");
    out.line("  sec");
    out.line("  sbc animT+" + n);
    out.line("  cmp addrL");
    out.line("  bcc ats" + n);
    out.line("  bne atb" + n);
    out.line("  cpy #$ff");
    out.line("  bne ats" + n);
    out.line("atb" + n + ":");
    out.line("  sta addrL");
    out.line("  ldy #" + n);
    out.line("ats" + n + ":");
  }
  out.code(R"(
  cpy #$ff
  bne atwrite
  lda #0
  sta animP
  rts
atwrite:
  lda addrH
  eor abit,y
  sta animP
  lda frame
  sta animT,y
  lda animF,y
  sta animS,y
  sta avtmp
  tya
  asl a
  asl a
  asl a
  tax
  clc
  adc avtmp
  tay
  lda animtab+4,y  ; 当前帧的源图案 × 16 + chrdata（chrdata 的低字节是 0）
  pha
  asl a
  asl a
  asl a
  asl a
  sta ptr2
  pla
  lsr a
  lsr a
  lsr a
  lsr a
  clc
  adc #>chrdata
  sta ptr2H
  lda #%10001000   ; 步长 1（写列时用了步长 32）
  sta ppuctrl
  lda animtab+2,x  ; 目标图案（表 0）
  tax
  lsr a
  lsr a
  lsr a
  lsr a
  bit ppustatus
  sta ppuaddr
  txa
  asl a
  asl a
  asl a
  asl a
  sta ppuaddr
  ldy #0
)");
  for (int i = 0; i < 16; ++i) out.code("  lda (ptr2),y\n  sta ppudata\n  iny\n");
  out.code(R"(
atdone:
  rts
)");
}

}  // namespace

void emit_animation(EngineText& out, const EngineParams& p, const Layout& l) {
  emit_animtick(out, l.anims);
  out.code(R"(
; ============ 动作帧 ============
; 每个动作倒数到 0 换下一帧；主角图案 = 默认动作首图案 + 当前帧 × 格数
sprtick:
)");
  if (l.actions > 0) {
    out.code(R"(
  ldx #0
  ldy #0
stloop:
  dec actw,x
  bne stnext
  lda acttab+2,y
  sta actw,x
  inc actf,x
  lda actf,x
  cmp acttab+1,y
  bcc stnext
  lda #0
  sta actf,x
stnext:
  iny
  iny
  iny
  inx
  cpx #actionCount
  bne stloop
)");
  }
  if (p.heroAction >= 0 && p.heroAction < l.actions) {
    out.constant("heroBase", 0xD7A0 + 3 * p.heroAction, true, "主角默认动作在动作表里的位置");
    out.code(R"(
  ldx #heroAction
  lda actf,x
  sta tmp
  lda #0
  ldy #heroCells
sthmul:
  clc
  adc tmp
  dey
  bne sthmul
  clc
  adc heroBase
  sta herotile
  rts
)");
  } else {
    out.code(R"(
  lda #0
  sta herotile
  rts
)");
  }
  out.line("");
}

}  // namespace tw::engine
