// Players: the horizontal (and in top-down mode vertical) move, the platformer's jump physics,
// the top-down hop and the respawns. Collisions use the hit box of columns (x + 1) / 8 and
// (x + 6) / 8 and rows (y + 1) / 8 and (y + 8) / 8; every move goes one pixel at a time, so a
// wall or a ceiling stops the player flush at its edge with its speed zeroed. The map's sides
// are walls for the hit box, so x runs from −1 ($FFFF) to cols × 8 − 7; in the platformer the
// rows below the map are open. With entities in the scene each pixel is also tested against the
// solid entities near the player (eblk, egnd in entities.cpp): they stop a move flush like a
// wall and count as ground under the feet.
//
// Choices made here:
// - `ongnd` is one byte for both players, so movehero recomputes it for the current player
//   (not rising and ground under the feet) before reading it.
// - x and its remainder are the position the play-test has, x + vxacc / 32 (x + pxacc / 256 in
//   top-down mode), whichever way the player moves: x is its whole part, so a remainder makes
//   the hit box reach one more column, (x + 7) / 8, on the ground and head tests as it does in
//   the play-test. A flush stop and a respawn leave no remainder.
// - Vertically the jump's apex turns the remainder over (one pixel up, acc = 32 − acc), so the
//   whole-pixel y stays rounded towards where each half of the jump began.
// - Top-down steps count in 1/256 px: the diagonal is the walk speed ÷ √2 to 1/512 px a frame
//   (23/32 would leave a long diagonal walk a pixel away from the play-test's).
// - The top-down hop is drawn only: `hopH` lifts the sprite while the world position and
//   every collision stay on the ground.
#include <numeric>
#include <string>
#include <vector>

#include "core/publish/engine/actor_constants.h"
#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

void emit_physics_constants(EngineText& out, const ActorConstants& c, const EngineParams& p) {
  if (p.mode == "platformer") {
    out.constant("runSpd", c.runSpeed, false, "跑速（1/32 像素每帧）");
    out.constant("runNegL", (256 - c.runSpeed) & 0xFF, false, "负跑速的低字节");
    out.constant("airCtl", c.airControl, false, "空中操控（1/16）");
    out.constant("jumpSpd", c.jumpSpeed, false, "起跳速度");
    out.constant("gravAcc", c.gravity, false, "重力");
    out.constant("fallMax", c.fallLimit, false, "最大下落速度");
    out.constant("jumpCutK", c.jumpCut, false, "松开 A 时速度乘 jumpCutK ÷ 32");
    out.constant("coyoteN", c.coyote, false, "离开平台后还能起跳的帧数");
    out.constant("jbufN", c.jumpBuffer, false, "落地前按 A 的缓冲帧数");
    out.constant("fallY", p.rows * 8 + 16, true, "掉到这里就回出生点");
  } else {
    // Top-down steps count in 1/256 px, so the diagonal is the walk speed / sqrt(2) within
    // 1/512 px a frame and stays with the play-test over a long walk.
    out.constant("walkSpd", c.walkSpeed * 8, true, "走速（1/256 像素每帧）");
    out.constant("diagSpd", c.diagonalSpeed, true, "斜走速度（走速 ÷ √2）");
  }
  out.constant("maxHeroX", std::max(0, p.cols * 8 - 7), true, "玩家 x 上限（碰撞盒贴着地图右边）");
}

