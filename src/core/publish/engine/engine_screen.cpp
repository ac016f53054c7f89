// The screen: scroll registers, camera cells, map look-ups, filling the nametables and the
// player sprites.
#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

void emit_setscroll(EngineText& out, const Layout& l) {
  out.code(R"(
; 卷屏寄存器（NMI 末尾与整屏重画后调用）
setscroll:
)");
  // An open pop-up is shown from nametable 0 with both scroll values 0, whatever the camera says.
  if (l.popups > 0) {
    out.code(R"(
  lda popOn
  beq ssplay
  lda #%10001000
  sta ppuctrl
  lda #0
  sta ppuscroll
  sta ppuscroll
  rts
ssplay:
)");
  }
  if (l.vertical) {
    // A nametable is 240 lines high, so the y scroll is rolly, in 0 to 239, and vpage moves to bit
    // 1 to choose the table at $2000 or $2800.
    out.code(R"(
  lda vpage
  asl a
  ora #%10001000
  sta ppuctrl
  lda #0
  sta ppuscroll
  lda rolly
  sta ppuscroll
  rts
)");
  } else {
    // A nametable is 256 pixels wide, so bit 0 of the high byte picks the table: camera x 300 is
    // $012C, which shows table 1 from pixel 44.
    out.code(R"(
  lda camxH
  and #1
  ora #%10001000
  sta ppuctrl
  lda camxL
  sta ppuscroll
  lda #0
  sta ppuscroll
  rts
)");
  }
}

// Only the scrolling axis has camera cells: camcol in horizontal mode (prepcol, bgfill),
// camyrow, rolly and vpage in vertical mode (preprow, setscroll). The other routine stays as a
// label that returns, and the frame loop does not call it.
void emit_cells(EngineText& out, const Layout& l) {
  if (l.vertical) {
    out.stand_in("calccol", "纵向卷屏用不到 camcol");
    // shr3 leaves tmp and tmp2 as they were, and the division by 240 goes on with them. For y =
    // 500, camyrow is 62; two subtractions leave rolly 20 and X = 2, so vpage is 0.
    out.code(R"(
; camyrow = 摄像机 y ÷ 8；rolly = y mod 240，vpage = (y ÷ 240) and 1
calcy:
  lda camyL
  sta tmp
  lda camyH
  sta tmp2
  jsr shr3
  lda tcol
  sta camyrow
  ldx #0
cymod:
  lda tmp2
  bne cysub
  lda tmp
  cmp #240
  bcc cydone
cysub:
  lda tmp
  sec
  sbc #240
  sta tmp
  lda tmp2
  sbc #0
  sta tmp2
  inx
  jmp cymod
cydone:
  lda tmp
  sta rolly
  txa
  and #1
  sta vpage
  rts

)");
  } else {
    out.code(R"(
; camcol = 摄像机 x ÷ 8
calccol:
  lda camxL
  sta tmp
  lda camxH
  sta tmp2
  jsr shr3
  lda tcol
  sta camcol
  rts

)");
    out.stand_in("calcy", "横向卷屏用不到 camyrow");
    out.line("");
  }
  // The result is one byte, so positions must stay below 2048 pixels. 300 gives 37.
  out.code(R"(
; 16 位 tmp2:tmp 右移 3 位 → tcol
shr3:
  lda tmp
  sta tcol
  lda tmp2
  lsr a
  ror tcol
  lsr a
  ror tcol
  lsr a
  ror tcol
  rts
)");
}

