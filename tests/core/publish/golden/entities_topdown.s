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
