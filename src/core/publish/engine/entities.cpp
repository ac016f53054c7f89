// Entities: the moving / resting phases (cyctick), the behaviours (entai and the ea_* motions),
// the players' touches (esolid: blocking, effects, teleports, damage) and the entity sprites
// (entityoam).
//
// Entity state, one byte per entity in tables of 64 indexed by the entity number (export order);
// other routines (the bullets) read it:
//   exl/exh, eyl/eyh  world position of the top-left pixel (y one line above the drawn sprite,
//                     as the players' y); the box is 8 × entw by 8 × enth pixels
//   exf               x sub-pixel accumulator (1/32), edir 1 right / 0 left
//   etmr, evy         behaviour timer, hop frames left
//   econ ($03C0, 64)  bit 0 gone (collected or shot: not drawn, moved or touched), bits 1, 2, 3, 6
//                     variable / pop-up / sound / teleport done during the current touch, bits 4,
//                     5, 7 one-time pop-up / sound / teleport used (kept for the whole game)
//   ephs              bit 0 the phase (0 moving, 1 resting); bit 6 / bit 7 player 1 / player 2
//                     touched the entity in its last esolid pass (the touch bits of econ clear only
//                     when neither does)
//   ectim             tenths of a second left in the phase (0: never changes phase)
//   ecnt              number of entities; the ROM tables entw, enth, entflg (bit 0 solid, bit 1
//                     dangerous), enttile, ... are constant.
// A bullet that removes an entity sets bit 0 of econ.
//
// Boxes (the play-test's): a player's hit box is x + 1 … x + 6 by y … y + 7 (in the ROM's y,
// which is one less than the play-test's for players and entities alike); an entity's box is
// x … x + 8w − 1 by y … y + 8h − 1. With dx = entity x − player x and dy = entity y − player y
// as 16-bit differences, they overlap strictly when 2 − 8w ≤ dx ≤ 6 and 1 − 8h ≤ dy ≤ 7.
// Touch effects and damage fire on that strict overlap; x's remainder (vxacc / 32, pxacc / 256
// in top-down mode) is part of the position, so with one the hit box reaches x + 7 (estry; not
// into a solid entity, which stops the player flush at its edge).
//
// Choices made here:
// - Solid entities: esolid keeps up to ecandMax solid entities within 12 pixels of the player
//   (ecand); movehero and herograv test each pixel of a move against them (eblk: the box one
//   pixel further would overlap an entity it does not overlap now), so a move stops flush at a
//   solid entity and zeroes the speed, and groundcheck counts a solid entity that the box
//   moved one pixel down overlaps as ground (egnd), so a player stands on a crate.
//   `blkmask` gets the same test for the four directions: bit 0 right, bit 1 left, bit 2 up,
//   bit 3 down set when a one-pixel move that way is blocked by a solid entity.
// - The touch bits of econ are cleared only when no player touches the entity (ephs bits 6 and
//   7 hold each player's touch from its last pass), so two players make one touch.
// - The near test subtracts the player's position less 43 pixels (esxL … esyH, once a pass) from
//   the entity's: only a difference of 0 … 61 (x) and 0 … 62 (y) goes on to the exact box tests,
//   which covers the largest entity with the 12-pixel candidate margin. An entity that no
//   player touched in its last pass (ephs bits 6 and 7 clear) has no touch bits to clear, so a
//   far entity costs a few compares. A gone entity's touch bits may clear when it is far;
//   nothing reads them.
// - eblk: a candidate the box does not overlap now and overlaps one pixel further can only lie
//   exactly against that side (right dx = 7, left dx = 1 − 8w, up dy = −8h, down dy = 8), so that
//   is tested before the box test.
// - entityoam writes a one-cell entity's sprite without the cell loop, with the tile sprtick
//   keeps for each action this frame (acttile); a standing entity has no moving action in
//   entactm, so the choice of action is two table reads and the phase bit.
// - A teleport moves the player, resets its motion (respawnrst, keeping vhold), and for the
//   rest of that pass and the whole next one esolid only latches what the player touches
//   (parr), so arriving on an entity fires nothing until the player steps off and back on.
//   After a teleport or a respawn the pass starts again from the first entity, so the solid
//   entities of the new place are known to the move that follows.
// - A once-only teleport is used up even when its target is missing, as in the play-test.
// - Damage: one heart less and 90 frames of invincibility; the last heart refills them all;
//   respawn mode "start" sends the player back to its start. Effects fire before damage.
// - entfxo: the entity is gone after its touch, whatever its effects.
// - Cell tests look ahead of the entity's box (column (x + 8w) ÷ 8 or (x − 1) ÷ 8 on the foot
//   row (y + 8h) ÷ 8), only when the box is about to enter a new column; a patrol in a
//   platformer also turns where the cell below that one is open (a cliff); walkers walk off.
//   estepx moves up to 4 pixels a frame, testing every pixel.
// - ea_grav lands on row (y + 8h + 1) ÷ 8 (under both end columns; below the map is open), so a
//   one-cell walker stands at y = 8r − 1 like a player.
// - entityoam hides a cell whose x or y sum carries past 255, so the cells of an entity at the
//   right or bottom edge do not wrap to the far side.
// - The orbit (cosdtab, sindtab) steps between the points (round(5 cos θ), round(5 sin θ)),
//   θ = 2πk / 32: increments of −1, 0 or +1 on each axis that close after 32 frames. The y
//   steps are the x steps a quarter turn later, so the two tables share 24 bytes; the flyer's
//   bob (sintab) is its repeated half, read with the timer AND 15.
//
// The motions as the ROM moves them (simpler than the play-test's in core/game/motion.cpp for
// jumper, chaser, flee and flyer; the build log names each difference):
// - patrol: walks at its speed, turns where the cell ahead on its foot row is solid and, in a
//   platformer, where the cell below that one is open; it never falls.
// - walker: walks like a patrol but never turns at a cliff; in a platformer it falls 1 px a frame
//   whenever the row under its feet is open under both end columns, also while resting (top-down
//   scenes have no gravity).
// - jumper: walks like a walker without falling; after every 72 moving frames between hops it
//   hops the fixed 24-frame jdtab arc (36 px up, back to the same y, map not consulted),
//   walking on meanwhile; in a platformer it falls only while resting.
// - chaser / flee: each frame turns left or right toward (away from) the player loaded last
//   (player 2 when two play) by x alone and walks; waits while the cell ahead is solid; never
//   moves up or down or falls.
// - flyer: walks like a walker that never falls (turns at walls only, ignores its range) and
//   bobs 5 px up and back every 16 frames (sintab), ignoring the map for the bob.
// - orbit: a fixed 5 px circle every 32 frames (cosdtab / sindtab), whatever its speed and
//   range, ignoring the map.
// - static: never moves. Resting entities stand still (walkers and jumpers only fall).
#include <cmath>
#include <string>
#include <vector>