// Cell helpers shared by both modes.
void replace_all(std::string& text, const std::string& key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

std::string cells_code(bool ents, bool platformer) {
  std::string s = R"(
; A = 偏移 → A = (y + 偏移) ÷ 8（超过 255 给 $FF，算实心 / 没有地面）
yrow:
  clc
  adc spryL
  sta tmp
  lda spryH
  adc #0
  sta tmp2
  jmp rowcol
; A = 偏移 → A = (x + 偏移) ÷ 8
xcol:
  clc
  adc sprwxL
  sta tmp
  lda sprwxH
  adc #0
  sta tmp2
rowcol:
  jsr shr3         ; A = 高字节（tay 只为置标志：调用者都会重载 Y）
  tay
  bne rcfar
  lda tcol
  rts
rcfar:
  lda #$ff
  rts

; A = 列：身体两行 (y+1)/8、(y+8)/8 都可通过时零标志置位
colfree:
  sta gtmp
  lda #1
  jsr yrow
  tay
  lda gtmp
  jsr {pt}
  bne cfdone
  lda #8
  jsr yrow
  tay
  lda gtmp
  jmp {pt}

{ptest}cfdone:
  rts

; A = 行：碰撞盒两列 (x+1)/8、(x+6)/8 都可通过时零标志置位
rowfree:
  sta gtmp
  lda #1
  jsr xcol
  ldy gtmp
  jsr {pt}
  bne cfdone
{frac}  jsr xcol
  ldy gtmp
  jmp {pt}

; 脚下：行 (y+9)/8 有实心格 → 进位置位（地图下面没有地面）
groundcheck:
  lda #9
  jsr yrow
  jsr rowfree
  beq gcnone
  sec
  rts
gcnone:
)";
  // In the platformer the rows below the map are open (a player falling into a pit still moves
  // sideways); in a top-down world they are a wall, as in the play-test.
  // With a fraction of a pixel the hit box reaches into one more column, x + 7 (the fraction is
  // x's part beyond the whole pixel, in either direction).
  replace_all(s, "{frac}",
              std::string("  lda ") + (platformer ? "vxacc " : "pxacc,x") +
                  "    ; 有小数：碰撞盒右边伸进 x + 7\n  cmp #1\n  lda #6\n  adc #0\n");
  replace_all(s, "{pt}", platformer ? "ptest" : "tiletest");
  replace_all(s, "{ptest}",
              platformer ? R"(; 玩家的格子测试：地图下面是空的（掉进坑里还能左右动），其余同 tiletest
ptest:
  cpy #rows
  bcs ptfree
  jmp tiletest
ptfree:
  lda #0
)"
                         : "");
  // A solid entity under the feet is ground as well.
  return s + (ents ? "  jmp egnd\n" : "  clc\n  rts\n");
}

// Moves x by stepv pixels in direction mvdir, one pixel at a time; `stop` runs at a wall.
// With entities every pixel is also tested against the solid entities near the player (eblk).
std::string x_move(bool platformer, bool ents) {
  // dir: 0 right, 1 left, 2 up, 3 down.
  auto eblk = [&](const char* dir, const char* wall) {
    return ents ? std::string("  lda #") + dir + "\n  jsr eblk\n  bcs " + wall + "\n" : std::string();
  };
  std::string s = R"(
movehero:
)";
  if (platformer) {
    s += R"(  lda #0
  sta ongnd
  lda vydir
  ora vacc         ; 刚出生 / 回来：这一帧还不算站着（vacc = 1）
  bne mhgnd
  jsr groundcheck
  rol ongnd        ; 本玩家此刻是否站在地上
mhgnd:
  jsr hspeed
)";
  } else {
    s += "  jsr tdspeed\n";
  }
  // x + remainder is the position: moving right, a remainder reaches one pixel further than the
  // whole steps, and that pixel is tested too (a wall there stops the player flush).
  const std::string acc = platformer ? "vxacc" : "pxacc,x";
  s += R"(  lda stepv
  sta hvtmp
  ldy mvdir
  beq mhleft
  ora )" +
       acc + R"(
  beq mhnox
  lda curp
  bne mhrgo
  lda #1
  sta pdir
mhrgo:
  lda blkmask
  and #1
  bne mhwall
)";
  s += R"(mhrloop:
  lda sprwxL       ; 有符号比较（x 可以是 −1）
  cmp #<maxHeroX
  lda sprwxH
  sbc #>maxHeroX
  bpl mhwall
  lda #7
  jsr xcol
  jsr colfree
  bne mhwall
)";
  s += eblk("0", "mhwall");
  s += R"(  lda hvtmp        ; 只测了余数那一像素：空着，停在这里
  beq mhnox
  inc sprwxL
  bne mhrnext
  inc sprwxH
mhrnext:
  dec hvtmp
  bne mhrloop
  lda )" +
       acc + R"(       ; 还有余数：碰撞盒伸进下一像素，再测一次
  bne mhrloop
