// Tile animation in CHR RAM (NMI) and the action frames of sprites (frame loop).
#include <string>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {

namespace {

// The per-frame part of the tile animations. One pass counts each animation down and, in the
// same pass, looks for the one to upload: every cycle of the vertical blank counts beside a row
// or column flush and a music step, and every byte of code beside the game's routines.
void emit_animtick(EngineText& out, int count) {
  out.code(R"(
; ============ 图块动画（NMI） ============
; 每个动画倒数到 0 就换下一帧。每次 NMI 只写一个 16 字节图案：在画面上
; 还不是当前帧的动画里，挑最久没写过的（animT 记着上次写出时的 frame；
; 一样久就挑编号小的：从大号往小号找，一样久也换），所以同时到期的动画一个也不会被饿着。
animtick:
)");
  if (count == 0) {
    out.code("  rts              ; 没有图块动画\n");
    return;
  }
  out.code(R"(
  lda #0
  sta addrL        ; 最久的等待
  lda #$ff
  sta avtmp        ; 选中的动画（$ff = 没有）
  ldx #animCount-1
atloop:
  dec animW,x
  bne atcheck
  lda animWt,x
  sta animW,x
  inc animF,x
  lda animF,x
  cmp animFc,x
  bcc atcheck
  lda #0
  sta animF,x
atcheck:
  lda animF,x
  cmp animS,x
  beq atnext       ; 画面上已是当前帧
  lda frame
  sec
  sbc animT,x      ; 距上次写出的帧数
  cmp addrL
  bcc atnext
  sta addrL
  stx avtmp
atnext:
  dex
  bpl atloop
  ldx avtmp
  bpl atwrite
  rts
atwrite:
  lda frame
  sta animT,x
  lda animF,x
  sta animS,x
  sta avtmp
  txa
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
  lda actf,x       ; 一格实体这一帧的图案
  clc
  adc acttab,y
  sta acttile,x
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