#include "core/publish/engine/engine_text.h"
#include "core/util/jsnum.h"

namespace tw::engine {
namespace {

std::vector<std::uint8_t> bytes_of(const std::vector<int>& v) {
  std::vector<std::uint8_t> out;
  for (int x : v) out.push_back(static_cast<std::uint8_t>(x & 0xFF));
  return out;
}

// Cell helpers of the entity routines (X = entity).
const char* kCells = R"(
; 实体 X 所在的格列 x ÷ 8 → A（改 Y；只有在地图里左右走的实体用：x 总在 0..2040；
; x 对齐到格时进位清）
ephase:
  ldy exh,x
  lda exl,x
  lsr a
  lsr a
  lsr a
  ora ephx32,y
  rts
ephx32:            ; x 高字节 × 32
  .db $00,$20,$40,$60,$80,$a0,$c0,$e0
; A = 有符号增量 → 实体 X 的 y += A（改 Y）
eaddy:
  ldy #0
  cmp #$80
  bcc eay1
  dey
eay1:
  clc
  adc eyl,x
  sta eyl,x
  tya
  adc eyh,x
  sta eyh,x
  rts
; A = 有符号增量 → 实体 X 的 x += A（改 Y）
eaddx:
  ldy #0
  cmp #$80
  bcc eax1
  dey
eax1:
  clc
  adc exl,x
  sta exl,x
  tya
  adc exh,x
  sta exh,x
  rts

; 前方一格（只在 x 对齐到格时调用）：向右 x/8 + 宽、向左 x/8 − 1，脚下那一行 (y+8h)/8；
; 实心 → 进位置位。巡逻、追击、逃跑的 y 不会变：挡住过的方向记在 ephs 位 1（右）、
; 位 2（左），离开这一格前都不用再查（卡在两边都挡住的格里的巡逻本来每帧都要查）
efront:
  ldy edir,x
  lda efbit,y
  and ephs,x
  bne efblk
  jsr ephase       ; x 对齐：进位清
  ldy edir,x
  beq efl
  adc entw,x
  bcs efknown
  bcc efc
efl:
  sbc #0           ; 进位清：减 1，x 为 0 时借位
  bcc efknown
efc:
  sta etmpc
  lda enth,x
  asl a
  asl a
  asl a
  adc eyl,x
  sta tmp
  lda eyh,x
  adc #0
  cmp #8
  bcs efknown
  lsr a
  ror tmp
  lsr a
  ror tmp
  lsr a
  ror tmp
  ldy tmp
  lda etmpc
  jsr tiletest
  bne efknown
)";

// A patrol in a platformer also turns where the cell below the one ahead is open (a cliff).
const char* kCliff = R"(  lda entbeh,x     ; 横版的巡逻：前方一格下面空着（悬崖）也算挡住
  cmp #1
  bne efok
  lda tmp
  cmp #rows-1
  bcs efknown      ; 地图下面是空的
  tya              ; 下一行的同一列（tiletest 留下的 mptr、Y、tbits）
  adc #solidBpr
  tay
  lda (mptr),y
  and tbits
  beq efknown
)";