mhnox:
  jmp mhy
mhleft:
  tay              ; A = 整像素数
  beq mhnox
  lda curp
  bne mhlgo
  sta pdir
mhlgo:
  lda blkmask
  and #2
  bne mhwall
)";
  s += R"(mhlloop:
  lda sprwxH       ; x = −1：碰撞盒贴着地图左边
  bmi mhwall
  lda #0
  jsr xcol
  jsr colfree
  bne mhwall
)";
  s += eblk("1", "mhwall");
  s += R"(  lda sprwxL
  bne mhldec
  dec sprwxH
mhldec:
  dec sprwxL
  dec hvtmp
  bne mhlloop
  jmp mhy
mhwall:            ; 贴墙停下，速度归零
)";
  // Flush against the wall: no fraction left beyond it (X = curp in top-down mode).
  s += platformer ? "  lda #0\n  sta vx\n  sta vxacc\n" : "  lda #0\n  sta pxacc,x\n";
  s += "mhy:\n";
  if (platformer) return s + "  rts\n";
  s += R"(  lda stepvy
  beq mhdone
  sta hvtmp
  lda tyd
  bmi mhup
  lda blkmask
  and #8
  bne mhywall
)";
  s += R"(mhdloop:
  lda #9
  jsr yrow
  jsr rowfree
  bne mhywall
)";
  s += eblk("3", "mhywall");
  s += R"(  inc spryL
  bne mhdnext
  inc spryH
mhdnext:
  dec hvtmp
  bne mhdloop
  rts
mhup:
  lda blkmask
  and #4
  bne mhywall
)";
  s += R"(mhuloop:
  lda spryL
  ora spryH
  beq mhywall
  lda #0
  jsr yrow
  jsr rowfree
  bne mhywall
)";
  s += eblk("2", "mhywall");
  s += R"(  lda spryL
  bne mhudec
  dec spryH
mhudec:
  dec spryL
  dec hvtmp
  bne mhuloop
  rts
mhywall:           ; 贴墙停下：墙那边不留小数
  lda #0
  sta pyacc,x
mhdone:
  rts
)";
  return s;
}

const char* kTopdownSpeed = R"(
; 俯视：十字键 → 每轴的步数（相反的键抵消，斜走用斜速）
tdspeed:
  ldx curp
  lda #0
  sta txd
  sta tyd
  sta stepv
  sta stepvy
  lda pad
  lsr a
  bcc tdnor
  inc txd
tdnor:
  lsr a
  bcc tdnol
  dec txd
tdnol:
  lsr a
  bcc tdnod
  inc tyd
tdnod:
  lsr a
  bcc tdnou
  dec tyd
tdnou:
  ldy #>walkSpd    ; 速度（1/256 像素）→ hvtmp2 / tmp3
  lda txd
  beq tdspd
  lda tyd
  beq tdspd
  ldy #>diagSpd
  lda #<diagSpd
  jmp tdset
tdspd:
  lda #<walkSpd
tdset:
  sta hvtmp2
  sty tmp3
  lda txd
  beq tdy
  jsr tdstep
  sta stepv
  lda #0
  ldy txd
  bmi tdxdir
  lda #1
tdxdir:
  sta mvdir
tdy:
  lda tyd
  beq tddone
  inx              ; pyacc 紧跟在 pxacc 后面
  inx
  jsr tdstep
  sta stepvy
  ldx curp
tddone:
  rts

; 一轴：A = 方向（±1），X = 累加器下标 → A = 本帧整像素数。
; 真实位置 = 像素 + 累加器/256，两个方向都这样算
tdstep:
  cmp #$80         ; 向左 / 向上：进位置位
  lda pxacc,x
  bcs tdsback
  adc hvtmp2
  sta pxacc,x
  lda tmp3
  adc #0
  rts
tdsback:
  sbc hvtmp2
  sta pxacc,x
  lda tmp3
  bcs tdsdone
  adc #1           ; 借了位：多走一像素
tdsdone:
  rts

