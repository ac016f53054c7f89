// Tile animation in CHR RAM (NMI) and the action frames of sprites (frame loop).
#include "core/publish/engine/engine_text.h"

namespace tw::engine {

void emit_animation(EngineText& out, const EngineParams& p, const Layout& l) {
  out.code(R"(
; ============ 图块动画（NMI） ============
; 每个动画倒数到 0 就换下一帧并排队；每次 NMI 只写队首的一个 16 字节图案，
; 先到先写（同一帧到期的按编号从小到大），所以再多的动画也轮得到。
animtick:
  lda #%10001000
  sta ppuctrl
  ldx #0
atloop:
  cpx animN
  bcs atwrite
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
  bcc atqueue
  lda #0
  sta animF,x
atqueue:
  lda abit,x
  bit animP
  bne atnext       ; 已在队里：保持原来的位置
  ora animP
  sta animP
  ldy animQn
  txa
  sta animQ,y
  inc animQn
atnext:
  inx
  jmp atloop
atwrite:
  lda animQn
  beq atdone
  ldx animQ
  ldy #0
atshift:
  lda animQ+1,y
  sta animQ,y
  iny
  cpy #7
  bne atshift
  dec animQn
  lda abit,x
  eor #$ff
  and animP
  sta animP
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
atcopy:
  lda (ptr2),y
  sta ppudata
  iny
  cpy #16
  bne atcopy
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
