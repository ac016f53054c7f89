; ============================================================
; Tilwick 工坊引擎 · 由 Tilwick 为本工程生成的 6502 程序
; 卡带：iNES Mapper 0（NROM）· PRG 32KB · CHR 8KB RAM
; 卷屏：横向（垂直镜像），按列送入名称表
; 玩法：俯视冒险 · 双人
; 操作：十字键移动 / A 跳 / B 动作
; PRG 布局：
;   $8000 引擎代码（到 $9FFF）
;   $A000 地图（列索引 + 列字典），其后是背景状态栏
;   $C000 属性表   $C400 实心位图   $C800 动画表   $C840 射击表
;   $C880 弹窗数据 $D000 实体表     $D780 变量初值 $D7A0 动作表
;   $D800 图案数据（开机拷入 CHR RAM）  $F800 音频  $FF00 调色板
;   $FF20 识别文字  $FFFA 中断向量
; ============================================================
; ---- 硬件寄存器 ----
ppuctrl = $2000
ppumask = $2001
ppustatus = $2002
oamaddr = $2003
ppuscroll = $2005
ppuaddr = $2006
ppudata = $2007
spritedma = $4014
apustat = $4015
joy1 = $4016
joy2 = $4017

; ---- 内存：零页与工作区 ----
mvdir = $01
txd = $02
tyd = $03
autacc = $04
astmp = $05
astmp2 = $06
oamcur = $08
oamx = $09
oamy = $0a
gtmp = $0b
stepvy = $0c
vx = $0d
jbuf = $0e
frame = $0f
pad = $10
camxL = $11
camxH = $12
camyL = $13
camyH = $14
sprwxL = $15
sprwxH = $16
spryL = $17
spryH = $18
jumpcnt = $19
stepv = $1a
camcol = $1b
lastcol = $1c
camyrow = $1d
lastrow = $1e
ptr = $1f
dcol = $21
dnt = $22
dxoff = $23
tmp = $24
tmp2 = $25
tmp3 = $26
scrx = $27
scry = $28
ntofs = $29
tbits = $2a
fcnt = $2b
fcolb = $2c
frowb = $2d
cpend = $2e
rpend = $2f
rolly = $30
vpage = $31
nrow = $32
nnt = $33
drow = $34
ecnt = $35
attrcol = $36
prcnt = $37
tcol = $38
trow = $39
tcol2 = $3a
trow2 = $3b
fblk = $3c
addrL = $3d
addrH = $3e
fpage = $3f
pageNo = $40
coyote = $41
mcol = $42
blkmask = $43
evtmp = $44
evtmp2 = $45
mptr = $46
etmpc = $48
etmpr = $49
bcd0 = $4a
bcd1 = $4b
bcd2 = $4c
hudlast = $4d
animN = $4e
bfTmp = $4f
bfTmp2 = $50
bfTmp3 = $51
bfTmp4 = $52
bfTmp5 = $53
bfTmp6 = $54
bfTmp7 = $55
bfTmp8 = $56
avtmp = $57
ptr2 = $58
curp = $5a
pad1 = $5b
pad2 = $5c
pcount = $5d
popOn = $5e
popIdx = $5f
popSel = $60
popN = $61
popRow0 = $62
popCRow = $63
popNew = $64
popCol = $65
popAttr = $66
popTmp = $67
popLat = $68
popArm = $69
popCur = $6a
popPlain = $6b
spwTgt = $6c
spwIdx = $6d
cyct = $6e
hudDirty = $6f
focxL = $70
focxH = $71
focyL = $72
focyH = $73
hvtmp = $74
hvtmp2 = $75
eotile = $76
herotile = $77
vy = $78
ongnd = $79
vydir = $7a
vacc = $7b
vhold = $7c
vcut = $7d
vxdir = $7e
vxacc = $7f
ctile = $0300
cattr = $0320
rtile = $0340
rattr = $0360
rppuH = $0368
rppuL = $0369
rppuA = $036a
rppuAL = $036b
animWt = $0370
animFc = $0378
animW = $0380
animF = $0388
animT = $0390
animS = $0398
econ = $03c0
ecand = $03a0
parr = $03a7
ecliff = $03af
esxL = $e0
esxH = $e1
esyL = $e2
esyH = $e3
encand = $e4
esbit = $e5
esmask = $e6
ebmd = $e7
exl = $0400
exh = $0440
exf = $0480
eyl = $04c0
eyh = $0500
edir = $0540
etmr = $0580
evy = $05c0
acttile = $0600
vars = $0620
actf = $0640
actw = $0660
bulxl = $0680
bulxh = $0688
bulyl = $0690
bulyh = $0698
bulvx = $06a0
bulvy = $06a8
audOn = $06b0
audPos = $06b1
audLo = $06b2
audHi = $06b3
audSteps = $06b4
audTempo = $06b5
audFlags = $06b6
audVol1 = $06b7
audVol2 = $06b8
audDuty1 = $06b9
audDuty2 = $06ba
audWait = $06bb
sfxOn = $06bc
sfxPos = $06bd
sfxLo = $06be
sfxHi = $06bf
sfxWait = $06c0
sfxSpd = $06c1
sfxSteps = $06c2
sfxVol = $06c3
sfxTmp = $06c4
hudgtile = $06d0
ephs = $0700
ectim = $0740
pxl = $0780
pxh = $0782
pyl = $0784
pyh = $0786
pjmp = $0788
pstep = $078a
phrt = $078c
pinv = $078e
pvy = $0790
pvdir = $0792
pvacc = $0794
pvhold = $0796
pvcut = $0798
pvx = $079a
pvxdir = $079c
pvxacc = $079e
pcoyote = $07a0
pbuf = $07a2
pstepy = $07a4
pxacc = $07a6
pyacc = $07a8
hcur = $07aa
htgt = $07ac
hdel = $07ae
hacc = $07b0
hdirt = $07b2
tspeed = $07b4
tsum = $07b5
blife = $07b6
bflg = $07be
btile = $07c6
bulcd = $07ce
pdir = $07d6
pshcd = $07d7
psafL = $07d8
psafH = $07da
psafYL = $07dc
psafYH = $07de
popQ = $07f0
popQn = $07f4
hudRedo = $06d3
audCur = $06c5
; bcd0 个位，bcd1 十位，bcd2 百位（与 hudDigit 的编号相同）
ptrH = $20  ; ptr 的高字节
ptr2H = $59  ; ptr2 的高字节
mptrH = $47  ; mptr 的高字节（地图读取专用，NMI 不碰）

