// Players, entities and bullets: the frame loop's entry points (players.cpp, entities.cpp,
// bullets.cpp), then the pop-up, status-bar, heart and sound fragments.
#include <cstdint>
#include <vector>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {

void emit_actors(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ============ 玩家、实体与子弹 ============");
  emit_players(out, p, l);
  emit_entities(out, p, l);
  emit_bullets(out, p, l);
  out.line("");
}

namespace {

std::uint8_t byte(int v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}

// The hearts' tables.
void emit_heart_tables(EngineText& out, const EngineParams& p, const Layout& l) {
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
  emit_status_bar(out, p, l);
  if (l.hearts) {
    out.constant("heartTotal", l.heartsPerPlayer * l.heartOwners, false, "红心精灵数");
    out.code(l.heartOwners > (p.players == 2 ? 2 : 1) ? kDrawHeartsReserved : kDrawHearts);
  } else {
    out.stand_in("drawhearts", "没有红心");
  }
  emit_heart_tables(out, p, l);
  out.line("");
}

}  // namespace tw::engine