const char* kFrontEnd = R"(efok:              ; 要走出这一格了：记下的方向作废
  lda ephs,x
  and #$f9
  sta ephs,x
  clc
  rts
efknown:
  lda entbeh,x     ; 巡逻 1、追击 4、逃跑 5（位 1 清）：记下这个方向挡住了
  and #2
  bne efblk
  ldy edir,x
  lda efbit,y
  ora ephs,x
  sta ephs,x
efblk:
  sec
  rts
efbit:
  .db 4,2
)";

const char* kMotions = R"(
; 每 6 帧（0.1 秒）：阶段时间减 1，到 0 就换阶段并装入新阶段的长度
cyctick:
  dec cyct
  bne ecydone
  lda #6
  sta cyct
  ldx ecnt
  dex
ctloop:
  lda ectim,x
  beq ctnext
  dec ectim,x
  bne ctnext
  lda ephs,x
  eor #1
  sta ephs,x
  lsr a
  bcc ctmove
  lda entrst10,x
  bcs ctset
ctmove:
  lda entmv10,x
ctset:
  sta ectim,x
ctnext:
  dex
  bpl ctloop
ecydone:
  rts

; 实体按行为移动（用完的不动；休息时只有直行、跳跃的会下落）
entai:             ; ecnt 不会是 0：没有实体时这些例程只返回
  ldx #0
ealoop:
  lda econ,x
  lsr a
  bcs eanext
  ldy entbeh,x
  beq eanext       ; 静止的不动
  lda ephs,x
  lsr a
  bcc eamove
  cpy #2
  beq eafall
  cpy #3
  bne eanext
eafall:
  jsr ea_grav
eanext:
  inx
  cpx ecnt
  bne ealoop
  rts
eamove:
  jsr eacall
  jmp eanext
eacall:            ; 按行为跳到它的动作（rts 跳到表里的地址 + 1）
  lda eabh-1,y
  pha
  lda eabl-1,y
  pha
  rts
eabl:
  .db <(ea_patrol-1),<(ea_walk-1),<(ea_jumpr-1),<(ea_chaser-1),<(ea_chaser-1),<(ea_fly-1),<(ea_orbit-1)
eabh:
  .db >(ea_patrol-1),>(ea_walk-1),>(ea_jumpr-1),>(ea_chaser-1),>(ea_chaser-1),>(ea_fly-1),>(ea_orbit-1)
ea_walk:
  jsr ea_patrol
  jmp ea_grav
ea_jumpr:
  jsr ea_patrol
  jmp ea_jump
ea_fly:
  jsr ea_patrol
  jmp ea_wave
)";

