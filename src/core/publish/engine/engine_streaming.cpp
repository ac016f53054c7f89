// Streaming the map into the two nametables while the camera moves: one column (horizontal
// mode) or one row (vertical mode) prepared per frame and written in the next NMI.
#include <algorithm>
#include <string>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

void emit_columns(EngineText& out, const EngineParams& p) {
  // prepcol fills ctile and cattr in the frame loop and flushcol writes them in the NMI. cpend is
  // the handshake: prepcol sets it last, so the NMI cannot see a half-built column, and does
  // nothing until flushcol has cleared it.
  out.code(R"(
; ============ 横向卷屏：按列 ============
; 摄像机换了一格：准备新露出的一列（向右是第 33 列，向左是 camcol）
prepcol:
  lda cpend
  beq pcwant
  rts              ; 上一列还没写进名称表
pcwant:
  lda camcol
  cmp lastcol
  bne pcmoved
  rts
pcmoved:
  sec
  sbc lastcol
  cmp #1
  beq pcright
  cmp #$ff
  beq pcleft
  jmp redraw       ; 一次跳了多格：整屏重画
pcright:
  lda #0
  sta tmp3
  lda camcol
  clc
  adc #32
)");
  // camcol + 32 can pass 255 here: 224 + 32 wraps to 0 with the carry set. tmp3 records this, so
  // the column is blanked instead of repeating map column 0.
  if (p.cols >= 256) {
    out.code(R"(
  bcc pcset
  inc tmp3         ; 第 256 列以外：空白列，写到名称表 0 的第 0 格
)");
  }
  // The rows on screen that lie inside the map, and the attribute rows of the column.
  const int vis_rows = std::clamp(p.rows - p.rowBase, 0, 30);
  const int row_attr = p.rowBase / 4;
  const int vis_attr = std::clamp(p.attrRows - row_attr, 0, 8);
  // The row start is worked out in advance, so prepcol needs no multiplication. With cols 64,
  // rowBase 2 and dictCols 20 it is $A000 + 64 + 40 = $A068.
  out.constant("pcRow0", 0xA000 + p.cols + p.rowBase * p.dictCols, true, "rowBase 行在字典里的起点");
  out.constant("pcAttr0", 0xC000 + row_attr * p.attrCols, true, "rowBase 所在属性行的起点");
  out.code(R"(
  jmp pcset
pcleft:
  lda #0
  sta tmp3
  lda camcol
pcset:
  sta dcol
  jsr setnxd
; 这一列的 30 格：从 rowBase 行往下逐行走字典（地图外为 0）
  ldx #0
  lda tmp3
  bne pcblank
)");
  if (p.cols < 256) out.code("  lda dcol\n  cmp #cols\n  bcs pcblank\n");
  // X runs on into pczero: with 20 visible rows the loop fills cells 0 to 19 and pczero clears 20
  // to 29. With none the loop must be left out, since cpx #0 would end it only after 256 rounds.
  if (vis_rows > 0) {
    out.code(R"(
  ldy dcol
  lda mapdat,y     ; 这一列在字典里的序号
  sta tmp2
  lda #<pcRow0
  sta mptr
  lda #>pcRow0
  sta mptrH
pctile:
  ldy tmp2
  lda (mptr),y
  sta ctile,x
)");
    out.code(mptr_step(p.dictCols, "pcstep"));
    out.code(R"(
  inx
  cpx #)" + std::to_string(vis_rows) +
             R"(
  bne pctile
)");
  }
  out.code(R"(
pcblank:
  lda #0
pczero:
  cpx #30
  beq pcattrs
  sta ctile,x
  inx
  bne pczero
; 这一列的 8 个属性字节：和整屏填充写的一样（地图外为 0）
pcattrs:
  ldx #0
  lda tmp3
  bne pcablank
  lda dcol
  lsr a
  lsr a
  cmp #attrCols
  bcs pcablank
)");
  if (vis_attr > 0) {
    out.code(R"(
  sta tmp2
  lda #<pcAttr0
  sta mptr
  lda #>pcAttr0
  sta mptrH
pcattr:
  ldy tmp2
  lda (mptr),y
  sta cattr,x
)");
    out.code(mptr_step(p.attrCols, "pcastep"));
    out.code(R"(
  inx
  cpx #)" + std::to_string(vis_attr) +
             R"(
  bne pcattr
)");
  }
  out.code(R"(
pcablank:
  lda #0
pcazero:
  cpx #8
  beq pcadone
  sta cattr,x
  inx
  bne pcazero
pcadone:
  lda camcol
  sta lastcol
  lda #1
  sta cpend
pcdone:
  rts

)");
  // Column 37 lands in table 1 at cell 5, column 70 in table 0 at cell 6. flushcol sets bit 2 of
  // ppuctrl, so each write moves the address down one row.
  out.code(R"(
; 列 dcol 的落点：名称表 (dcol ÷ 32) and 1 的第 dcol and 31 格
setnxd:
  lda dcol
  and #31
  sta dxoff
  lda dcol
  lsr a
  lsr a
  lsr a
  lsr a
  lsr a
  and #1
  sta dnt
  rts

; NMI：写出准备好的一列（地址步长 32，一次设地址写完 30 格）
flushcol:
  lda cpend
  bne fcgo
  rts
fcgo:
  lda #0
  sta cpend
  lda camxH
  and #1
  ora #%10001100
  sta ppuctrl
  lda dnt
  asl a
  asl a
  ora #$20
  sta ntofs
  bit ppustatus
  sta ppuaddr
  lda dxoff
  sta ppuaddr
)");
  // Unrolled: the NMI has room for a column only when every write is as short as it can be.
  for (int i = 0; i < 30; ++i) {
    out.line("  lda ctile+" + std::to_string(i));
    out.line("  sta ppudata");
  }
  // Attribute bytes of one column lie 8 apart, which the step of 32 cannot follow, so each gets
  // its own address. For dxoff 13 the low bytes run $c3, $cb and so on to $fb.
  out.code(R"(
  lda dxoff
  lsr a
  lsr a
  ora #$c0
  tax
  lda ntofs
  ora #$03
  tay
  clc              ; 低字节最多 $ff：下面的加法都不进位，进位一直是 0
)");
  for (int i = 0; i < 8; ++i) {
    out.line("  sty ppuaddr");
    out.line("  stx ppuaddr");
    out.line("  lda cattr+" + std::to_string(i));
    out.line("  sta ppudata");
    if (i < 7) out.code("  txa\n  adc #8\n  tax\n");
  }
  out.code(R"(
fcdone:
  rts
)");
}