; ---- PRG 里的数据 ----
mapdat = $a000
attrdat = $c000
soliddat = $c400
animtab = $c800
shoottab = $c840
popdat = $c880
entxl = $d000
entactd = $d040
entxh = $d080
entactm = $d0c0
entyl = $d100
entmv10 = $d140
entyh = $d180
entrst10 = $d1c0
enttile = $d200
entw = $d240
entattr = $d280
enth = $d2c0
entbeh = $d300
entdir = $d380
entspd = $d400
entrng = $d480
entflg = $d500
entfxv = $d580
entfxa = $d600
entfxo = $d680
entfxp = $d700
entfxs = $d740
varinit = $d780
acttab = $d7a0
chrdata = $d800
chrsprdat = $e800
audiodat = $f800
palette = $ff00

; ---- 本工程的参数 ----
cols = $20  ; 场景宽（格）
rows = $1E  ; 场景高（格）
dictCols = $01  ; 列字典的列数
attrCols = $08  ; 属性表每行字节数
attrRows = $08  ; 属性表行数
solidBpr = $04  ; 实心位图每行字节数
mapcols = mapdat+cols  ; 字典的起点（列索引之后）
rowBase = $00  ; 横向卷屏时屏幕第一行对应的世界行
spawnX = $0020  ; 1P 出生点 x（像素）
spawnY = $005F  ; 1P 出生点 y（像素）
initCamx = $0000  ; 摄像机起点 x
initCamy = $0000  ; 摄像机起点 y
maxCam = $0000  ; 摄像机 x 上限
maxCamY = $0000  ; 摄像机 y 上限
maxSprY = $00E8  ; 俯视跳跃时的最低 y
entCount = $02  ; 实体数
varCount = $01  ; 变量数
animCount = $05  ; 图块动画数
actionCount = $0B  ; 动作数
heroTile = $01  ; 主角首帧图案
heroAttr = $00  ; 主角调色板
oamBullet = $20  ; 子弹精灵在 OAM 里的起点
heroAction = $00  ; 主角默认动作（$FF 没有）
heroCells = $01  ; 主角精灵的格数（每帧相隔的图案数）
playerCount = $02  ; 玩家数
playerSlots = $02  ; 玩家精灵槽（单人工程有「双人」选项时也留 2P 的）
heartCount = $02  ; 每人红心数
popCount = $00  ; 弹窗数
chrBgPages = $04  ; 背景图案表要拷的页数
chrSprPages = $02  ; 精灵图案表要拷的页数
shooterCount = $00  ; 射手数
rowAttr = $00  ; rowBase 所在的属性行
oamHud = $0210  ; 状态栏精灵
oamHero = $0210  ; 玩家精灵
oamEntity = $0218  ; 实体精灵起点

  .org $8000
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
  dex
  bpl plinit
  ldx #0
  jsr loadhero
  jsr calccol
  lda camcol
  sta lastcol
  lda #6
  sta cyct
  lda #heroTile
  sta herotile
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
; 变量初值
  ldx #0