// The rest of the behaviours.
const char* kBehaviours = R"(
; 巡逻：走一步，前方挡住（或悬崖）就掉头
ea_patrol:
  jsr estepx
  bcc eapdone
  lda edir,x
  eor #1
  sta edir,x
eapdone:
  rts

; exf += 速度，每满 32 向 edir 走一像素（最多 4 像素）；前方挡住就停下，进位置位
estepx:
  lda exf,x
  clc
  adc entspd,x
  tay
  and #31
  sta exf,x
  tya
  lsr a
  lsr a
  lsr a
  lsr a
  lsr a
  beq esxok
  sta etmpr        ; 这一帧要走的像素
esxpix:
  lda exl,x
  and #7
  bne esxmid       ; 前方那一像素还在已经占着的列里
  jsr efront
  bcs esxblk
esxgo:
  lda edir,x
  beq esxl
  inc exl,x
  bne esxnx
  inc exh,x        ; x 不会超过 2047：不会回到 0
  bne esxnx
esxl:
  lda exl,x
  bne esxl1
  dec exh,x
esxl1:
  dec exl,x
esxnx:
  dec etmpr
  bne esxpix
esxok:
  clc
  rts
esxblk:
  lda #0
  sta exf,x
  rts
esxmid:            ; A = x AND 7（不是 0）：剩下的像素都不会从格边上起步时一次走完
  ldy edir,x
  beq esxml
  clc
  adc etmpr
  cmp #9
  bcs esxgo        ; 要走进下一列：一像素一像素地走
  lda etmpr
  clc
  adc exl,x
  sta exl,x
  bcc esxok
  inc exh,x
  clc
  rts
esxml:
  cmp etmpr
  bcc esxgo
  lda exl,x
  sbc etmpr        ; 进位已置（cmp）；不会借位
  sta exl,x
  clc
  rts

)";

// Gravity, platformers only: a top-down scene has none, and ea_grav only returns there.
const char* kGravity = R"(; 重力：脚下一行 (y+8h+1)/8 在两端的列都不是实心就下落一像素
ea_grav:
  lda enth,x
  asl a
  asl a
  asl a
  sec              ; + 1
  adc eyl,x
  sta tmp
  lda eyh,x
  adc #0
  cmp #8
  bcs egfall       ; 地图下面没有地面
  lsr a
  ror tmp
  lsr a
  ror tmp
  lsr a
  ror tmp
  lda tmp
  cmp #rows
  bcs egfall
  jsr ephase       ; 左端的列
  sta etmpc
  ldy tmp
  jsr tiletest
  bne egdone
  lda exl,x        ; 右端的列 = 左端 + 宽 − 1，x 不对齐时再加 1
  and #7
  cmp #1
  lda entw,x
  adc #$ff
  beq egfall       ; 同一列，查过了
  clc
  adc etmpc
  bcs egdone
  ldy tmp
  jsr tiletest
  bne egdone
egfall:
  inc eyl,x
  bne egdone
  inc eyh,x
egdone:
  rts
)";

// Hops and the other motions.
const char* kBehavioursEnd = R"(

; 跳跃：落地时 etmr 数到 72 就起跳，24 帧按 jdtab 上下
ea_jump:
  lda evy,x
  bne ejhop
  inc etmr,x
  lda etmr,x
  cmp #72
  bcc ejdone
  lda #0
  sta etmr,x
  lda #24
  sta evy,x
ejhop:
  dec evy,x
  ldy evy,x
  lda jdtab,y
  jsr eaddy
ejdone:
  rts

; 追击 / 逃跑：朝（背离）最后载入的玩家，前方挡住就等着
ea_chaser:
  sec              ; 玩家 x − 实体 x 的符号
  lda sprwxL
  sbc exl,x
  sta etmpc
  lda sprwxH
  sbc exh,x
  bmi ecleft
  ora etmpc
  beq ecgo         ; 一样：方向不变
  lda #1
  bne ecset
ecleft:
  lda #0
ecset:
  cpy #5           ; Y = 行为
  bne ecst
  eor #1
ecst:
  sta edir,x
ecgo:
  jmp estepx

; 飞行的上下浮动
ea_wave:
  inc etmr,x
  lda etmr,x
  and #15          ; 表是 16 项重复两遍的那一半
  tay
  lda sintab,y
  jmp eaddy

