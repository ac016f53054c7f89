// The bullet pool: entity shooters (records at shoottab), player 1's shot, moving and hitting,
// and the bullets' sprites. Eight slots; a shot with every slot busy is lost.
//
// Choices made here, so that the console plays the play-test's game:
// - `aim` compares the full 16-bit differences to player 1 (a player far away is still aimed
//   at, whatever the distance; equal magnitudes fire horizontally, a zero difference counts as
//   positive). With two players the play-test aims at the nearer one; the ROM keeps player 1:
//   the squared distances cost some 150 bytes of a code area the largest projects fill.
// - Cool-downs count down first and fire in the frame they reach 0, for shooters and for the
//   player's shot alike.
// - Player 1's facing for the shot follows the pad as the play-test keeps it (platformer: the
//   last Right-or-Left alone, auto run counting as Right; top-down: any move, Left alone faces
//   left), so a shot in the air after turning flies the new way.
// - Hit boxes: an entity's bullet hits a player when its 8x8 box overlaps the player's hit box
//   (x + 1 .. x + 7, y .. y + 8), so x differences -6..6 and y differences -7..7; a player's
//   bullet hits a dangerous entity when it overlaps the entity's box shrunk by 1 pixel on each
//   side (differences -6 .. 8 w - 2 and -6 .. 8 h - 2). Walls: the cell under the bullet's
//   top-left drawn pixel (x, y + 1: positions here are one line above the drawn sprite, like
//   the players'); outside the map on any side ends it.
// - A hurting hit that takes the last heart fills them again; in respawn mode "start" every hit
//   sends the player back to its start.
#include <cstdint>
#include <string>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

// Fills slot X's speed: A = 2 left, 3 right, 4 up, 5 down (the shooter modes), tmp = speed.
const char* kCommon = R"(
; 子弹方向：A = 2 左 3 右 4 上 5 下，X = 槽，tmp = 速度（改 Y）
bulletdir:
  lsr a            ; 进位：右、下；Y = 1 横、2 竖
  tay
  lda #0
  sta bulvx,x
  sta bulvy,x
  lda tmp
  bcs bdpos
  eor #$ff         ; 进位清：−速度
  adc #1
bdpos:
  dey
  bne bdvert
  sta bulvx,x
  rts
bdvert:
  sta bulvy,x
  rts

; 找空槽：X = 第一个空槽，进位清；没有空槽进位置位
bulfree:
  ldx #0
bsloop:
  lda bflg,x
  bpl bsfree
  inx
  cpx #8
  bne bsloop
  sec
  rts
bsfree:
  clc
  rts
)";

// Per shooter record: count down, fire at 0 into the first free slot.
const char* kBulletFire = R"(
; 射手开火：冷却数到 0 的那一帧开火，冷却重新装满
bulletfire:
  ldx #0
bfloop:
  stx bfTmp
  txa
  asl a
  asl a
  asl a
  sta bfTmp2       ; 射手记录偏移
  tay
  lda shoottab,y
  sta bfTmp4       ; 射手实体
  tax
  lda econ,x
  and #1
  bne bfnext       ; 被打掉的射手不再开火
  ldx bfTmp
  lda bulcd,x
  beq bfgo
  dec bulcd,x
  bne bfnext
bfgo:
  lda shoottab+4,y
  sta bulcd,x
  jsr bfshot
bfnext:
  ldx bfTmp
  inx
  cpx #shooterCount
  bcc bfloop
  rts

; 一发子弹：方向、枪口位置、图案、寿命、标志
bfshot:
  ldy bfTmp2
  lda shoottab+5,y
  bne bfmode
  jsr bfaim
  jmp bfdir
bfmode:
  cmp #1
  bne bfdir
  ldx bfTmp4       ; 朝向：1 右 → 3，0 左 → 2
  lda edir,x
  and #1
  ora #2
bfdir:
  sta bfTmp3
  jsr bulfree
  bcs bfnone
  ldy bfTmp2
  lda shoottab+2,y
  sta tmp
  lda bfTmp3
  jsr bulletdir
  ldy bfTmp2
  lda shoottab+1,y
  sta btile,x
  lda shoottab+3,y
  sta blife,x
  lda shoottab+6,y
  and #$0f
  ora #$80
  sta bflg,x
  lda shoottab+7,y ; 枪口：高 4 位 dx，低 4 位 dy
  sta bfTmp5
  ldy bfTmp4       ; 射手实体
  lsr a
  lsr a
  lsr a
  lsr a
  clc
  adc exl,y
  sta bulxl,x
  lda exh,y
  adc #0
  sta bulxh,x
  lda bfTmp5
  and #$0f
  clc
  adc eyl,y
  sta bulyl,x
  lda eyh,y
  adc #0
  sta bulyh,x