varinit_l:
  lda varinit,x
  sta vars,x
  inx
  cpx #varCount
  bne varinit_l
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
; 画背景与精灵
  jsr bgfill
  jsr hudbgfill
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
; 声音在开 NMI 之前初始化：NMI 里的 audtick 不会读到一半的状态
  jsr audioinit
  jsr scron          ; 从这里起 NMI 打开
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

; ============ 主循环：每个显示帧一次 ============
main:
  lda frame
mwait:
  cmp frame
  beq mwait
  jsr readpad
  jsr cyctick
  jsr entai
  jsr sprtick
  lda #0
  sta curp
mplayer:
  ldx curp
  jsr loadhero
  ldx curp
  lda pad1,x
  sta pad
  lda pinv,x
  beq mnoinv
  dec pinv,x
mnoinv:
  jsr esolid
  jsr movehero
  jsr jumphero
  ldx curp
  jsr savehero
  inc curp
  lda curp
  cmp pcount
  bcc mplayer
  jsr calcmid
  jsr followcam
  jsr calccol
  jsr prepcol
  jsr updateoam
  jsr drawhearts
  jsr entityoam
  jsr hudnum
  jmp main

; ============ 垂直消隐（NMI）：只做必须在消隐里做的 PPU 工作 ============
nmi:
  pha
  txa
  pha
  tya
  pha
  inc frame
  lda #0
  sta oamaddr
  lda #$02
  sta spritedma    ; 精灵页 $0200 → OAM
  jsr flushcol
  jsr animtick
  jsr hudput
nmidone:
  jsr setscroll
nmippu:            ; PPU 的工作到这里做完
  jsr audtick      ; 放在最后：超时只会推迟声音
nmiout:
  pla
  tay
  pla
  tax
  pla
  rti

irq:
  rti

; 手柄：先写 1 再写 0 锁存，读 8 次；A 键落在第 7 位
readpad:
  lda #1
  sta joy1
  lda #0
  sta joy1
  ldx #8
rploop:
  lda joy1
  lsr a
  rol pad1
  lda joy2
  lsr a
  rol pad2
  dex
  bne rploop
  rts

; 把玩家 X 的数据抄进零页影子
loadhero:
  lda pxl,x
  sta sprwxL
  lda pxh,x
  sta sprwxH
  lda pyl,x
  sta spryL
  lda pyh,x
  sta spryH
  lda pjmp,x
  sta jumpcnt
  lda pstep,x
  sta stepv
  lda pstepy,x
  sta stepvy
  rts

; 把零页影子写回玩家 X
savehero:
  lda sprwxL
  sta pxl,x
  lda sprwxH
  sta pxh,x
  lda spryL
  sta pyl,x
  lda spryH
  sta pyh,x
  lda jumpcnt
  sta pjmp,x
  lda stepv
  sta pstep,x
  lda stepvy
  sta pstepy,x
  rts

; ============ 画面 ============
; 卷屏寄存器（NMI 末尾与整屏重画后调用）
setscroll:
  lda camxH
  and #1
  ora #%10001000
  sta ppuctrl
  lda camxL
  sta ppuscroll
  lda #0
  sta ppuscroll
  rts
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

calcy:  ; 横向卷屏用不到 camyrow
  rts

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
  ldy #dictCols
  jsr mul8
  clc
  adc #<mapcols
  sta mptr
  lda mptrH
  adc #>mapcols
  sta mptrH
  rts
; A 属性行 → mptr = attrdat + 行 × attrCols（改 X、Y、tmp）
attrptr:
  ldy #attrCols
  jsr mul8
  lda mptrH
  clc
  adc #>attrdat
  sta mptrH
  rts