; 环绕：32 帧走完一圈回到起点
ea_orbit:
  inc etmr,x
  lda etmr,x
  and #31
  tay
  lda cosdtab,y
  pha
  lda sindtab,y
  jsr eaddy
  pla
  jmp eaddx
)";

// esolid and the tests movehero, herograv and groundcheck make against solid entities.
std::string touch_code(const EngineParams& p, const Layout& l) {
  std::string s = R"(
; 玩家（影子）碰实体：实心的记进候选，重叠时触发效果与伤害
esolid:
  lda #$40         ; 本玩家的位：玩家 1 位 6，玩家 2 位 7
  ldx curp
  beq esb1
  asl a
esb1:
  sta esbit
  ldx pcount
  cpx #2
  eor #$ff
  bcs esm
  lda #$3f         ; 单人：两位都清
esm:
  sta esmask
esrestart:
  lda #0
  sta blkmask
  sta encand
  ldx #2           ; 玩家左移、上移 43 像素的位置：与实体的差在 0..61、0..62 里才算近
esbias:            ; （最大 4×4 格的实体外扩 12 像素也在里面）
  lda sprwxL,x
  sec
  sbc #43
  sta esxL,x
  lda sprwxH,x
  sbc #0
  sta esxH,x
  dex
  dex
  bpl esbias
  ldx #0
  beq esloop
esfar:             ; 没碰到：两个玩家的位都没有时什么都不用清
  lda ephs,x
  and #$c0
  beq esnext
  lda ephs,x       ; 本玩家的位清掉；谁都没碰到才清本次碰触的位
  and esmask
  sta ephs,x
  and #$c0
  bne esnext
  lda econ,x
  and #$b1
  sta econ,x
esnext:
  inx
  cpx ecnt
  bne esloop
  jmp esend
esloop:
  sec              ; evtmp = dx + 43（16 位差的低字节）
  lda exl,x
  sbc esxL
  tay
  lda exh,x
  sbc esxH
  bne esfar
  cpy #62
  bcs esfar
  sty evtmp
  sec              ; evtmp2 = dy + 43
  lda eyl,x
  sbc esyL
  tay
  lda eyh,x
  sbc esyH
  bne esfar
  cpy #63
  bcs esfar
  sty evtmp2
  lda econ,x
  lsr a
  bcs esnext       ; 用完的：什么都不做
  lda entflg,x
  lsr a
  bcc estouch
  lda encand       ; 实心：12 像素内的记下来
  cmp #ecandMax
  bcs estouch
  lda #12
  jsr eover
  bcc esfar
  ldy encand
  txa
  sta ecand,y
  inc encand
estouch:
  jsr estry
  bcc esfar
estouched:
  lda ephs,x
  ora esbit
  sta ephs,x
  ldy curp
  lda parr,y
  beq esfire
  lda #$4e         ; 刚传送到：只记下碰着，不触发
  jsr esset
  jmp esdanger
esfire:
  lda entflg,x     ; 传送
  and #$3c
  beq esvar
  sta spwTgt
  lda #$40
  jsr eslat
  bne esvar
  lda econ,x
  bmi esvar        ; 只跳一次的已经用过
  stx spwIdx       ; 找位置编号 × 4 等于 spwTgt 的另一只实体，把玩家 curp 送过去
  lda entflg,x     ; 只跳一次的：找不到也算用过
  and #$40
  beq etsearch
  lda #$80
  jsr esset
etsearch:
  ldy #0
etloop:
  cpy spwIdx
  beq etnext
  lda econ,y
  lsr a
  bcs etnext
  lda entattr,y
  lsr a
  lsr a
  and #$3c
  cmp spwTgt
  beq etfound
etnext:
  iny
  cpy ecnt
  bne etloop
  beq esvar
etfound:           ; 影子就够：savehero 随后写回玩家数组
  lda exl,y
  sta sprwxL
  lda exh,y
  sta sprwxH
  lda eyl,y
  sta spryL
  lda eyh,y
  sta spryH
  ldx curp
  lda #2
  sta parr,x
  jsr respawnrst
  jmp esrestart
esvar:
  lda entfxv,x     ; 改变量（$ff 没有）
  bmi esvdone
  lda #2
  jsr eslat
  bne esvdone
  ldy entfxv,x
  lda vars,y
  clc
  adc entfxa,x
  sta vars,y
esvdone:
)";
  if (l.popups > 0) {
    s += R"(  ldy #4           ; 弹窗（esonce 看 A 的符号位：先 ldy 再 lda）
  lda entfxp,x
  jsr esonce
  bcc espdone
  jsr popen
espdone:
)";
  }
  if (l.audio) {
    s += R"(  ldy #8           ; 音效
  lda entfxs,x
  jsr esonce
  bcc essdone
  jsr sfxplay
essdone:
)";
  }
  s += R"(  lda entfxo,x     ; 碰过就消失
  beq esdanger
  lda #1
  jsr esset
  jmp esnext
