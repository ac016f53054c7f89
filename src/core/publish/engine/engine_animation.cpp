// Tile animation in CHR RAM (NMI) and the action frames of sprites (frame loop).
#include <string>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {

void emit_animation(EngineText& out, const EngineParams& p, const Layout& l) {
  out.code(R"(
; ============ 图块动画（NMI） ============
; 每个动画倒数到 0 就换下一帧。每次 NMI 只写一个 16 字节图案：在画面上
; 还不是当前帧的动画里，挑最久没写过的（一样久就挑编号小的），
; 所以同时到期的动画一个也不会被饿着。
animtick:
  lda #%10001000
  sta ppuctrl
  ldx #0
atloop:
  cpx animN
  bcs atpick
  lda animA,x
  bmi atold
  inc animA,x      ; 距上次写出的帧数（到 128 为止）
atold:
  dec animW,x
  bne atnext
  txa
  asl a
  asl a
  asl a
  tay
  lda animtab+1,y
  sta animW,x
  inc animF,x
  lda animF,x
  cmp animtab,y
  bcc atnext
  lda #0
  sta animF,x
atnext:
  inx
  jmp atloop
atpick:
  lda #0
  sta addrL        ; 最久的等待
  sta addrH        ; 等待写出的动画（animP）
  ldy #$ff
  ldx #0
atscan:
  cpx animN
  bcs atchosen
  lda animF,x
  cmp animS,x
  beq atsnext
  lda abit,x
  ora addrH
  sta addrH
  lda animA,x
  cpy #$ff
  beq atsbest
  cmp addrL
  bcc atsnext
  beq atsnext
atsbest:
  sta addrL
  txa
  tay
atsnext:
  inx
  jmp atscan
atchosen:
  cpy #$ff
  bne atwrite
  lda #0
  sta animP
  rts
atwrite:
  tya
  tax
  lda abit,x
  eor #$ff
  and addrH
  sta animP
  lda #0
  sta animA,x
  lda animF,x
  sta animS,x
  txa
  asl a
  asl a
  asl a
  sta avtmp
  clc
  adc animF,x
  tay
  lda animtab+4,y  ; 当前帧的源图案
  sta ptr2
  lda #0
  sta ptr2H
  asl ptr2
  rol ptr2H
  asl ptr2
  rol ptr2H
  asl ptr2
  rol ptr2H
  asl ptr2
  rol ptr2H
  lda ptr2
  clc
  adc #<chrdata
  sta ptr2
  lda ptr2H
  adc #>chrdata
  sta ptr2H
  ldy avtmp
  lda animtab+2,y  ; 目标图案（表 0）
  pha
  lsr a
  lsr a
  lsr a
  lsr a
  bit ppustatus
  sta ppuaddr
  pla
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