void emit_lookups(EngineText& out, const EngineParams& p) {
  // With 256 columns a column byte cannot lie outside the map, and 256 would not fit an immediate
  // operand, so the comparison is left out.
  const bool full_width = p.cols >= 256;
  // The map is walked with the pointer mptr: a row's dictionary entries start at
  // mapdat + cols + row × dictCols, an attribute row at attrdat + row × attrCols. The one
  // multiplication per row or column replaces a table of two bytes per row in the code area.
  out.code(R"(
; mptrH:mptr = A × Y（改 X、tmp）
mul8:
  sty tmp
  sta mptr
  lda #0
  sta mptrH
  ldx #8
mlloop:
  asl a
  rol mptrH
  asl mptr
  bcc mlnext
  clc
  adc tmp
  bcc mlnext
  inc mptrH
mlnext:
  dex
  bne mlloop
  sta mptr
  rts

; A 世界行 → mptr = 这一行在字典里的起点 mapdat + cols + 行 × dictCols（改 X、Y、tmp）
rowptr:
)");
  // With 256 entries per row, row × 256 is just the row added to the high byte, so mul8 is not
  // needed.
  if (p.dictCols >= 256) {
    out.code(R"(
  clc
  adc #>mapcols
  sta mptrH
  lda #<mapcols
  sta mptr
  rts
)");
  } else {
    // mul8 returns with the low byte of the product still in A, which the addition uses at once.
    out.code(R"(
  ldy #dictCols
  jsr mul8
  clc
  adc #<mapcols
  sta mptr
  lda mptrH
  adc #>mapcols
  sta mptrH
  rts
)");
  }
  // Just the high byte of attrdat is added, so attrdat must start on a page boundary.
  out.code(R"(
; A 属性行 → mptr = attrdat + 行 × attrCols（改 X、Y、tmp）
attrptr:
  ldy #attrCols
  jsr mul8
  lda mptrH
  clc
  adc #>attrdat
  sta mptrH
  rts

)");
  out.code(R"(
; 实心测试：A 世界列，Y 世界行 → 零标志置位 = 可通过（地图外算实心）；不改 X。
; 地图里的格还留下 mptr = 这一行的实心位、Y = 列 ÷ 8、tbits = 列的位，
; 同一列下一行就是 (mptr),Y + solidBpr
tiletest:
)");
  // The comparison is unsigned, so column −1, which is $ff, also counts as outside and solid.
  if (!full_width) out.code("  cmp #cols\n  bcs ttsolid\n");
  out.code(R"(
  cpy #rows
  bcs ttsolid
  sta mcol
  lda srowLo,y
  sta mptr
  lda srowHi,y
  sta mptrH
  lda mcol
  and #7
  tay
  lda masktab,y
  sta tbits
  lda mcol
  lsr a
  lsr a
  lsr a
  tay
  lda (mptr),y
  and tbits
  rts
ttsolid:
  lda #1
  rts
)");
}

void emit_fill(EngineText& out, const EngineParams& p, const Layout& l) {
  const bool full_width = p.cols >= 256;
  out.code(R"(
; 填满一张名称表（画面关着时）：fcnt 物理表，fcolb 起始世界列，frowb 起始世界行
fillnt:
  bit ppustatus
  lda fcnt
)");
  // Together with the ora #$20 below, fcnt 1 gives $28 in vertical mode and $24 in horizontal
  // mode, the second table of each layout.
  out.code(l.vertical ? "  asl a\n  asl a\n  asl a\n" : "  asl a\n  asl a\n");
  out.code(R"(
  ora #$20
  sta ppuaddr
  lda #0
  sta ppuaddr
  sta prcnt
  lda frowb
  jsr rowptr       ; 第一行在字典里的起点，之后每行加 dictCols
fnrow:
  lda frowb
  clc
  adc prcnt
  cmp #rows
  bcs fnblank
  ldx #0
fncol:
  txa
  clc
  adc fcolb
)");
  // The first column past the right edge ends the look-ups, and fnzero fills the rest of the 32
  // cells with tile 0.
  if (!full_width) out.code("  cmp #cols\n  bcs fnzero\n");
  out.code(R"(
  tay
  lda mapdat,y
  tay
  lda (mptr),y
  sta ppudata
  inx
  cpx #32
  bne fncol
)");
  if (!full_width) {
    out.code(R"(
  beq fnrowend
fnzero:
  lda #0
fnzl:
  sta ppudata
  inx
  cpx #32
  bne fnzl
fnrowend:
)");
  }
  // Moves mptr on to the next map row. Rows below the map jump past this, as they no longer read
  // through it.
  out.code(mptr_step(p.dictCols, "fnstep"));
  out.code(R"(
  jmp fnnext
fnblank:
  ldx #32
  lda #0
fnbl:
  sta ppudata
  dex
  bne fnbl
fnnext:
  inc prcnt
  lda prcnt
  cmp #30
  bne fnrow
; 64 个属性字节：8 行 × 8 列（表外为 0）
  lda #0
  sta prcnt
)");
  // A page of 30 rows takes 8 attribute rows, the last half used, so page 1 starts at attribute
  // row 8, while 30 ÷ 4 would give 7. In horizontal mode the start is simply row ÷ 4.
  out.code(l.vertical ? "  lda fpage\n  asl a\n  asl a\n  asl a\n" : "  lda frowb\n  lsr a\n  lsr a\n");
  out.code(R"(
  sta tmp3
  jsr attrptr      ; 第一行的属性，之后每行加 attrCols
  lda fcolb
  lsr a
  lsr a
  sta tmp2
fnarow:
  ldx #0
  lda tmp3
  clc
  adc prcnt
  cmp #attrRows
  bcs fnazero
fnacol:
  txa
  clc
  adc tmp2
  cmp #attrCols
  bcs fnazero
  tay
  lda (mptr),y
  sta ppudata
  inx
  cpx #8
  bne fnacol
  beq fnarowend
fnazero:
  lda #0
fnazl:
  sta ppudata
  inx
  cpx #8
  bne fnazl
fnarowend:
)");
  out.code(mptr_step(p.attrCols, "fnastep"));
  out.code(R"(
  inc prcnt
  lda prcnt
  cmp #8
  bne fnarow
  rts
)");
  if (l.vertical) {
    out.code(R"(
; 开机与整屏重画：名称表 0 = 第 0-29 行，名称表 1 = 第 30-59 行
bgfill:
  lda #0
  sta fcnt
  sta fcolb
  sta frowb
  sta fpage
  jsr fillnt
  lda #1
  sta fcnt
  sta fpage
  lda #30
  sta frowb
  jmp fillnt
)");
  } else {
    // For camcol 40 the block is 1: columns 32 to 63 go to table 1 and 64 to 95 to table 0. This
    // is the same placement as setnxd uses, so streamed columns continue the picture.
    out.code(R"(
; 开机与整屏重画：摄像机所在的 32 列一块进一张表，下一块进另一张
bgfill:
  lda camcol
  lsr a
  lsr a
  lsr a
  lsr a
  lsr a
  sta fblk
  and #1
  sta fcnt
  lda camcol
  and #$e0         ; 块的第一列 = fblk × 32
  sta fcolb
  lda #rowBase
  sta frowb
  jsr fillnt
  lda fcnt
  eor #1
  sta fcnt
  lda fcolb
  clc
  adc #32
  sta fcolb
  jmp fillnt
)");
  }
  // Clearing ppuctrl first stops the NMI, so no flush or animation write can break into the fill.
  out.code(R"(
; 摄像机一次跳过不止一格（传送、重生）：关掉画面重画两张名称表
redraw:
  lda #0
  sta ppuctrl
  sta ppumask
)");
  // A is still 0 here, which drops a prepared column or row that belongs to the old picture.
  out.code(l.vertical ? "  sta rpend\n" : "  sta cpend\n");
  out.line("  jsr bgfill");
  if (l.hudBg) out.line("  jsr hudbgfill");
  // Recording the current cell keeps the prep routine from taking the jump for a new move on the
  // next frame.
  out.code(l.vertical ? "  lda camyrow\n  sta lastrow\n" : "  lda camcol\n  sta lastcol\n");
  // redraw has no rts of its own and runs on into scron, so this text must directly follow it.
  out.code(R"(
; 设好卷屏（打开 NMI），再打开画面
scron:
  jsr setscroll
  lda #%00011110
  sta ppumask
  rts
)");
}