; 俯视小跳：只抬高画出的精灵（hopH），世界位置与碰撞都留在地面
jumphero:
  lda jumpcnt
  bne jhhop
  lda pad
  and #$80
  beq jhdone
  lda #24
  sta jumpcnt
jhhop:
  dec jumpcnt
jhdone:
  rts
)";

std::string platformer_code(bool autoRun, bool ents) {
  std::string s = R"(
; 进位:A 是 9 位的 1/32 像素数 → 零页 X 处存余数（低 5 位），A = 整像素数（不动 Y）
accsplit:
  sta tmp
  and #31
  sta 0,x
  lda tmp
  ror a
  lsr a
  lsr a
  lsr a
  lsr a
  rts

; 横版：目标方向 → vx / vxdir（地上立即，空中按 airCtl 靠拢）→ 本帧步数
hspeed:
  lda #0
  sta hvtmp
  lda pad
  lsr a
  bcc hsnor
  inc hvtmp
hsnor:
  lsr a
  bcc hsnol
  dec hvtmp
hsnol:
)";
  if (autoRun) s += "  lda hvtmp\n  bne hsauto\n  inc hvtmp        ; 自动跑：不按方向就向右\nhsauto:\n";
  s += R"(  lda ongnd
  beq hsair
  lda hvtmp
  bne hsgo
  sta vx           ; 地上松开方向：立即停
  jmp hsstep
hsgo:
  lda #runSpd
  sta vx
  lda hvtmp        ; +1 → 1（右），−1 → 0（左）
  clc
  adc #1
  lsr a
  jmp hsdir
hsair:
  lda hvtmp
  bne hsairgo
  jmp hsstep       ; 空中不按方向：保持惯性
hsairgo:
  lda vx           ; c = ±vx
  sta bfTmp
  lda #0
  sta bfTmp2
  lda vxdir
  bne hsc
  sec
  lda #0
  sbc bfTmp
  sta bfTmp
  lda #0
  sbc bfTmp2
  sta bfTmp2
hsc:
  lda hvtmp        ; d = t - c
  bmi hstl
  lda #runSpd
  sec
  sbc bfTmp
  sta bfTmp3
  lda #0
  sbc bfTmp2
  sta bfTmp4
  jmp hsmul
hstl:
  lda #runNegL
  sec
  sbc bfTmp
  sta bfTmp3
  lda #$ff
  sbc bfTmp2
  sta bfTmp4
hsmul:             ; d × airCtl（连加）
  lda #0
  sta bfTmp5
  sta bfTmp6
  ldy #airCtl
  beq hsshift
hsml:
  clc
  lda bfTmp5
  adc bfTmp3
  sta bfTmp5
  lda bfTmp6
  adc bfTmp4
  sta bfTmp6
  dey
  bne hsml
hsshift:           ; 算术右移 4 位
  ldy #4
hssl:
  lda bfTmp6
  cmp #$80
  ror bfTmp6
  ror bfTmp5
  dey
  bne hssl
  clc
  lda bfTmp
  adc bfTmp5
  sta bfTmp
  lda bfTmp2
  adc bfTmp6
  bpl hspos
  sec
  lda #0
  sbc bfTmp
  sta vx
  lda #0
  beq hsdir
hspos:
  lda bfTmp
  sta vx
  lda #1
hsdir:             ; A = 新方向
  sta vxdir
hsstep:            ; 真实位置 = x + vxacc/32（两个方向都这样算）
  lda vxacc
  ldy vxdir
  beq hsback
  clc
  adc vx
  jmp hssplit
hsback:
  sec
  sbc vx
hssplit:           ; 9 位结果 → 余数和整像素；向左时 8 − 高位就是步数
  ldx #vxacc
  jsr accsplit
  cpy #0
  bne hsfwd
  eor #$ff
  adc #8
hsfwd:
  sta stepv
  sty mvdir
  rts

; 横版跳跃：缓冲、土狼时间、切跳，然后重力
jumphero:
  lda pad
  and #$80
  beq jhrel
  lda vhold
  bne jhco
  lda #1
  sta vhold
  lda #jbufN
  sta jbuf
  bne jhco