; 实心测试：A 世界列，Y 世界行 → 零标志置位 = 可通过（地图外算实心）；不改 X。
; 地图里的格还留下 mptr = 这一行的实心位、Y = 列 ÷ 8、tbits = 列的位，
; 同一列下一行就是 (mptr),Y + solidBpr
tiletest:
  cmp #cols
  bcs ttsolid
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
; 填满一张名称表（画面关着时）：fcnt 物理表，fcolb 起始世界列，frowb 起始世界行
fillnt:
  bit ppustatus
  lda fcnt
  asl a
  asl a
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
  cmp #cols
  bcs fnzero
  tay
  lda mapdat,y
  tay
  lda (mptr),y
  sta ppudata
  inx
  cpx #32
  bne fncol
  beq fnrowend
fnzero:
  lda #0
fnzl:
  sta ppudata
  inx
  cpx #32
  bne fnzl
fnrowend:
  lda mptr
  clc
  adc #$01
  sta mptr
  bcc fnstep
  inc mptrH
fnstep:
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
  lda frowb
  lsr a
  lsr a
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
  lda mptr
  clc
  adc #$08
  sta mptr
  bcc fnastep
  inc mptrH
fnastep:
  inc prcnt
  lda prcnt
  cmp #8
  bne fnarow
  rts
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
; 摄像机一次跳过不止一格（传送、重生）：关掉画面重画两张名称表
redraw:
  lda #0
  sta ppuctrl
  sta ppumask
  sta cpend
  jsr bgfill
  jsr hudbgfill
  lda camcol
  sta lastcol
; 设好卷屏（打开 NMI），再打开画面
scron:
  jsr setscroll
  lda #%00011110
  sta ppumask
  rts
; 精灵页全部藏起来（y = $f0），再放状态栏精灵
oaminit:
  lda #$f0
  ldx #0
oiloop:
  sta $0200,x
  inx
  bne oiloop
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
pcRow0 = $A020  ; rowBase 行在字典里的起点
pcAttr0 = $C000  ; rowBase 所在属性行的起点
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
  lda dcol
  cmp #cols
  bcs pcblank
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
  lda mptr
  clc
  adc #$01
  sta mptr
  bcc pcstep
  inc mptrH
pcstep:
  inx
  cpx #30
  bne pctile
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
  sta tmp2
  lda #<pcAttr0
  sta mptr
  lda #>pcAttr0
  sta mptrH
pcattr:
  ldy tmp2
  lda (mptr),y
  sta cattr,x
  lda mptr
  clc
  adc #$08
  sta mptr
  bcc pcastep
  inc mptrH
pcastep:
  inx
  cpx #8
  bne pcattr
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
  lda ctile+0
  sta ppudata
  lda ctile+1
  sta ppudata
  lda ctile+2
  sta ppudata
  lda ctile+3
  sta ppudata
  lda ctile+4
  sta ppudata
  lda ctile+5
  sta ppudata
  lda ctile+6
  sta ppudata
  lda ctile+7
  sta ppudata
  lda ctile+8
  sta ppudata
  lda ctile+9
  sta ppudata
  lda ctile+10
  sta ppudata
  lda ctile+11
  sta ppudata
  lda ctile+12
  sta ppudata
  lda ctile+13
  sta ppudata
  lda ctile+14
  sta ppudata
  lda ctile+15
  sta ppudata
  lda ctile+16
  sta ppudata
  lda ctile+17
  sta ppudata
  lda ctile+18
  sta ppudata
  lda ctile+19
  sta ppudata
  lda ctile+20
  sta ppudata
  lda ctile+21
  sta ppudata
  lda ctile+22
  sta ppudata
  lda ctile+23
  sta ppudata
  lda ctile+24
  sta ppudata
  lda ctile+25
  sta ppudata
  lda ctile+26
  sta ppudata
  lda ctile+27
  sta ppudata
  lda ctile+28
  sta ppudata
  lda ctile+29
  sta ppudata
  lda dxoff
  lsr a
  lsr a
  ora #$c0
  tax
  lda ntofs
  ora #$03
  tay
  clc              ; 低字节最多 $ff：下面的加法都不进位，进位一直是 0
  sty ppuaddr
  stx ppuaddr
  lda cattr+0
  sta ppudata
  txa
  adc #8
  tax
  sty ppuaddr
  stx ppuaddr
  lda cattr+1
  sta ppudata
  txa
  adc #8
  tax
  sty ppuaddr
  stx ppuaddr
  lda cattr+2
  sta ppudata
  txa
  adc #8
  tax
  sty ppuaddr
  stx ppuaddr
  lda cattr+3
  sta ppudata
  txa
  adc #8
  tax
  sty ppuaddr
  stx ppuaddr
  lda cattr+4
  sta ppudata
  txa
  adc #8
  tax
  sty ppuaddr
  stx ppuaddr
  lda cattr+5
  sta ppudata
  txa
  adc #8
  tax
  sty ppuaddr
  stx ppuaddr
  lda cattr+6
  sta ppudata
  txa
  adc #8
  tax
  sty ppuaddr
  stx ppuaddr
  lda cattr+7
  sta ppudata
