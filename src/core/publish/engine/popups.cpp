// Pop-up windows: opening (with a short queue), the pop-up frame that runs instead of the game,
// the full-screen redraw, the cursor, the choice actions and closing back to the game.
//
// Choices made here, so that the console plays the play-test's game:
// - A pop-up opened while another is shown waits in a queue of four (two signs touched in the
//   same frame both show, one after the other); closing one opens the next without drawing
//   the game in between.
// - A or B on controller 1, or on controller 2 while two play, confirms, once all of them were
//   seen released since the pop-up opened; Up and Down count as new presses only against the
//   buttons already held when it opened.
// - A choice that brings player 2 in places it at its start with full hearts, as the play-test
//   adds a fresh player (also after it was sent away by a one-player choice).
// - Closing counts A as held for both players (no jump from the key that closed it) and
//   empties their jump buffers.
// - The music plays on while a pop-up is shown: the pop-up frame runs the sound driver's tick
//   (the NMI skips it while a pop-up is open); only the redraws with NMI off pause it.
#include <string>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

const char* kOpen = R"(
; 打开弹窗 A（不改 X、Y）：已有弹窗开着就排队（最多 4 个）
popen:
  cmp #popCount
  bcs poret
  sty popTmp
  ldy popOn
  bne poqueue
  sta popIdx
  jsr popstart
  ldy popTmp
  rts
poqueue:
  ldy popQn
  cpy #4
  bcs pofull
  sta popQ,y
  inc popQn
pofull:
  ldy popTmp
poret:
  rts

; 弹窗开始：选中第 0 项，下一帧画出；已按住的键要先松开
popstart:
  lda #0
  sta popSel
  sta popArm
  lda pad1
  and #$0c
  sta popLat
  lda #1
  sta popOn
  sta popNew
  rts

; ptr = 第 popIdx 个弹窗的 16 字节头
pophdr:
  lda popIdx
  asl a
  asl a
  asl a
  asl a
  clc
  adc #<popdat
  sta ptr
  lda #>popdat
  adc #0
  sta ptrH
  rts
)";

std::string frame_code(const Layout& l) {
  std::string s = R"(
; 弹窗开着时每帧代替游戏运行
popframe:
  lda popNew
  beq pfpad
  jsr popdraw
  lda #0
  sta popNew
pfpad:
)";
  if (l.audio) s += "  jsr audtick      ; 弹窗开着音乐照放（NMI 此时不推进声音）\n";
  s += R"(  jsr readpad
  lda popLat       ; 上下：只认新按下的
  eor #$ff
  sta tmp
  lda pad1
  and #$0c
  sta popLat
  and tmp
  sta tmp
  ldx popN
  beq pfcur
  and #$08
  beq pfnoup
  lda popSel       ; 上：第一项再往上是最后一项
  bne pfup
  stx popSel
pfup:
  dec popSel
pfnoup:
  lda tmp
  and #$04
  beq pfcur
  inc popSel       ; 下：最后一项再往下是第一项
  lda popSel
  cmp popN
  bcc pfcur
  lda #0
  sta popSel
pfcur:
  jsr popcursor
  lda pcount       ; 确认：任一玩家的 A 或 B
  cmp #2
  lda pad1
  bcc pfone
  ora pad2
pfone:
  and #$c0
  bne pfpress
  lda #1
  sta popArm       ; 都松开过了才认确认
  rts
pfpress:
  lda popArm
  beq pfret
  jsr popact
  jmp popclose
pfret:
  rts

; 游标精灵（精灵 0）：没有选项就藏起来
popcursor:
  lda popN
  bne pcshow
  lda #$f0
  sta $0200
  rts
pcshow:
  lda popCRow
  clc
  adc popSel
  asl a
  asl a
  asl a
  clc
  adc #1
  sta $0200
  lda #popCursor
  sta $0201
  lda popAttr
  sta $0202
  lda popCur
  asl a
  asl a
  asl a
  sta $0203
  rts
)";
  return s;
}

// The redraw: NMI and rendering off, the frame, the text and the choices.
const char* kDraw = R"(
; 整屏画弹窗：关 NMI 与画面，画边框、文字与选项，再打开
popdraw:
  lda #0
  sta ppuctrl
  sta ppumask
  lda #$f0         ; 弹窗开着时不画别的精灵
  ldx #0
pdoam:
  sta $0200,x
  inx
  bne pdoam
  jsr pophdr
  ldy #0
  lda (ptr),y
  sta popRow0
  iny
  lda (ptr),y
  sta popCRow
  iny
  lda (ptr),y
  sta popN
  iny
  lda (ptr),y
  and #3
  sta popAttr
  iny
  lda (ptr),y
  sta popCol
  iny
  lda (ptr),y
  sta popCur
  ldy #10
  lda (ptr),y
  sta popPlain
  bit ppustatus
  lda #$20
  sta ppuaddr
  lda #$00
  sta ppuaddr
  ldx #popSolid    ; 边框图块（纯文字弹窗没有边框）
  lda popPlain
  beq pdring
  ldx #0
pdring:
  ldy #32
pdtop:
  stx ppudata
  dey
  bne pdtop
  lda #28
  sta popTmp
pdrow:
  stx ppudata
  lda #0
  ldy #30
pdin:
  sta ppudata
  dey
  bne pdin
  stx ppudata
  dec popTmp
  bne pdrow
  ldy #32
pdbot:
  stx ppudata
  dey
  bne pdbot
  lda popAttr      ; 四个象限都用弹窗的调色板：pal × $55
  sta tmp
  asl a
  asl a
  ora tmp
  sta tmp
  asl a
  asl a
  asl a
  asl a
  ora tmp
  ldy #64