esdanger:          ; 危险：没有无敌时扣一颗心，最后一颗扣掉就补满
  lda entflg,x
  and #2
  beq esskip
  ldy curp
  lda pinv,y
  bne esskip
  lda phrt,y
  beq esskip
  sec
  sbc #1
  bne eshurt
  lda #heartCount
eshurt:
  sta phrt,y
  lda #90
  sta pinv,y
)";
  if (!p.respawnCurrent) s += "  jsr respawnp\n  jmp esrestart\n";
  s += R"(esskip:
  jmp esnext
esend:
  ldx curp         ; 传送后的“只记不触发”再持续一趟
  lda parr,x
  beq esblk
  dec parr,x
esblk:
  lda encand       ; blkmask：位 3 下、2 上、1 左、0 右
  beq esdone
  ldy #3
esbl:
  tya
  pha
  jsr eblk
  rol blkmask
  pla
  tay
  dey
  bpl esbl
esdone:
  rts

; A = econ 的位：已经有了 → 零标志清；没有就置上，零标志置位
eslat:
  sta etmpc
  and econ,x
  bne eslr
  lda etmpc
esset:             ; A = 位 → 置进 econ
  ora econ,x
  sta econ,x
  lda #0
eslr:
  rts

; 弹窗 / 音效：A = entfxp / entfxs（位 7 有、位 6 只一次、位 0–5 编号），Y = 本次碰触的位
; （4 / 8，它左移两位是“只一次的已用过”位）→ 这次要触发时进位置位、A = 编号
esonce:
  bpl esono
  sta etmpr
  tya
  jsr eslat
  bne esono
  lda etmpc
  asl a
  asl a
  tay
  and econ,x
  bne esono
  bit etmpr
  bvc esogo
  tya
  jsr esset
esogo:
  lda etmpr
  and #63
  sec
  rts
esono:
  clc
  rts

; 玩家碰撞盒与实体 X 的盒子重叠时进位置位；x 有小数时盒子右边伸到 x + 7，再试一次
; （实心的不算：玩家贴着它停下，不会伸进去）
estr:
  rts
estry:
  lda entflg,x
  lsr a
  lda #0
  bcs eover
  jsr eover
  bcs estr
)";
  s += l.platformer ? "  lda vxacc\n" : "  ldy curp\n  lda pxacc,y\n";
  s += R"(  beq estr
  dec evtmp
  lda #0
; evtmp = dx + 43、evtmp2 = dy + 43（低字节），A = 余量 m：
; 玩家碰撞盒外扩 m 像素后与实体 X 的盒子重叠时进位置位
eover:
  sta etmpc
  lda entw,x
  asl a
  asl a
  asl a
  sta etmpr
  adc etmpc
  adc evtmp
  sec
  sbc #45
  sta tmp3         ; dx + 8w − 2 + m，要小于 8w + 5 + 2m
  lda etmpc
  asl a
  adc etmpr
  adc #5
  cmp tmp3
  bcc eovno
  beq eovno
  lda enth,x
  asl a
  asl a
  asl a
  sta etmpr
  adc etmpc
  adc evtmp2
  sec
  sbc #44
  sta tmp3         ; dy + 8h − 1 + m，要小于 8h + 7 + 2m
  lda etmpc
  asl a
  adc etmpr
  adc #7
  cmp tmp3
  beq eovno
  bcc eovno
  sec
  rts
eovno:
  clc
  rts

; 脚下有实心实体：碰撞盒下移一像素就与候选重叠（站在上面，或已经陷在里面）→ 进位置位
egnd:
  lda #$80