fcdone:
  rts

; ============ 摄像机 ============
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
; 跟随：焦点离屏幕边不到 88 像素就推摄像机（按 16 位有符号差比较，跳远了也跟得上）
followcam:
  sec
  lda focxL
  sbc camxL
  sta tmp
  lda focxH
  sbc camxH
  bmi fcnear
  bne fcfar
  lda tmp
  cmp #88
  bcc fcnear
  cmp #145
  bcs fcfar
  rts
fcnear:
  sec
  lda focxL
  sbc #88
  sta camxL
  lda focxH
  sbc #0
  sta camxH
  bpl fcok
  lda #0
  sta camxL
  sta camxH
fcok:
  rts
fcfar:
  sec
  lda focxL
  sbc #144
  sta camxL
  lda focxH
  sbc #0
  sta camxH
  lda camxL
  cmp #<maxCam
  lda camxH
  sbc #>maxCam
  bcc fcok2
  lda #<maxCam
  sta camxL
  lda #>maxCam
  sta camxH
fcok2:
  rts

; ============ 图块动画（NMI） ============
; 每个动画倒数到 0 就换下一帧。每次 NMI 只写一个 16 字节图案：在画面上
; 还不是当前帧的动画里，挑最久没写过的（animT 记着上次写出时的 frame；
; 一样久就挑编号小的：从大号往小号找，一样久也换），所以同时到期的动画一个也不会被饿着。
animtick:
  lda #0
  sta addrL        ; 最久的等待
  lda #$ff
  sta avtmp        ; 选中的动画（$ff = 没有）
  ldx #animCount-1
atloop:
  dec animW,x
  bne atcheck
  lda animWt,x
  sta animW,x
  inc animF,x
  lda animF,x
  cmp animFc,x
  bcc atcheck
  lda #0
  sta animF,x
atcheck:
  lda animF,x
  cmp animS,x
  beq atnext       ; 画面上已是当前帧
  lda frame
  sec
  sbc animT,x      ; 距上次写出的帧数
  cmp addrL
  bcc atnext
  sta addrL
  stx avtmp
atnext:
  dex
  bpl atloop
  ldx avtmp
  bpl atwrite
  rts
atwrite:
  lda frame
  sta animT,x
  lda animF,x
  sta animS,x
  sta avtmp
  txa
  asl a
  asl a
  asl a
  tax
  clc
  adc avtmp
  tay
  lda animtab+4,y  ; 当前帧的源图案 × 16 + chrdata（chrdata 的低字节是 0）
  pha
  asl a
  asl a
  asl a
  asl a
  sta ptr2
  pla
  lsr a
  lsr a
  lsr a
  lsr a
  clc
  adc #>chrdata
  sta ptr2H
  lda #%10001000   ; 步长 1（写列时用了步长 32）
  sta ppuctrl
  lda animtab+2,x  ; 目标图案（表 0）
  tax
  lsr a
  lsr a
  lsr a
  lsr a
  bit ppustatus
  sta ppuaddr
  txa
  asl a
  asl a
  asl a
  asl a
  sta ppuaddr
  ldy #0
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
  lda (ptr2),y
  sta ppudata
  iny
atdone:
  rts
; ============ 动作帧 ============
; 每个动作倒数到 0 换下一帧；主角图案 = 默认动作首图案 + 当前帧 × 格数
sprtick:
  ldx #0
  ldy #0
stloop:
  dec actw,x
  bne stnext
  lda acttab+2,y
  sta actw,x
  inc actf,x
  lda actf,x
  cmp acttab+1,y
  bcc stnext
  lda #0
  sta actf,x
stnext:
  lda actf,x       ; 一格实体这一帧的图案
  clc
  adc acttab,y
  sta acttile,x
  iny
  iny
  iny
  inx
  cpx #actionCount
  bne stloop