void emit_rows(EngineText& out, const EngineParams& p) {
  // The lower bound 1 matters because the copy loops test after the body; the upper bounds are
  // what one nametable row holds.
  const int attr_cols = std::clamp(p.attrCols, 1, 8);
  const int tile_cols = std::clamp(p.cols, 1, 32);
  const int attr_vis = attr_cols;
  // Rows are placed by pages of 30. Row 65 is page 2, nrow 5, table 0: its tiles go to $20a0, its
  // attributes come from map attribute row 2 × 8 + 1 = 17 and go to $23c8. rpend is set last, when
  // the addresses and both buffers are complete.
  out.code(R"(
; ============ 纵向卷屏：按行 ============
; 摄像机换了一行：向下准备第 camyrow + 29 行，向上准备 camyrow
preprow:
  lda rpend
  beq prwant
  rts
prwant:
  lda camyrow
  cmp lastrow
  bne prmoved
  rts
prmoved:
  sec
  sbc lastrow
  cmp #1
  beq prdown
  cmp #$ff
  beq prup
  jmp redraw       ; 一次跳了多行：整屏重画
prdown:
  lda camyrow
  clc
  adc #29
  jmp prset
prup:
  lda camyrow
prset:
  sta drow
  jsr rowinfo
; 这一行的图块：行起点算一次，再按列查字典（地图外为 0）
  lda drow
  cmp #rows
  bcs prblank
  jsr rowptr
  ldx #0
prtile:
  ldy mapdat,x     ; 这一列在字典里的序号
  lda (mptr),y
  sta rtile,x
  inx
  cpx #)" + std::to_string(tile_cols) +
           R"(
  bne prtile
  beq prfill
prblank:
  ldx #0
prfill:
  lda #0
przero:
  cpx #32
  beq prattr
  sta rtile,x
  inx
  bne przero
; 属性字节总是照整屏填充的写法取（地图外为 0），不会把同一块里地图内的行清掉
prattr:
  lda pageNo
  asl a
  asl a
  asl a
  sta tmp3
  lda nrow
  lsr a
  lsr a
  clc
  adc tmp3
  sta tmp3
  ldy #0
  cmp #attrRows
  bcs prablank
  jsr attrptr
  ldy #0
pratl:
  lda (mptr),y
  sta rattr,y
  iny
  cpy #)" + std::to_string(attr_vis) +
           R"(
  bne pratl
prablank:
  lda #0
prazero:
  cpy #8
  beq prdone0
  sta rattr,y
  iny
  bne prazero
prdone0:
; 这一行在名称表里的地址，先算好，NMI 里直接写
  lda nnt
  asl a
  asl a
  asl a
  ora #$20
  sta tmp3
  ora #$03
  sta rppuA        ; 属性表的高字节
  lda nrow
  lsr a
  lsr a
  lsr a
  ora tmp3
  sta rppuH
  lda nrow
  and #7
  asl a
  asl a
  asl a
  asl a
  asl a
  sta rppuL
  lda nrow
  lsr a
  lsr a
  asl a
  asl a
  asl a
  ora #$c0
  sta rppuAL       ; 属性表的低字节
  lda camyrow
  sta lastrow
  lda #1
  sta rpend
prdone:
  rts

; 世界行 drow → 第 pageNo 屏、名称表 nnt、屏内第 nrow 行
rowinfo:
  lda drow
  ldx #0
riloop:
  cmp #30
  bcc ridone
  sbc #30
  inx
  jmp riloop
ridone:
  sta nrow
  stx pageNo
  txa
  and #1
  sta nnt
  rts

; NMI：写出准备好的一行（32 格，步长 1），再写 attrCols 个属性字节（逐格展开）
flushrow:
  lda rpend
  bne frgo
  rts
frgo:
  lda #0
  sta rpend
  lda vpage
  asl a
  ora #%10001000
  sta ppuctrl
  lda rppuH
  bit ppustatus
  sta ppuaddr
  lda rppuL
  sta ppuaddr
)");
  // Unrolled like the column flush: a row, a pattern and a music step share one vertical blank.
  for (int i = 0; i < 32; ++i) {
    out.line("  lda rtile+" + std::to_string(i));
    out.line("  sta ppudata");
  }
  // The tile address took two writes, so the address latch is back at its first half and ppustatus
  // need not be read again.
  out.code(R"(
  lda rppuA
  sta ppuaddr
  lda rppuAL
  sta ppuaddr
)");
  // Bytes beyond attr_cols keep the zeros that fillnt put there.
  for (int i = 0; i < attr_cols; ++i) {
    out.line("  lda rattr+" + std::to_string(i));
    out.line("  sta ppudata");
  }
  out.code(R"(
frdone:
  rts
)");
}

}  // namespace

void emit_streaming(EngineText& out, const EngineParams& p, const Layout& l) {
  // The choice has to match emit_frame, which calls preprow and flushrow or prepcol and flushcol
  // by the same flag.
  if (l.vertical)
    emit_rows(out, p);
  else
    emit_columns(out, p);
  out.line("");
}

}  // namespace tw::engine