bfnone:
  rts
)";

const char* kAim = R"(
; 瞄准 1P：比较 16 位差的绝对值，|dx| >= |dy| 横着打，否则竖着打 → A = 2..5
; （|dx| → bfTmp5/6，|dy| → bfTmp7/8，符号在 hvtmp / hvtmp2）
bfaim:
  ldx bfTmp4
  lda pxl
  sec
  sbc exl,x
  sta bfTmp5
  lda pxh
  sbc exh,x
  sta bfTmp6
  sta hvtmp
  bpl bdxpos
  lda #0
  sec
  sbc bfTmp5
  sta bfTmp5
  lda #0
  sbc bfTmp6
  sta bfTmp6
bdxpos:
  lda pyl
  sec
  sbc eyl,x
  sta bfTmp7
  lda pyh
  sbc eyh,x
  sta bfTmp8
  sta hvtmp2
  bpl bdypos
  lda #0
  sec
  sbc bfTmp7
  sta bfTmp7
  lda #0
  sbc bfTmp8
  sta bfTmp8
bdypos:
  lda bfTmp5
  cmp bfTmp7
  lda bfTmp6
  sbc bfTmp8
  ldx #2           ; 横：2 左、3 右
  lda hvtmp
  bcs bapick
  ldx #4           ; 竖：4 上、5 下
  lda hvtmp2
bapick:
  eor #$80         ; 进位 = 差不是负的
  asl a
  txa
  adc #0
  rts

)";

// Moving, walls, hits; then the sprites.
const char* kBulletMove = R"(
; 子弹移动：寿命、重力、位置、墙、命中
bulletmove:
  ldx #0
bmloop:
  lda bflg,x
  bmi bmlive
  jmp bmnext
bmlive:
  dec blife,x
  bne bmalive
  jmp bmkill
bmalive:
  lda bflg,x
  and #1
  beq bmmove
  lda frame        ; 重力：每 4 帧 y 速度加 1，到 4 为止
  and #3
  bne bmmove
  lda bulvy,x
  bmi bminc
  cmp #4
  bcs bmmove
bminc:
  inc bulvy,x
bmmove:
  ldy #0
  lda bulvx,x
  bpl bmxp
  dey
bmxp:
  clc
  adc bulxl,x
  sta bulxl,x
  tya
  adc bulxh,x
  sta bulxh,x
  ldy #0
  lda bulvy,x
  bpl bmyp
  dey
bmyp:
  clc
  adc bulyl,x
  sta bulyl,x
  tya
  adc bulyh,x
  sta bulyh,x
  lda bulyl,x      ; 左上角像素所在的格（y + 1：画出来的那一行）
  clc
  adc #1
  sta tmp3
  lda bulyh,x
  adc #0
  sta tmp2
  ora bulxh,x      ; 出了地图左边或上边
  bpl bmin
  jmp bmkill
bmin:
  lda tmp3
  lsr tmp2
  ror a
  lsr tmp2
  ror a
  lsr tmp2
  ror a
  sta tmp3
  lda bulxh,x
  sta tmp2
  lda bulxl,x
  lsr tmp2
  ror a
  lsr tmp2
  ror a
  lsr tmp2
  ror a
  ldy tmp3
  jsr tiletest
  bne bmkill
  lda bulxl,x      ; 比较用的位置：x + 6，y + 7（两种判定框都从 0 开始数）
  clc
  adc #6
  sta bfTmp5
  lda bulxh,x
  adc #0
  sta bfTmp6
  lda bulyl,x
  clc
  adc #7
  sta bfTmp7
  lda bulyh,x
  adc #0
  sta bfTmp8
  ldy #0
  lda bflg,x
  and #$40
  beq bmploop
  jmp bmeloop
bmploop:           ; 实体的子弹：8×8 的框碰到玩家的判定框（dx −6..6，dy −7..7）
  cpy pcount
  bcc bmpchk
  jmp bmnext