heroBase = $D7A0  ; 主角默认动作在动作表里的位置
  ldx #heroAction
  lda actf,x
  sta tmp
  lda #0
  ldy #heroCells
sthmul:
  clc
  adc tmp
  dey
  bne sthmul
  clc
  adc heroBase
  sta herotile
  rts

; ============ 玩家、实体与子弹 ============
; ---- 玩家 ----
walkSpd = $0100  ; 走速（1/256 像素每帧）
diagSpd = $00B5  ; 斜走速度（走速 ÷ √2）
maxHeroX = $00F9  ; 玩家 x 上限（碰撞盒贴着地图右边）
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
  jsr tiletest
  bne cfdone
  lda #8
  jsr yrow
  tay
  lda gtmp
  jmp tiletest

cfdone:
  rts

; A = 行：碰撞盒两列 (x+1)/8、(x+6)/8 都可通过时零标志置位
rowfree:
  sta gtmp
  lda #1
  jsr xcol
  ldy gtmp
  jsr tiletest
  bne cfdone
  lda pxacc,x    ; 有小数：碰撞盒右边伸进 x + 7
  cmp #1
  lda #6
  adc #0
  jsr xcol
  ldy gtmp
  jmp tiletest

; 脚下：行 (y+9)/8 有实心格 → 进位置位（地图下面没有地面）
groundcheck:
  lda #9
  jsr yrow
  jsr rowfree
  beq gcnone
  sec
  rts
gcnone:
  jmp egnd
movehero:
  jsr tdspeed
  lda stepv
  sta hvtmp
  ldy mvdir
  beq mhleft
  ora pxacc,x
  beq mhnox
  lda curp
  bne mhrgo
  lda #1
  sta pdir
mhrgo:
  lda blkmask
  and #1
  bne mhwall
mhrloop:
  lda sprwxL       ; 有符号比较（x 可以是 −1）
  cmp #<maxHeroX
  lda sprwxH
  sbc #>maxHeroX
  bpl mhwall
  lda #7
  jsr xcol
  jsr colfree
  bne mhwall
  lda #0
  jsr eblk
  bcs mhwall
  lda hvtmp        ; 只测了余数那一像素：空着，停在这里
  beq mhnox
  inc sprwxL
  bne mhrnext
  inc sprwxH
mhrnext:
  dec hvtmp
  bne mhrloop
  lda pxacc,x       ; 还有余数：碰撞盒伸进下一像素，再测一次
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
mhlloop:
  lda sprwxH       ; x = −1：碰撞盒贴着地图左边
  bmi mhwall
  lda #0
  jsr xcol
  jsr colfree
  bne mhwall
  lda #1
  jsr eblk
  bcs mhwall
  lda sprwxL
  bne mhldec
  dec sprwxH
mhldec:
  dec sprwxL
  dec hvtmp
  bne mhlloop
  jmp mhy
mhwall:            ; 贴墙停下，速度归零
  lda #0
  sta pxacc,x
mhy:
  lda stepvy
  beq mhdone
  sta hvtmp
  lda tyd
  bmi mhup
  lda blkmask
  and #8
  bne mhywall
mhdloop:
  lda #9
  jsr yrow
  jsr rowfree
  bne mhywall
  lda #3
  jsr eblk
  bcs mhywall
  inc spryL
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
mhuloop:
  lda spryL
  ora spryH
  beq mhywall
  lda #0
  jsr yrow
  jsr rowfree
  bne mhywall
  lda #2
  jsr eblk
  bcs mhywall
  lda spryL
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
  jmp respawnrst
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
  sta pxacc,x      ; 回到整像素
  sta pyacc,x
  rts
; 小跳：从 23 往下读，升 36 像素再落回
jdtab:
  .db $03,$03,$03,$03,$03,$03,$03,$03,$03,$03,$03,$03,$FE,$FE,$FE,$FE
  .db $FD,$FD,$FD,$FD,$FC,$FC,$FC,$FC
; 小跳时精灵抬高的像素（按剩余帧数）
hopH:
  .db $00,$03,$06,$09,$0C,$0F,$12,$15,$18,$1B,$1E,$21,$24,$22,$20,$1E
  .db $1C,$19,$16,$13,$10,$0C,$08,$04
; ---- 实体 ----
ecandMax = $06  ; 同时记下的实心实体（玩家 12 像素内）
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
efok:              ; 要走出这一格了：记下的方向作废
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

