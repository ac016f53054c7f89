// The status bar in either form: sprites over a scrolling scene (hudinit places them, hudnum
// changes the digit tiles) or a strip in the background of a one-screen scene (hudbgfill
// writes it with the screen off, hudnum hands the digits to the NMI through hudgtile and
// hudDirty, hudput writes them).
//
// hudlast keeps the value last shown; a redraw is asked for with the separate flag hudRedo,
// because every byte value, 255 included, is a value a variable can hold.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

std::uint8_t byte(int v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}

// The sprite status bar: slot i at oamHud + 4i; its digits follow in hudnum.
const char* kHudInit = R"(
; 精灵状态栏：第 i 格放在 oamHud + 4i；数字由 hudnum 重新写
hudinit:
  ldx #0
  ldy #0
hiloop:
  cpx #hudSlots
  bcs hidone
  lda hudY,x
  sta oamHud,y
  lda hudTile,x
  sta oamHud+1,y
  lda #hudPal
  sta oamHud+2,y
  lda hudX,x
  sta oamHud+3,y
  iny
  iny
  iny
  iny
  inx
  jmp hiloop
hidone:
  lda #1
  sta hudRedo     ; 下一次 hudnum 一定重写数字
  rts
)";

// The strip's tiles and attribute bytes from hudbg into nametable 0 (screen off, step 1).
const char* kHudBgFill = R"(
; 背景状态栏：图案写进名称表 0 的开头，8 个属性字节写到 $23c0（画面关着）
hudbgfill:
  lda ppustatus
  lda #$20
  sta ppuaddr
  lda #$00
  sta ppuaddr
  ldx #0
hbtile:
  lda hudbg,x
  sta ppudata
  inx
  cpx #hudCells
  bne hbtile
  lda #$23
  sta ppuaddr
  lda #$c0
  sta ppuaddr
  ldx #0
hbattr:
  lda hudbg+hudCells,x
  sta ppudata
  inx
  cpx #8
  bne hbattr
  lda #1
  sta hudRedo     ; 名称表里是初值的数字：下一次 hudnum 重写当前值
  rts
)";

// The value split into bcd2 (hundreds), bcd1 (tens) and bcd0 (ones) by repeated subtraction.
const char* kHudNumHead = R"(
; 变量变了（或 hudRedo 要求重画）就拆成百位、十位、个位
hudnum:
  lda vars+hudVar
  ldx hudRedo
  bne hnnew
  cmp hudlast
  bne hnnew
  rts
hnnew:
  sta hudlast
  ldx #0
  stx hudRedo
hn100:
  cmp #100
  bcc hn10
  sbc #100
  inx
  jmp hn100
hn10:
  stx bcd2
  ldx #0
hn10l:
  cmp #10
  bcc hn1
  sbc #10
  inx
  jmp hn10l
hn1:
  stx bcd1
  sta bcd0
)";

// Sprite form: each digit slot's tile in the sprite page.
const char* kHudNumSprites = R"(
  ldx #0
  ldy #0
hnloop:
  lda hudDigit,x
  bmi hnnext       ; $ff：固定字符
  stx hvtmp
  tax
  lda bcd0,x
  clc
  adc #hudZero
  sta oamHud+1,y
  ldx hvtmp
hnnext:
  iny
  iny
  iny
  iny
  inx
  cpx #hudSlots
  bcc hnloop
  rts
)";

// Background form: the digit tiles wait in hudgtile until the NMI writes them.
const char* kHudNumStrip = R"(
  ldy #0
hnloop:
  ldx hudDigit,y
  lda bcd0,x
  clc
  adc #hudZero
  sta hudgtile,y
  iny
  cpy #hudSlots
  bcc hnloop
  lda #1
  sta hudDirty     ; 交给 NMI 的 hudput
  rts

; NMI：把等着的数字写进名称表（每格一次地址）
hudput:
  lda hudDirty
  beq hpdone
  lda #0
  sta hudDirty
  lda #%10001000   ; 地址每次加 1
  sta ppuctrl
  lda ppustatus
  ldx #0
hploop:
  lda #$20
  sta ppuaddr
  lda hudOfs,x
  sta ppuaddr
  lda hudgtile,x
  sta ppudata
  inx
  cpx #hudSlots
  bcc hploop
hpdone:
  rts
)";

}  // namespace

// Digit positions count from the ones: hudDigit 0 is the ones, 1 the tens, 2 the hundreds
// ($FF a fixed character), the same numbering as the encoder's slots and as bcd0 (ones),
// bcd1 (tens), bcd2 (hundreds), so a digit slot shows bcd0 + hudDigit directly.
void emit_status_bar(EngineText& out, const EngineParams& p, const Layout& l) {
  if (!p.hud) return;
  const HudEncoding& h = *p.hud;
  std::vector<std::uint8_t> digit, ys, xs, tiles, offsets;
  for (const HudSlot& s : h.slots) {
    const int glyph = s.digit >= 0 ? h.digitBase : (h.glyphOf.count(s.ch) ? h.glyphOf.at(s.ch) : 0);
    if (l.hudSpr) {
      digit.push_back(byte(s.digit >= 0 ? s.digit : 0xFF));
      ys.push_back(byte((l.hearts && s.r <= 1 ? s.r + 1 : s.r) * 8 + 1));
      xs.push_back(byte(s.c * 8));
      tiles.push_back(byte(h.tileBase + glyph));
    } else if (s.digit >= 0 && offsets.size() < 3) {  // hudgtile holds three digits
      digit.push_back(byte(s.digit));
      offsets.push_back(byte(s.r * 32 + s.c));
    }
  }
  if (l.hudSpr) out.code(kHudInit);
  if (l.hudBg) out.code(kHudBgFill);
  const bool live = l.hudLive && !digit.empty() && (l.hudSpr || !offsets.empty());
  if (live) {
    out.code(kHudNumHead);
    out.code(l.hudSpr ? kHudNumSprites : kHudNumStrip);
  } else if (l.hudLive) {
    out.stand_in("hudnum", "状态栏里没有数字格");
    if (l.hudBg) out.stand_in("hudput", "状态栏里没有数字格");
  }

  out.constant("hudSlots", static_cast<int>(l.hudSpr ? h.slots.size() : offsets.size()), false,
               l.hudSpr ? "状态栏精灵数" : "状态栏数字格数");
  out.constant("hudVar", h.variable < 0 ? 0xFF : h.variable, false, "状态栏显示的变量（$FF 没有）");
  out.constant("hudZero", h.tileBase + h.digitBase, false, "数字 0 的图案");
  out.constant("hudPal", h.palette & 3, false, "状态栏调色板");
  if (l.hudSpr) {
    out.table("hudY", ys);
    out.table("hudX", xs);
    out.table("hudTile", tiles);
  } else {
    const int rows = std::clamp(p.hudStrip ? p.hudStrip->rows : h.rows, 1, 2);
    out.table("hudOfs", offsets);
    out.constant("hudbg", p.hudStrip ? p.hudStrip->address : 0xA000, true, "背景状态栏的图案与属性");
    out.constant("hudRows", rows, false, "背景状态栏行数");
    out.constant("hudCells", 32 * rows, false, "背景状态栏的格数");
  }
  out.line("; 0 个位，1 十位，2 百位，$FF 固定字符");
  out.table("hudDigit", digit);
}

}  // namespace tw::engine