; 玩家往 A 方向（0 右、1 左、2 上、3 下）再移一像素会碰进一只现在没碰着的候选实心实体
; → 进位置位（两者都不改 X）。现在没碰着、移一像素就碰着，只能是正好贴在那一边：
; 右 dx = 7、下 dy = 8、左 dx = 1 − 8w、上 dy = −8h；是的话再看移过去的盒子是否重叠
eblk:
  sta ebmd
  txa
  pha
  ldy encand
ebloop:
  dey
  bmi ebfree
  ldx ecand,y
  lda exl,x        ; 差与 esolid 的一样加 43（低字节就够：候选都在 60 像素内）
  sec
  sbc sprwxL
  clc
  adc #43
  sta evtmp
  lda eyl,x
  sec
  sbc spryL
  clc
  adc #43
  sta evtmp2
  lda ebmd
  bmi ebdown
  beq ebright
  cmp #3
  beq ebbot
  lsr a
  bcc ebtop
  lda entw,x       ; 左
  asl a
  asl a
  asl a
  adc evtmp
  cmp #44
  bne ebnext
  inc evtmp
  bne ebtest
ebtop:
  lda enth,x
  asl a
  asl a
  asl a
  adc evtmp2
  cmp #43
  bne ebnext
  inc evtmp2
  bne ebtest
ebright:
  lda evtmp
  cmp #50
  bne ebnext
  dec evtmp
  bne ebtest
ebbot:
  lda evtmp2
  cmp #51
  bne ebnext
ebdown:
  dec evtmp2
ebtest:
  lda #0
  jsr eover
  bcs ebhit
ebnext:
  tya
  bpl ebloop
ebfree:
  clc
  bcc ebret
ebhit:
  sec
ebret:
  pla
  tax
  rts
)";
  return s;
}

const char* kOam = R"(
; 实体精灵：每只占 4 × 宽 × 高 字节（藏起来的也占着），逐行逐列；一格的走短路
entityoam:
  ldy #<oamEntity
  ldx #0
eoloop:
  cpx ecnt
  bcc eoent
  rts
eoent:
  sty oamcur
  lda econ,x
  lsr a
  bcs eohide
  sec              ; 先看在不在屏幕上（x、y、调色板直接写进第一格）
  lda exl,x
  sbc camxL
  sta $0203,y
  lda exh,x
  sbc camxH
  bne eohide
  sec
  lda eyl,x
  sbc camyL
  sta $0200,y
  lda eyh,x
  sbc camyH
  bne eohide
  lda entattr,x
  and #3
  sta $0202,y
  ldy entactm,x    ; 移动阶段有移动动作（静止的没有）→ 播移动动作，否则默认动作
  bmi eotl
  lda ephs,x
  lsr a
  bcc eoact
eotl:
  ldy enttile,x
  bmi eohide       ; $ff：没有图
eoact:
  lda entw,x
  ora enth,x
  lsr a
  bne eobig
  lda acttile,y    ; 一格：这一帧的图案（sprtick 算好的）
  ldy oamcur
  sta $0201,y
  iny
  iny
  iny
  iny
  inx
  jmp eoloop
eohide:
  lda #1           ; 格数：一格的不用乘
  sta etmpr
  lda entw,x
  ora enth,x
  lsr a
  beq eoh1
  jsr eocells
eoh1:
  ldy oamcur
  lda #$f0
eohl:
  sta $0200,y
  iny
  iny
  iny
  iny
  dec etmpr
  bne eohl
  inx
  jmp eoloop
; etmpr = 实体 X 的格数（宽 × 高）
eocells:
  lda #0
  ldy enth,x
eowh:
  clc
  adc entw,x
  dey
  bne eowh
  sta etmpr
  rts
eobig:
  lda actf,y
  sta tmp2         ; 帧
  lda acttile,y
  sta eotile       ; 动作首图 + 帧
  ldy oamcur       ; 第一格写好的 y、调色板、x
  lda $0200,y
  sta tmp          ; 这一行的 y
  lda $0202,y
  sta oamy
  lda $0203,y
  sta oamx
  jsr eocells
  ldy etmpr
  dey
  lda eotile       ; 第一格的图案 = 动作首图 + 帧 × 格数