ea_grav:          ; 俯视场景没有重力（直行、跳跃的只左右走）
  rts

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
  ldy #8           ; 音效
  lda entfxs,x
  jsr esonce
  bcc essdone
  jsr sfxplay
essdone:
  lda entfxo,x     ; 碰过就消失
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
  jsr respawnp
  jmp esrestart
esskip:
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
  ldy curp
  lda pxacc,y
  beq estr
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
; 飞行浮动的每帧增量（两遍相同，只存一遍）
sintab:
  .db $00,$01,$01,$01,$01,$01,$00,$00,$00,$FF,$FF,$FF,$FF,$FF,$00,$00
; 环绕的每帧增量（有符号）：x 跟 −sin，y 跟 cos
sindtab:
  .db $01,$01,$01,$01,$01,$00,$01,$00
cosdtab:
  .db $00,$00,$00,$FF,$00,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$00,$FF,$00
  .db $00,$00,$00,$01,$00,$01,$01,$01,$01,$01,$01,$01,$01,$00,$01,$00

; ============ 弹窗、状态栏与红心 ============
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
hudSlots = $03  ; 状态栏数字格数
hudVar = $00  ; 状态栏显示的变量（$FF 没有）
hudZero = $2A  ; 数字 0 的图案
hudPal = $00  ; 状态栏调色板
hudOfs:
  .db $25,$26,$27
hudbg = $A03E  ; 背景状态栏的图案与属性
hudRows = $02  ; 背景状态栏行数
hudCells = $40  ; 背景状态栏的格数
; 0 个位，1 十位，2 百位，$FF 固定字符
hudDigit:
  .db $02,$01,$00
heartTotal = $04  ; 红心精灵数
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
heartFull = $16  ; 实心红心图案
heartEmpty = $17  ; 空心红心图案
heartPal = $03  ; 红心调色板
heartY:
  .db $01,$01,$01,$01
heartX:
  .db $02,$0C,$EC,$F6
heartIdx:
  .db $00,$01,$00,$01
heartOwner:
  .db $00,$00,$01,$01

; ============ 声音 ============
perLo = $F800  ; 周期表低字节（60 项）
perHi = $F83C  ; 周期表高字节
musHdr = $F878  ; 音乐头（11 字节）
effTab = $F883  ; 音效表（8 × 6 字节）
; 声音芯片：关帧中断与 DMC，打开四个声部，全部静音；有音乐就抄音乐头
audioinit:
  lda #$40
  sta $4017        ; 不要帧中断
  lda #0
  sta sfxOn
  sta audOn
  sta $4010
  sta audSteps
  sta audFlags
  lda #$0f
  sta apustat      ; 方波 1、方波 2、三角波、噪声
  lda #$08
  sta $4001        ; 关掉扫频（取反位让低音不被静音）
  sta $4005
  lda #$30
  sta $4000
  sta $4004
  sta $400c
  lda #0
  sta $4008
  lda #1
  sta audWait
  rts
; 每次 NMI：先推进音效，再推进音乐（用 A、X、Y 和 ptr）
audtick:
  lda sfxOn
  beq atkmus
  dec sfxWait
  bne atkmus
  jsr sfxstep
atkmus:
  lda audOn
  beq atkdone
  dec audWait
  bne atkdone
  jsr audstep
atkdone:
  rts

; 音乐的一步：4 个字节依次给方波 1、方波 2、三角波、噪声（声部代码直接写在这里，省掉子程序调用）
audstep:
  lda audPos
  cmp audSteps
  bcc asplay
  lda audFlags
  and #1
  beq asend
  lda #0
  sta audPos       ; 循环：从第 0 步再来
  lda audLo
  sta audCur
  lda audHi
  sta audCur+1
  jmp asplay
asend:
  lda #0           ; 不循环：停，方波 1 与三角波静音
  sta audOn
  sta $4008
  lda #$30
  sta $4000
  lda sfxOn
  bne audsdone     ; 音效占着方波 2 与噪声
  lda #$30
  sta $4004
  sta $400c
audsdone:
  rts
asplay:
  lda audTempo
  sta audWait
  inc audPos
  lda audCur       ; ptr = 这一步的数据；audCur 前进 4 字节（16 位）
  sta ptr
  clc
  adc #4
  sta audCur
  lda audCur+1
  sta ptrH
  adc #0
  sta audCur+1