jhrel:
  sta vhold
jhco:
  lda ongnd
  beq jhair
  lda #coyoteN
  sta coyote
  jmp jhtry
jhair:
  lda coyote
  beq jhtry
  dec coyote
jhtry:
  lda jbuf
  beq jhcut
  lda ongnd
  ora coyote
  beq jhbuf
  lda #jumpSpd
  sta vy
  lda #1
  sta vydir
  lda #0
  sta ongnd
  sta coyote
  sta vacc
  sta vcut
  sta jbuf
  beq jhcut
jhbuf:
  dec jbuf
jhcut:
  lda vhold
  bne herograv
  lda vydir
  beq herograv
  lda vcut
  bne herograv
  lda #0           ; vy × jumpCutK ÷ 32
  sta tmp
  sta tmp2
  ldy #jumpCutK
jhml:
  clc
  lda tmp
  adc vy
  sta tmp
  bcc jhmc
  inc tmp2
jhmc:
  dey
  bne jhml
  ldy #5
jhsl:
  lsr tmp2
  ror tmp
  dey
  bne jhsl
  lda tmp
  sta vy
  lda #1
  sta vcut

; 竖直运动：逐像素，上升时测头顶，下落时测脚下
herograv:
  lda #0
  sta ongnd
  lda vydir
  bne hgrise
  jsr groundcheck
  bcc hgfall
  jmp hgland
hgrise:
  lda vy
  cmp #gravAcc
  bcs hgsub
  lda #gravAcc     ; 到顶：转为下落，余数翻过来（上移一像素）
  sec
  sbc vy
  sta vy
  lda #0
  sta vydir
  lda vacc
  beq hgpix
  lda #32
  sec
  sbc vacc
  sta vacc
  lda spryH
  bne hgup1
  lda spryL
  cmp #9
  bcc hgpix
hgup1:
  lda spryL
  bne hgupd
  dec spryH
hgupd:
  dec spryL
  jmp hgpix
hgsub:
  sbc #gravAcc
  sta vy
  jmp hgpix
hgfall:
  lda vy
  cmp #fallMax
  bcs hgpix
  adc #gravAcc
  bcs hgcap
  cmp #fallMax
  bcc hgst
hgcap:
  lda #fallMax
hgst:
  sta vy
hgpix:
  lda vacc
  clc
  adc vy
  ldx #vacc
  jsr accsplit
  sta hvtmp
  beq hgafter
  lda vydir
  beq hgdown
)";
  s += R"(hguloop:
  lda #0           ; 新头顶那一行
  jsr yrow
  jsr rowfree
  bne hgstop
)";
  if (ents) s += "  lda #2\n  jsr eblk\n  bcs hgstop\n";
  s += R"(  lda hvtmp        ; 余数那一像素也空着：停在这里
  beq hgafter
  lda spryL
  bne hguy
  dec spryH
hguy:
  dec spryL
  lda spryH
  bne hgunext
  lda spryL
  cmp #8
  bcs hgunext
  lda #8           ; 头顶到了地图最上面
  sta spryL
  bne hgstop
hgunext:
  dec hvtmp
  bne hguloop
  lda vacc         ; 还有余数：头顶伸进上面一像素，再测一次
  bne hguloop
  jmp hgafter
hgstop:            ; 实心格不可穿越：贴着停下
  lda #0
  sta vy
  sta vydir
  sta vacc
  jmp hgafter
hgdown:
  inc spryL
  bne hgdchk
  inc spryH
hgdchk:
  jsr groundcheck
  bcc hgdnext
  jmp hgland
hgdnext:
  dec hvtmp
  bne hgdown
hgafter:
)";
  return s;
}