eomul:
  clc
  adc tmp2
  dey
  bne eomul
  sta eotile
  lda #0
  sta tmp2         ; 位 7：已过下边；位 6：这一行已过右边
  ldy oamcur
  lda enth,x
  sta etmpr        ; 剩下的行
eorow:
  lda oamx
  sta tmp3         ; 这一格的 x
  lda tmp2
  and #$80
  sta tmp2
  lda entw,x
  sta etmpc
eocell:
  lda tmp2
  beq eocy
  lda #$f0
  bne eocw
eocy:
  lda tmp
eocw:
  sta $0200,y
  lda eotile
  sta $0201,y
  inc eotile
  lda oamy
  sta $0202,y
  lda tmp3
  sta $0203,y
  iny
  iny
  iny
  iny
  clc
  adc #8
  sta tmp3
  bcc eocnx
  lda #$40         ; 和进位了：后面的格在屏幕右边外
  ora tmp2
  sta tmp2
eocnx:
  dec etmpc
  bne eocell
  lda tmp
  clc
  adc #8
  sta tmp
  bcc eornx
  lda #$80
  sta tmp2
eornx:
  dec etmpr
  bne eorow
  inx
  jmp eoloop
)";

}  // namespace

std::vector<int> sintab_values() {
  const int half[16] = {0, 1, 1, 1, 1, 1, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0};
  std::vector<int> v;
  for (int rep = 0; rep < 2; ++rep) v.insert(v.end(), half, half + 16);
  return v;
}

// The orbit's per-frame steps: entry k moves from point k − 1 to point k of a 32-point circle
// of radius 5 starting at angle 0, so x follows −sin θ and y follows cos θ.
OrbitTables orbit_tables() {
  constexpr double kPi = 3.14159265358979323846;
  auto point = [](int k, bool y) {
    const double a = 2 * kPi * k / 32;
    return static_cast<int>(js::round_half(5 * (y ? std::sin(a) : std::cos(a))));
  };
  OrbitTables t;
  for (int k = 0; k < 32; ++k) {
    const int prev = (k + 31) % 32;
    t.dx.push_back(point(k, false) - point(prev, false));
    t.dy.push_back(point(k, true) - point(prev, true));
  }
  return t;
}

bool emits_entities(const EngineParams& p) {
  return p.entCount > 0;
}

void emit_entities(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ---- 实体 ----");
  if (!emits_entities(p)) {
    out.stand_in("cyctick", "场景里没有实体");
    out.stand_in("entai", "场景里没有实体");
    out.stand_in("esolid", "场景里没有实体");
    out.stand_in("entityoam", "场景里没有实体");
    return;
  }
  out.constant("ecandMax", 6, false, "同时记下的实心实体（玩家 12 像素内）");
  out.code(kCells);
  if (l.platformer) out.code(kCliff);
  out.code(kFrontEnd);
  out.code(kMotions);
  out.code(kBehaviours);
  if (l.platformer)
    out.code(kGravity);
  else
    out.code("ea_grav:          ; 俯视场景没有重力（直行、跳跃的只左右走）\n  rts\n");
  out.code(kBehavioursEnd);
  out.code(touch_code(p, l));
  out.code(kOam);
  out.line("; 飞行浮动的每帧增量（两遍相同，只存一遍）");
  std::vector<int> bob = sintab_values();
  bob.resize(16);
  out.table("sintab", bytes_of(bob));
  // The orbit's y steps are its x steps a quarter turn later (sindtab[k] = cosdtab[k + 24]),
  // so sindtab is the last 8 x steps followed by cosdtab itself.
  const OrbitTables orbit = orbit_tables();
  bool quarter = true;
  for (std::size_t k = 0; k < 32; ++k) quarter = quarter && orbit.dy[k] == orbit.dx[(k + 24) % 32];
  out.line("; 环绕的每帧增量（有符号）：x 跟 −sin，y 跟 cos");
  if (quarter) {
    out.table("sindtab", bytes_of(std::vector<int>(orbit.dx.begin() + 24, orbit.dx.end())));
    out.table("cosdtab", bytes_of(orbit.dx));
  } else {
    out.table("cosdtab", bytes_of(orbit.dx));
    out.table("sindtab", bytes_of(orbit.dy));
  }
}

}  // namespace tw::engine
