// The camera: following the players (or their midpoint), or scrolling by itself and keeping
// the players inside the window.
#include <string>

#include "core/publish/engine/engine_text.h"

namespace tw::engine {
namespace {

// Text with "{L}", "{H}", "{lo}", "{hi}", "{max}" replaced for one axis.
std::string axis(std::string text, bool vertical) {
  auto put = [&](const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  };
  put("{camL}", vertical ? "camyL" : "camxL");
  put("{camH}", vertical ? "camyH" : "camxH");
  put("{focL}", vertical ? "focyL" : "focxL");
  put("{focH}", vertical ? "focyH" : "focxH");
  put("{posL}", vertical ? "pyl" : "pxl");
  put("{posH}", vertical ? "pyh" : "pxh");
  put("{max}", vertical ? "maxCamY" : "maxCam");
  // The limits fit together: {far} is {back} + 1, so after a push the focus sits on the edge of
  // the free zone and the next frame leaves the camera alone. Offsets 88 to 144 move nothing
  // horizontally, 64 to 160 vertically.
  put("{near}", vertical ? "64" : "88");
  put("{far}", vertical ? "161" : "145");
  put("{back}", vertical ? "160" : "144");
  put("{span}", vertical ? "232" : "248");
  return text;
}

void emit_follow(EngineText& out, const Layout& l) {
  // The x sum can be negative, so cmp #$80 copies its sign into the carry before ror: −1 and −1
  // add up to −2 and halve to −1.
  out.code(R"(
; 摄像机焦点：1P，或两人的中点
calcmid:
  lda pxl
  sta focxL
  lda pxh
  sta focxH
  lda pyl
  sta focyL
  lda pyh
  sta focyH
  lda pcount
  cmp #2
  bcc cmdone
  clc
  lda pxl
  adc pxl+1
  sta focxL
  lda pxh
  adc pxh+1
  cmp #$80         ; 有符号：贴着地图左边时 x = −1
  ror a
  sta focxH
  ror focxL
  clc
  lda pyl
  adc pyl+1
  sta focyL
  lda pyh
  adc pyh+1
  ror a
  sta focyH
  ror focyL
cmdone:
  rts
)");
  // Horizontally, camera 100 and focus 260 differ by 160, which is at least 145, so the camera
  // becomes 260 − 144 = 116, then is held to {max}.
  out.code(axis(R"(
; 跟随：焦点离屏幕边不到 {near} 像素就推摄像机（按 16 位有符号差比较，跳远了也跟得上）
followcam:
  sec
  lda {focL}
  sbc {camL}
  sta tmp
  lda {focH}
  sbc {camH}
  bmi fcnear
  bne fcfar
  lda tmp
  cmp #{near}
  bcc fcnear
  cmp #{far}
  bcs fcfar
  rts
fcnear:
  sec
  lda {focL}
  sbc #{near}
  sta {camL}
  lda {focH}
  sbc #0
  sta {camH}
  bpl fcok
  lda #0
  sta {camL}
  sta {camH}
fcok:
  rts
fcfar:
  sec
  lda {focL}
  sbc #{back}
  sta {camL}
  lda {focH}
  sbc #0
  sta {camH}
  lda {camL}
  cmp #<{max}
  lda {camH}
  sbc #>{max}
  bcc fcok2
  lda #<{max}
  sta {camL}
  lda #>{max}
  sta {camH}
fcok2:
  rts
)",
                l.vertical));
}

void emit_auto(EngineText& out, const EngineParams& p, const Layout& l) {
  const std::string& dir = p.autoScroll->dir;
  const bool forward = dir == "right" || dir == "down";
  const bool down_up = dir == "down" || dir == "up";
  // autacc holds sixteenths of a pixel and keeps the remainder: asStep 24 moves one pixel and
  // leaves 8, next frame 8 + 24 moves two. The remainder is at most 15, so asStep up to 240 cannot
  // overflow the byte.
  out.code(R"(
; 自动卷屏：每帧累加 asStep/16 像素，到地图尽头停住
autoscroll:
  lda autacc
  clc
  adc #asStep
  sta autacc
asloop:
  lda autacc
  cmp #16
  bcc asdone
  sbc #16
  sta autacc
)");
  // At the end of the map both branches go back to asloop instead of leaving, so the accumulator
  // is still drained below 16.
  if (forward) {
    out.code(axis(R"(
  lda {camL}
  cmp #<{max}
  lda {camH}
  sbc #>{max}
  bcs asloop
  inc {camL}
  bne asloop
  inc {camH}
  jmp asloop
)",
                  down_up));
  } else {
    out.code(axis(R"(
  lda {camL}
  ora {camH}
  beq asloop
  lda {camL}
  bne asdec
  dec {camH}
asdec:
  dec {camL}
  jmp asloop
)",
                  down_up));
  }
  out.code(R"(
asdone:
  rts
)");
  // Runs after autoscroll, against the camera's new position. With {span} 248 and the camera at
  // 100, a player's x is held to 100 through 348.
  out.code(axis(R"(
; 玩家不随卷屏移动，只被限制在画面内
clampwin:
  ldx #0
cwloop:
  lda {posL},x     ; 有符号比较：贴着地图左边时 x = −1
  cmp {camL}
  lda {posH},x
  sbc {camH}
  bpl cwmax
  lda {camL}
  sta {posL},x
  lda {camH}
  sta {posH},x
  jmp cwnext
cwmax:
  lda {camL}
  clc
  adc #{span}
  sta tmp
  lda {camH}
  adc #0
  sta tmp2
  lda tmp
  cmp {posL},x
  lda tmp2
  sbc {posH},x
  bcs cwnext
  lda tmp
  sta {posL},x
  lda tmp2
  sta {posH},x
cwnext:
  inx
  cpx pcount
  bcc cwloop
  rts
)",
                l.vertical));
}

}  // namespace

void emit_camera(EngineText& out, const EngineParams& p, const Layout& l) {
  out.line("; ============ 摄像机 ============");
  // emit_frame makes the same test to choose its calls, so the two must change together.
  if (p.autoScroll)
    emit_auto(out, p, l);
  else
    emit_follow(out, l);
  out.line("");
}

}  // namespace tw::engine