std::string respawn_code(const EngineParams& p, bool platformer) {
  std::string s;
  if (platformer && p.physics.fallRespawn) {
    s += R"(  lda spryH        ; 掉出地图两格：回出生点
  cmp #>fallY
  bcc hgdone
  bne hgfell
  lda spryL
  cmp #<fallY
  bcc hgdone
hgfell:
)";
    s += p.respawnCurrent ? "  jmp respawnps\n" : "  jmp respawnp\n";
  }
  if (platformer) {
    s += "hgdone:\n  rts\nhgland:\n  lda #0\n  sta vy\n  sta vydir\n  sta vacc\n  lda #1\n  sta ongnd\n";
    if (p.respawnCurrent) {
      s += R"(  ldx curp         ; 站在地上的位置就是回来的地方
  lda sprwxL
  sta psafL,x
  lda sprwxH
  sta psafH,x
  lda spryL
  sta psafYL,x
  lda spryH
  sta psafYH,x
)";
    }
    s += "  rts\n";
  }
  s += R"(
; 当前玩家回到出生点
respawnp:
  ldx curp
  lda plx0L,x
  sta sprwxL
  sta pxl,x
  lda plx0H,x
  sta sprwxH
  sta pxh,x
  lda #<spawnY
  sta spryL
  sta pyl,x
  lda #>spawnY
  sta spryH
  sta pyh,x
)";
  if (p.respawnCurrent) {
    s += R"(  lda sprwxL
  sta psafL,x
  lda sprwxH
  sta psafH,x
  lda spryL
  sta psafYL,x
  lda spryH
  sta psafYH,x
)";
  }
  s += R"(  jmp respawnrst
; 当前玩家回到最后站过的地方
respawnps:
  ldx curp
  lda psafL,x
  sta sprwxL
  sta pxl,x
  lda psafH,x
  sta sprwxH
  sta pxh,x
  lda psafYL,x
  sta spryL
  sta pyl,x
  lda psafYH,x
  sta spryH
  sta pyh,x
; 运动清零（vhold 保留：按住的 A 不算新按下）
respawnrst:
  lda #0
  sta pjmp,x
  sta jumpcnt
)";
  if (!platformer) s += "  sta pxacc,x      ; 回到整像素\n  sta pyacc,x\n";
  if (platformer) {
    for (const char* f : {"vy", "vydir", "vcut", "vx", "vxdir", "vxacc", "coyote", "jbuf"})
      s += std::string("  sta ") + f + "\n";
    s += "  sta ongnd\n";
    for (const char* f : {"pvy", "pvdir", "pvcut", "pvx", "pvxdir", "pvxacc", "pcoyote", "pbuf"})
      s += std::string("  sta ") + f + ",x\n";
    // Put down, not landed: the first step after is in the air (a remainder of 1/32 px marks
    // it), so the ground under the feet counts from the step after, as after a landing.
    s += "  lda #1\n  sta vacc\n  sta pvacc,x\n";
  }
  return s + "  rts\n";
}

}  // namespace

std::vector<int> jdtab_values() {
  std::vector<int> v(24);
  for (int i = 0; i < 24; ++i) v[static_cast<std::size_t>(i)] = i < 12 ? 3 : i < 16 ? -2 : i < 20 ? -3 : -4;
  return v;
}

// Heights of the top-down hop by the count left: the hop reads jdtab from 23 down to 0.
std::vector<std::uint8_t> hop_heights() {
  const std::vector<int> jd = jdtab_values();
  std::vector<std::uint8_t> h(24, 0);
  for (int c = 0; c < 24; ++c) {
    int up = 0;
    for (int i = c; i < 24; ++i) up -= jd[static_cast<std::size_t>(i)];
    h[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(up);
  }
  return h;
}

void emit_players(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ---- 玩家 ----");
  emit_physics_constants(out, actor_constants(p), p);
  const bool ents = emits_entities(p);
  out.code(cells_code(ents, l.platformer));
  out.code(x_move(l.platformer, ents));
  if (l.platformer) {
    out.code(platformer_code(p.physics.autoRun, ents));
  } else {
    out.code(kTopdownSpeed);
  }
  out.code(respawn_code(p, l.platformer));
  std::vector<std::uint8_t> jd;
  for (int v : jdtab_values()) jd.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.line("; 小跳：从 23 往下读，升 36 像素再落回");
  out.table("jdtab", jd);
  if (!l.platformer) {
    out.line("; 小跳时精灵抬高的像素（按剩余帧数）");
    out.table("hopH", hop_heights());
  }
}

}  // namespace tw::engine