// The player sprite's screen y; in top-down mode lifted by the hop (drawn only).
const char* kHeroY = R"(
  lda pyl,x
  sec
  sbc camyL
  sta tmp
  lda pyh,x
  sbc camyH
)";
// Like kHeroY, this must end with the low byte of the screen y in tmp and the flags of the high
// byte's subtraction, because bne uohide follows. Y holds the sprite offset and is kept in tmp3
// while it indexes hopH.
const char* kHopHeroY = R"(
  sty tmp3
  ldy pjmp,x
  lda pyl,x
  sec
  sbc hopH,y
  sta tmp
  lda pyh,x
  sbc #0
  sta tmp2
  ldy tmp3
  lda tmp
  sec
  sbc camyL
  sta tmp
  lda tmp2
  sbc camyH
)";

void emit_oam(EngineText& out, const Layout& l) {
  out.code(R"(
; 精灵页全部藏起来（y = $f0），再放状态栏精灵
oaminit:
  lda #$f0
  ldx #0
oiloop:
  sta $0200,x
  inx
  bne oiloop
)");
  if (l.hudSpr) out.line("  jsr hudinit");
  out.code(R"(
  rts

; 每个玩家的精灵：屏幕位置 = 世界位置 − 摄像机；不在屏幕上就藏起来
updateoam:
  ldx #0
uoloop:
  txa
  asl a
  asl a
  tay
  cpx pcount
  bcs uohide
)");
  out.code(l.platformer ? kHeroY : kHopHeroY);
  // A high byte of $ff is accepted just for x = −1: inc turns $ff into 0 and falls through to
  // uoshow, while other values hide the sprite. Slots from pcount up to playerSlots are hidden
  // too.
  out.code(R"(
  bne uohide
  lda pxl,x
  sec
  sbc camxL
  sta tmp2
  lda pxh,x
  sbc camxH
  beq uoshow
  cmp #$ff         ; x = −1（贴着地图左边）画在 0
  bne uohide
  inc tmp2
  bne uohide
uoshow:
  lda tmp
  sta oamHero,y
  lda herotile
  sta oamHero+1,y
  lda #heroAttr
  sta oamHero+2,y
  lda tmp2
  sta oamHero+3,y
  jmp uonext
uohide:
  lda #$f0
  sta oamHero,y
uonext:
  inx
  cpx #playerSlots
  bcc uoloop
  rts
)");
}

}  // namespace

void emit_screen(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ============ 画面 ============");
  emit_setscroll(out, l);
  emit_cells(out, l);
  emit_lookups(out, p);
  emit_fill(out, p, l);
  emit_oam(out, l);
  out.line("");
}

}  // namespace tw::engine