bmpchk:
  lda bfTmp5
  sec
  sbc pxl,y
  sta tmp
  lda bfTmp6
  sbc pxh,y
  bne bmpnext
  lda tmp
  cmp #13
  bcs bmpnext
  lda bfTmp7
  sec
  sbc pyl,y
  sta tmp
  lda bfTmp8
  sbc pyh,y
  bne bmpnext
  lda tmp
  cmp #15
  bcs bmpnext
  lda bflg,x       ; 打中了：会伤人的才扣红心，子弹都消失
  and #2
  beq bmkill
  jsr bulhurt
  jmp bmkill
bmpnext:
  iny
  jmp bmploop
bmkill:
  lda #0
  sta bflg,x
  sta blife,x
bmnext:
  inx
  cpx #8
  beq bmdone
  jmp bmloop
bmdone:
  rts
bmeloop:           ; 玩家的子弹：碰到危险实体缩进 1 像素的框（dx、dy −6 .. 8 × 宽高 − 2）
  cpy ecnt
  bcc bmechk
  jmp bmnext
bmechk:
  lda entflg,y     ; 危险的（少）先看
  and #2
  beq bmenext
  lda econ,y
  lsr a
  bcs bmenext
  lda bfTmp5
  sec
  sbc exl,y
  sta tmp
  lda bfTmp6
  sbc exh,y
  bne bmenext
  lda entw,y       ; 要 tmp < 8 × 宽 + 5
  asl a
  asl a
  asl a
  adc #5
  cmp tmp
  bcc bmenext
  beq bmenext
  lda bfTmp7
  sec
  sbc eyl,y
  sta tmp
  lda bfTmp8
  sbc eyh,y
  bne bmenext
  lda tmp
  beq bmenext
  lda enth,y       ; 要 0 < tmp < 8 × 高 + 6
  asl a
  asl a
  asl a
  adc #6
  cmp tmp
  bcc bmenext
  beq bmenext
  lda econ,y       ; 打掉：实体消失
  ora #1
  sta econ,y
  jmp bmkill
bmenext:
  iny
  jmp bmeloop

; 子弹精灵：第 i 槽在 oamBullet + 4i；空槽或不在屏幕上就藏起来
bulletoam:
  ldx #0
  ldy #oamBullet
boloop:
  lda bflg,x
  bpl bohide
  lda bulyl,x
  sec
  sbc camyL
  sta $0200,y
  lda bulyh,x
  sbc camyH
  bne bohide
  lda bulxl,x
  sec
  sbc camxL
  sta $0203,y
  lda bulxh,x
  sbc camxH
  bne bohide
  lda btile,x
  sta $0201,y
  lda bflg,x
  and #$0c
  lsr a
  lsr a
  sta $0202,y
  bpl bonext
bohide:
  lda #$f0
  sta $0200,y
bonext:
  iny
  iny
  iny
  iny
  inx
  cpx #8
  bne boloop
  rts
)";

// A hurting bullet hit player Y (X, the slot, is kept).
std::string hurt_code(const EngineParams& p, const Layout& l) {
  std::string s = R"(
; 子弹打中玩家 Y（X 不变）：无敌时不算；扣 1 颗红心，扣完补满
bulhurt:
  lda pinv,y
  bne bhdone
  lda phrt,y
  beq bhdone       ; 没开红心：什么都不变
  sec
  sbc #1
  bne bhleft
  lda #heartCount
bhleft:
  sta phrt,y
  lda #90
  sta pinv,y
)";
  if (!p.respawnCurrent) {
    s += R"(  stx bfTmp        ; 回出生点（数组与影子一起写），再装回最后装入的玩家
  sty curp
  ldx curp
  jsr loadhero
  jsr respawnp
  ldx pcount
  dex
  jsr loadhero
  ldx bfTmp
  ldy curp
)";
  }
  (void)l;
  return s + "bhdone:\n  rts\n";
}