; 声部（步码：0 休止，1 延音，2 + i 音符 i）
chpulse1:
  ldy #0
  lda (ptr),y
  cmp #1
  beq chpulse2
  bcs cp1note
  lda audDuty1     ; 休止：音量 0
  sta $4000
  jmp chpulse2
cp1note:
  tax
  lda perLo-2,x
  sta $4002
  lda perHi-2,x
  ora #$08         ; 重装长度计数器：音符重新开始
  sta $4003
  lda audVol1
  sta $4000

chpulse2:
  ldx sfxOn
  bne chtri        ; 音效占着方波 2
  ldy #1
  lda (ptr),y
  cmp #1
  beq chtri
  bcs cp2note
  lda audDuty2
  sta $4004
  jmp chtri
cp2note:
  tax
  lda perLo-2,x
  sta $4006
  lda perHi-2,x
  ora #$08
  sta $4007
  lda audVol2
  sta $4004

; 三角波读高 12 项的周期：同样的周期它比方波低一个八度，这样响的是记谱音高
chtri:
  ldy #2
  lda (ptr),y
  cmp #1
  beq chnoise
  bcs ctnote
  lda #0
  sta $4008
  jmp chnoise
ctnote:
  tax
  lda perLo+10,x
  sta $400a
  lda perHi+10,x
  ora #$08
  sta $400b
  lda #$ff
  sta $4008

chnoise:
  ldx sfxOn
  bne sddone       ; 音效占着噪声
  ldy #3
  lda (ptr),y
sfxdrum:
  cmp #1
  beq sddone
  bcs sdhit
  lda #$30
  sta $400c
sddone:
  rts
sdhit:
  tax
  lda nzper-2,x
  sta $400e
  lda #$38         ; 固定音量 8
  sta $400c
  lda #$08
  sta $400f
  rts
; 播放音效 A（不改 X）：先关 sfxOn，全部设好再打开
sfxplay:
  cmp #8
  bcs spout
  sta sfxTmp
  asl a
  adc sfxTmp
  asl a            ; × 6
  tay
  lda effTab+2,y
  beq spout        ; 没放进 ROM 的音效：什么也不做
  lda #0
  sta sfxOn
  lda effTab,y
  sta sfxLo
  lda effTab+1,y
  sta sfxHi
  lda effTab+2,y
  sta sfxSteps
  lda effTab+3,y
  sta sfxSpd
  lda effTab+4,y
  sta sfxVol
  lda #$08
  sta $4005
  lda #0
  sta sfxPos
  lda #$30
  sta $400c
  lda #1
  sta sfxWait      ; 第一步在下一次 NMI 响
  sta sfxOn
spout:
  rts

; 音效的一步：2 个字节给方波 2 与噪声；最后一步响满后才结束
sfxstep:
  lda sfxPos
  cmp sfxSteps
  bcc sfxsplay
  lda #0
  sta sfxOn
  lda #$30
  sta $4004
  sta $400c
  rts
sfxsplay:
  asl a
  clc
  adc sfxLo
  sta ptr
  lda sfxHi
  adc #0
  sta ptrH
  ldy #0
  lda (ptr),y
  jsr sfxvoice
  ldy #1
  lda (ptr),y
  jsr sfxdrum
  inc sfxPos
  lda sfxSpd
  sta sfxWait
  rts

sfxvoice:
  cmp #1
  beq svdone
  bcs svnote
  lda sfxVol
  and #$c0
  ora #$30
  sta $4004
svdone:
  rts
svnote:
  tax
  lda perLo-2,x
  sta $4006
  lda perHi-2,x
  ora #$08
  sta $4007
  lda sfxVol
  sta $4004
  rts
; 噪声周期：底鼓、军鼓、踩镲
nzper:
  .db $0C,$06,$02

; ============ 表 ============
; 每个世界行的实心位在 PRG 里的地址（$c400 + 行 × solidBpr）
srowLo:
  .db $00,$04,$08,$0C,$10,$14,$18,$1C,$20,$24,$28,$2C,$30,$34,$38,$3C
  .db $40,$44,$48,$4C,$50,$54,$58,$5C,$60,$64,$68,$6C,$70,$74
srowHi:
  .db $C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4
  .db $C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4,$C4
masktab:
  .db $80,$40,$20,$10,$08,$04,$02,$01
; 两个玩家的出生 x
plx0L:
  .db $20,$2C
plx0H:
  .db $00,$00