pdattr:
  sta ppudata
  dey
  bne pdattr
  lda #$3f         ; 底色变黑
  sta ppuaddr
  lda #$00
  sta ppuaddr
  lda #$0f
  sta ppudata
  ldy #6           ; 文字：10 换行，0 结束，第 30 行起不画
  lda (ptr),y
  sta ptr2
  iny
  lda (ptr),y
  sta ptr2H
  lda popRow0
  sta popTmp
  cmp #30
  bcs pdchoices
  jsr pdline
pdtext:
  ldy #0
  lda (ptr2),y
  beq pdchoices
  inc ptr2
  bne pdtnc
  inc ptr2H
pdtnc:
  cmp #10
  bne pdchar
  inc popTmp
  lda popTmp
  cmp #30
  bcs pdchoices
  jsr pdline
  jmp pdtext
pdchar:
  clc
  adc #popGlyph0
  sta ppudata
  jmp pdtext
pdchoices:
  ldy #8           ; 选项：第 i 项在 popCRow + i 行，先是长度再是字符
  lda (ptr),y
  sta ptr2
  iny
  lda (ptr),y
  sta ptr2H
  lda popCRow
  sta popTmp
  ldx #0
pdcloop:
  cpx popN
  bcs pddone
  lda popTmp
  cmp #30
  bcs pddone
  jsr pdline
  ldy #0
  lda (ptr2),y
  sta tmp
  beq pdcnext
pdcchar:
  iny
  lda (ptr2),y
  clc
  adc #popGlyph0
  sta ppudata
  cpy tmp
  bne pdcchar
pdcnext:
  lda ptr2
  clc
  adc #32
  sta ptr2
  lda ptr2H
  adc #0
  sta ptr2H
  inc popTmp
  inx
  jmp pdcloop
pddone:
  bit ppustatus
  jsr scron        ; 名称表 0，卷屏 (0, 0)，NMI 打开
  jmp popcursor

; PPU 地址 = $2000 + popTmp × 32 + popCol
pdline:
  lda popTmp
  lsr a
  lsr a
  lsr a
  ora #$20
  sta ppuaddr
  lda popTmp
  asl a
  asl a
  asl a
  asl a
  asl a
  clc
  adc popCol
  sta ppuaddr
  rts
)";

// The selected choice's action.
const char* kAct = R"(
; 选项动作：0 只关闭，1 改变量，2 设人数
popact:
  lda popN
  beq paret
  jsr pophdr
  ldy #8
  lda (ptr),y
  tax
  iny
  lda (ptr),y
  sta ptrH
  stx ptr
  lda popSel       ; 第 popSel 条记录（每条 32 字节）
  asl a
  asl a
  asl a
  asl a
  asl a
  clc
  adc ptr
  sta ptr
  bcc pahi
  inc ptrH
pahi:
  ldy #27
  lda (ptr),y
  cmp #1
  beq pavar
  cmp #2
  bne paret
  iny              ; 人数：0 不变，1 单人，2 以上双人
  lda (ptr),y
  beq paret
  cmp #2
  bcc paset
  lda pcount
  cmp #2
  beq paret
  lda #1           ; 2P 加入：在它的出生点，红心满，运动清零
  sta curp
  jsr respawnp
  lda #heartCount
  sta phrt+1
  lda #0
  sta pinv+1
  ldx #0           ; 影子换回 1P（最后装入的玩家）
  jsr loadhero
  lda #2
paset:
  sta pcount
paret:
  rts
pavar:
  iny
  lda (ptr),y
  cmp #20
  bcs paret
  tax
  iny
  lda (ptr),y
  clc
  adc vars,x
  sta vars,x
  rts
)";

std::string close_code(const Layout& l) {
  std::string s = R"(
; 关弹窗：队列里还有就接着画下一个；否则关 NMI 与画面，把游戏画面整个画回来
popclose:
  lda popQn
  beq pcfinal
  lda popQ
  sta popIdx
  ldx #0
pcshift:
  lda popQ+1,x
  sta popQ,x
  inx
  cpx #3
  bne pcshift
  dec popQn
  jmp popstart
pcfinal:
  lda #0
  sta popOn
  sta ppuctrl
  sta ppumask
  bit ppustatus
  lda #$3f         ; 底色换回调色板第 0 字节
  sta ppuaddr
  lda #$00
  sta ppuaddr
  lda palette
  sta ppudata
)";
  s += l.vertical ? "  jsr calcy\n" : "  jsr calccol\n";
  s += "  jsr oaminit\n";
  if (l.platformer) {
    s += R"(  lda #1           ; 关窗的键不算跳：A 记为按住，跳跃缓冲清空
  sta pvhold
  sta pvhold+1
  lda #0
  sta pbuf
  sta pbuf+1
)";
  }
  s += "  jmp redraw       ; 两张名称表（和背景状态栏）从地图重画，打开画面\n";
  return s;
}

}  // namespace

void emit_popups(EngineText& out, const EngineParams& p, const Layout& l) {
  if (l.popups <= 0) return;
  out.line("; ---- 弹窗 ----");
  out.constant("popSolid", p.popSolid, false, "边框图块");
  out.constant("popGlyph0", (p.popGlyphBase - 32) & 0xFF, false, "字符 c 的图块 = c + popGlyph0");
  out.constant("popCursor", p.popCursor, false, "游标精灵图案（\">\"）");
  out.code(kOpen);
  out.code(frame_code(l));
  out.code(kDraw);
  out.code(kAct);
  out.code(close_code(l));
}

}  // namespace tw::engine