// Player 1's facing as the play-test keeps it, then the shot.
std::string plshoot_code(const EngineParams& p, const Layout& l) {
  const PlayerShot& s = *p.pshoot;
  std::string out = R"(
; 1P 射击：先按十字键记下朝向；冷却数到 0 的那一帧按住 B 就开火
plshoot:
  lda pad1
  and #3
)";
  if (l.platformer && p.physics.autoRun) {
    out += R"(  eor #2           ; 自动前进：只按左朝左，其余朝右
  beq psdir
  lda #1
psdir:
  sta pdir
)";
  } else if (l.platformer) {
    out += R"(  beq psface       ; 只按右朝右、只按左朝左
  cmp #3
  beq psface
  and #1
  sta pdir
)";
  } else {
    out += R"(  cmp #2
  bne psnotl
  lda #0           ; 只按左：朝左
  sta pdir
  beq psface
psnotl:
  cmp #1
  beq psright
  lda pad1         ; 只按上或只按下也算朝右
  and #$0c
  beq psface
  cmp #$0c
  beq psface
psright:
  lda #1
  sta pdir
)";
  }
  out += R"(psface:
  lda pshcd
  beq psready
  dec pshcd
  beq psready
  rts
psready:
  lda pad1
  and #$40
  bne psfire
  rts
psfire:
  lda #pshInt
  sta pshcd
  jsr bulfree
  bcc psslot
  rts
psslot:
)";
  if (s.followMove) {
    out += R"(  lda pad1         ; 跟随移动：左右优先，其次上下，都没按就按朝向
  and #3
  cmp #1
  beq psr
  cmp #2
  beq psl
  lda pad1
  and #$0c
  cmp #$08
  beq psu
  cmp #$04
  beq psd
  jmp psfacing
psr:
  lda #3
  bne psgo
psl:
  lda #2
  bne psgo
psu:
  lda #4
  bne psgo
psd:
  lda #5
  bne psgo
psfacing:
)";
  }
  out += R"(  lda pdir
  and #1
  ora #2
psgo:
  sta bfTmp3
  tay              ; 起点 = 玩家位置 + 该方向的偏移（pshOX / pshOY）
  lda pxh
  sta tmp2
  lda pshOX-2,y
  sta tmp
  lda pxl
  jsr addsx
  sta bulxl,x
  lda tmp2
  sta bulxh,x
  lda pyh
  sta tmp2
  lda pshOY-2,y
  sta tmp
  lda pyl
  jsr addsx
  sta bulyl,x
  lda tmp2
  sta bulyh,x
psfill:
  lda #pshTile
  sta btile,x
  lda #pshLife
  sta blife,x
  lda #pshFlags
  sta bflg,x
  lda #pshSpeed
  sta tmp
  lda bfTmp3
  jmp bulletdir

; A 低字节、tmp2 高字节加上有符号的 tmp → A、tmp2
addsx:
  clc
  adc tmp
  pha
  lda tmp
  bpl axpos
  dec tmp2
axpos:
  lda tmp2
  adc #0
  sta tmp2
  pla
  rts
)";
  return out;
}

void emit_shot_constants(EngineText& out, const PlayerShot& s) {
  out.constant("pshTile", s.tile, false, "1P 子弹图案");
  out.constant("pshSpeed", s.speed, false, "1P 子弹速度（像素 / 帧）");
  out.constant("pshLife", s.life, false, "1P 子弹寿命（帧）");
  out.constant("pshInt", s.interval, false, "1P 射击间隔（帧）");
  out.constant("pshFlags", 0x80 | (s.flags & 0x4D), false, "$80 活动 | $40 玩家的 | 重力 | 调色板 × 4");
  const int dx = s.dx & 15, dy = s.dy & 15;
  auto b = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
  out.line("; 起点偏移（左、右、上、下）：x − dx / x + 8 + dx / x + 4；y + 3 + dy / y − 1 − dy / y + 7 + dy");
  out.table("pshOX", {b(-dx), b(8 + dx), 4, 4});
  out.table("pshOY", {b(3 + dy), b(3 + dy), b(-1 - dy), b(7 + dy)});
}

}  // namespace

void emit_bullets(EngineText& out, const EngineParams& p, const Layout& l) {
  if (!l.bullets) return;
  out.line("; ---- 子弹 ----");
  if (p.pshoot) {
    emit_shot_constants(out, *p.pshoot);
    out.code(plshoot_code(p, l));
  }
  out.code(kCommon);
  if (!p.shooters.records.empty()) {
    out.code(kBulletFire);
    out.code(kAim);
  } else {
    out.stand_in("bulletfire", "没有开火的实体");
  }
  out.code(kBulletMove);
  out.code(hurt_code(p, l));
}

}  // namespace tw::engine
