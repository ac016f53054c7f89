// Players, entities and bullets: the frame loop's entry points. The players move (players.cpp);
// touch effects, behaviours, entity sprites and the bullet pool are still routines that only
// return, so entities are not drawn and do not block.
#include <cstdint>
#include <vector>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {

void emit_actors(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ============ 玩家、实体与子弹 ============");
  out.stand_in("cyctick", "每 0.1 秒：实体的移动 / 休息阶段");
  out.stand_in("entai", "实体按行为移动");
  out.stand_in("esolid", "玩家碰实体：阻挡、危险、传送、改变量、弹窗、音效");
  emit_players(out, p, l);
  out.stand_in("entityoam", "实体精灵");
  emit_bullets(out, p, l);
  out.line("");
}

namespace {

std::uint8_t byte(int v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}

// The status bar's and the hearts' tables. Digit positions count from the ones: hudDigit 0 is
// the ones, 1 the tens, 2 the hundreds ($FF a fixed character), the same numbering as the
// encoder's slots and as bcd0 (ones), bcd1 (tens), bcd2 (hundreds), so a digit slot shows
// bcd0 + hudDigit directly.
void emit_window_tables(EngineText& out, const EngineParams& p, const Layout& l) {
  if (p.hud) {
    const HudEncoding& h = *p.hud;
    std::vector<std::uint8_t> digit, ys, xs, tiles, offsets;
    for (const HudSlot& s : h.slots) {
      const int glyph = s.digit >= 0 ? h.digitBase : (h.glyphOf.count(s.ch) ? h.glyphOf.at(s.ch) : 0);
      if (l.hudSpr) {
        digit.push_back(byte(s.digit >= 0 ? s.digit : 0xFF));
        ys.push_back(byte((l.hearts && s.r <= 1 ? s.r + 1 : s.r) * 8 + 1));
        xs.push_back(byte(s.c * 8));
        tiles.push_back(byte(h.tileBase + glyph));
      } else if (s.digit >= 0) {
        digit.push_back(byte(s.digit));
        offsets.push_back(byte(s.r * 32 + s.c));
      }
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
      out.table("hudOfs", offsets);
      out.constant("hudbg", p.hudStrip ? p.hudStrip->address : 0xA000, true, "背景状态栏的图案与属性");
      out.constant("hudRows", h.rows, false, "背景状态栏行数");
    }
    out.line("; 0 个位，1 十位，2 百位，$FF 固定字符");
    out.table("hudDigit", digit);
  }
  if (l.hearts) {
    const int players = l.heartOwners;
    const int n = l.heartsPerPlayer;
    std::vector<std::uint8_t> ys, xs, idx, owner;
    for (int who = 0; who < players; ++who)
      for (int k = 0; k < n; ++k) {
        ys.push_back(1);
        xs.push_back(byte(who == 0 ? 2 + 10 * k : 246 - 10 * (n - 1 - k)));
        idx.push_back(byte(k));
        owner.push_back(byte(who));
      }
    out.constant("heartFull", p.hearts->full, false, "实心红心图案");
    out.constant("heartEmpty", p.hearts->empty, false, "空心红心图案");
    out.constant("heartPal", p.hearts->pal & 3, false, "红心调色板");
    out.table("heartY", ys);
    out.table("heartX", xs);
    out.table("heartIdx", idx);
    out.table("heartOwner", owner);
  }
}

}  // namespace

// The sprite status bar: slot i at oamHud + 4i; its digits follow in hudnum.
static const char* kHudInit = R"(
; 精灵状态栏：第 i 格放在 oamHud + 4i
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
  rts
)";

// Heart k at sprite bytes 4k: full while its owner has more hearts than its number.
static const char* kDrawHearts = R"(
; 红心：第 k 个在精灵字节 4k；主人的红心数大于它的序号就是实心
drawhearts:
  ldx #0
dhloop:
  txa
  asl a
  asl a
  tay
  lda heartY,x
  sta $0200,y
  lda heartX,x
  sta $0203,y
  lda #heartPal
  sta $0202,y
  stx tmp
  lda heartOwner,x
  tax
  lda phrt,x
  ldx tmp
  cmp heartIdx,x
  beq dhempty
  bcc dhempty
  lda #heartFull
  jmp dhput
dhempty:
  lda #heartEmpty
dhput:
  sta $0201,y
  inx
  cpx #heartTotal
  bne dhloop
  rts
)";

// The same when player 2's hearts are reserved for a choice that brings it in: hidden until it plays.
static const char* kDrawHeartsReserved = R"(
; 红心（2P 只在选项里加入）：2P 没加入时它的红心藏起来
drawhearts:
  ldx #0
dhrloop:
  txa
  asl a
  asl a
  tay
  lda heartY,x
  sta $0200,y
  lda heartX,x
  sta $0203,y
  lda #heartPal
  sta $0202,y
  stx tmp
  lda heartOwner,x
  cmp pcount
  bcc dhrplays
  lda #$f0
  sta $0200,y
  ldx tmp
  jmp dhrnext
dhrplays:
  tax
  lda phrt,x
  ldx tmp
  cmp heartIdx,x
  beq dhrempty
  bcc dhrempty
  lda #heartFull
  jmp dhrput
dhrempty:
  lda #heartEmpty
dhrput:
  sta $0201,y
dhrnext:
  inx
  cpx #heartTotal
  bne dhrloop
  rts
)";

void emit_windows(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ============ 弹窗、状态栏与红心 ============");
  emit_popups(out, p, l);
  if (l.hudSpr) out.code(kHudInit);
  if (l.hudBg) out.stand_in("hudbgfill", "背景状态栏写进名称表 0");
  if (l.hudLive) out.stand_in("hudnum", "变量变了就更新状态栏数字");
  if (l.hudBg && l.hudLive) out.stand_in("hudput", "NMI：写出等待中的状态栏数字");
  if (l.hearts) {
    out.constant("heartTotal", l.heartsPerPlayer * l.heartOwners, false, "红心精灵数");
    out.code(l.heartOwners > (p.players == 2 ? 2 : 1) ? kDrawHeartsReserved : kDrawHearts);
  } else {
    out.stand_in("drawhearts", "没有红心");
  }
  emit_window_tables(out, p, l);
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
