// Start-up: hardware, RAM, palette and patterns, then the game's first state and screen.
#include "core/publish/engine/engine_text.h"

namespace tw::engine {

void emit_reset(EngineText& out, const EngineParams& p, const Layout& l) {
  // The RAM clear also wipes the stack page, so no jsr may come before it. Later steps count on
  // the zeros, for example cpend, rpend and animS start at 0 without being set.
  out.code(R"(
; ============ 开机 ============
reset:
  sei              ; 关中断
  cld              ; 关十进制
  ldx #$ff
  txs              ; 栈指针 $ff
  inx
  stx ppuctrl      ; 先关 NMI 与画面
  stx ppumask
  stx apustat
  stx $4010
  lda #$40
  sta joy2         ; 关帧中断
; 清空 RAM $0000-$07ff
  lda #0
  tax
clrram:
  sta $00,x
  sta $0100,x
  sta $0200,x
  sta $0300,x
  sta $0400,x
  sta $0500,x
  sta $0600,x
  sta $0700,x
  inx
  bne clrram
; 等两次垂直消隐，PPU 才稳定
  bit ppustatus
vwait1:
  bit ppustatus
  bpl vwait1
vwait2:
  bit ppustatus
  bpl vwait2
; 调色板 32 字节 → $3f00
  lda #$3f
  sta ppuaddr
  lda #$00
  sta ppuaddr
  ldx #0
palcopy:
  lda palette,x
  sta ppudata
  inx
  cpx #32
  bne palcopy
; 图案 → CHR RAM（画面关着，不用等）：每张表只拷用到的图案，其余保持为空
  lda #$00
  ldy #>chrdata
  ldx #chrBgPages
  jsr chrpages
  lda #$10
  ldy #>chrsprdat
  ldx #chrSprPages
  jsr chrpages
)");
  // These set-up loops test their count after the body, so a count of 0 would run 256 times; each
  // is emitted only when there is something to set up. animS stays 0 like animF, so the first
  // upload waits for a frame change.
  if (l.anims > 0) {
    out.code(R"(
; 图块动画：倒数 = 等待帧数，当前帧 = 0
animinit:
  lda #animCount
  sta animN
  ldx #0
animinit_l:
  txa
  asl a
  asl a
  asl a
  tay
  lda animtab+1,y
  sta animW,x
  sta animWt,x     ; 等待帧数和帧数抄进内存，NMI 里按 X 直接取
  lda animtab,y
  sta animFc,x
  lda #0
  sta animF,x
  inx
  cpx #animCount
  bne animinit_l
)");
  } else {
    out.code(R"(
  lda #0
  sta animN        ; 没有图块动画
)");
  }
  // plinit runs for X = 1 and then 0, so both player slots get a position and hearts even when
  // pcount is 1.
  out.code(R"(
; 摄像机起点
  lda #<initCamx
  sta camxL
  lda #>initCamx
  sta camxH
  lda #<initCamy
  sta camyL
  lda #>initCamy
  sta camyH
; 玩家：人数、红心、出生位置（其余字段已清零）
  lda #playerCount
  sta pcount
  lda #heartCount
  sta phrt
  sta phrt+1
  ldx #1
plinit:
  lda plx0L,x
  sta pxl,x
  lda plx0H,x
  sta pxh,x
  lda #<spawnY
  sta pyl,x
  lda #>spawnY
  sta pyh,x
)");
  // Put down at the start, not landed: the first step is in the air (see respawnrst).
  if (l.platformer) out.code("  lda #1\n  sta pvacc,x\n");
  // Without this the stored landing position would be 0, 0 from the RAM clear until a first
  // landing.
  if (p.respawnCurrent) {
    out.code(R"(
  lda pxl,x        ; 落地位置从出生点开始
  sta psafL,x
  lda pxh,x
  sta psafH,x
  lda pyl,x
  sta psafYL,x
  lda pyh,x
  sta psafYH,x
)");
  }
  out.code(R"(
  dex
  bpl plinit
  ldx #0
  jsr loadhero
)");
  // Must come before bgfill, which reads camcol in horizontal mode. Setting the last cell to the
  // current one means the first frame has nothing to stream.
  out.code(l.vertical ? "  jsr calcy\n  lda camyrow\n  sta lastrow\n"
                      : "  jsr calccol\n  lda camcol\n  sta lastcol\n");
  out.code(R"(
  lda #6
  sta cyct
  lda #heroTile
  sta herotile
)");
  if (p.entCount > 0) {
    out.code(R"(
; 实体：位置与方向从 PRG 表拷入 RAM，阶段 0（移动）
entinit:
  lda #entCount
  sta ecnt
  ldx #0
entinit_l:
  lda entxl,x
  sta exl,x
  lda entxh,x
  sta exh,x
  lda entyl,x
  sta eyl,x
  lda entyh,x
  sta eyh,x
  lda entdir,x
  sta edir,x
  lda #0
  sta ephs,x
  lda entmv10,x
  sta ectim,x
  inx
  cpx #entCount
  bne entinit_l
)");
  }
  if (l.vars > 0) {
    out.code(R"(
; 变量初值
  ldx #0
varinit_l:
  lda varinit,x
  sta vars,x
  inx
  cpx #varCount
  bne varinit_l
)");
  }
  if (l.bullets) {
    out.code(R"(
; 子弹池：8 槽全空
  ldx #7
  lda #0
bulinit:
  sta bflg,x
  sta blife,x
  dex
  bpl bulinit
)");
    // Records are 8 bytes long, hence the adc #8. Starting at the full interval keeps shooters
    // from firing at once.
    if (!p.shooters.records.empty()) {
      out.code(R"(
  ldx #0
  ldy #0
bulcdinit:
  lda shoottab+4,y   ; 每个射手的冷却 = 间隔
  sta bulcd,x
  tya
  clc
  adc #8
  tay
  inx
  cpx #shooterCount
  bne bulcdinit
)");
    }
    if (p.pshoot) {
      out.code(R"(
  lda #0
  sta pshcd
  lda #1
  sta pdir
)");
    }
  }
  // Records are 3 bytes long, hence three iny, and byte 2 is the wait that sprtick reloads.
  if (l.actions > 0) {
    out.code(R"(
; 动作：每个动作第 0 帧，倒数 = 等待帧数
  ldx #0
  ldy #0
actinit_l:
  lda #0
  sta actf,x
  lda acttab+2,y
  sta actw,x
  iny
  iny
  iny
  inx
  cpx #actionCount
  bne actinit_l
)");
  }
  out.code(R"(
; 画背景与精灵
  jsr bgfill
)");
  if (l.hudBg) out.line("  jsr hudbgfill");
  // updateoam first runs in the main loop, so player 1's sprite is placed by hand for the first
  // NMI. Low bytes alone are used, which requires a start position within the first screen.
  out.code(R"(
  jsr oaminit
  lda pyl
  sec
  sbc camyL
  sta oamHero
  lda #heroTile
  sta oamHero+1
  lda #heroAttr
  sta oamHero+2
  lda pxl
  sec
  sbc camxL
  sta oamHero+3
)");
  if (l.audio) {
    out.code(R"(
; 声音在开 NMI 之前初始化：NMI 里的 audtick 不会读到一半的状态
  jsr audioinit
)");
  }
  out.code(R"(
  jsr scron          ; 从这里起 NMI 打开
)");
  // A startMenu below 0 or past the last pop-up opens nothing and play starts directly.
  if (l.popups > 0 && p.startMenu >= 0 && p.startMenu < l.popups) {
    out.constant("startMenu", p.startMenu, false, "开场菜单");
    out.code(R"(
  lda #startMenu
  jsr popen
)");
  }
  // Two bytes are copied per pass, and Y, being even, still reaches 0 after 256. X must be at
  // least 1, as 0 would copy 256 pages; X = 2 copies 512 bytes, or 32 patterns.
  out.code(R"(
  jmp main

; 从 Y 页起拷 X 页（每页 256 字节）到 PPU 地址 A × 256（图案数据按页对齐）
chrpages:
  bit ppustatus
  sta ppuaddr
  lda #0
  sta ppuaddr
  sta ptr
  sty ptrH
  tay
cploop:
  lda (ptr),y
  sta ppudata
  iny
  lda (ptr),y
  sta ppudata
  iny
  bne cploop
  inc ptrH
  dex
  bne cploop
  rts

)");
}

}  // namespace tw::engine
