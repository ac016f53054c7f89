// The banner, the hardware registers, the memory map and the project's numbers as constants.
#include <algorithm>
#include <cmath>

#include "core/publish/engine/engine_text.h"
#include "core/publish/generate_engine.h"
#include "core/util/jsnum.h"

namespace tw {

// Pairs each RAM name with its address and length in bytes. emit_symbols prints only the name and
// address, so it does not notice a wrong length or an overlap. The entries are not sorted
// throughout: econ at $03C0 comes before ecand at $03A0, and hudRedo and audCur close the list, so
// finding a free byte means comparing every range.
const std::vector<RamName>& engine_ram_map() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Some neighbours must move together: esolid's esbias loop walks sprwxL to spryH and esxL
  // to esyH with one index (2, then 0), so both groups need the order x low, x high, y low, y
  // high. mptr must stay in zero page, because the 6502 reads (mptr),y only through a pair there.
  // ecand's 6 bytes match ecandMax in entities.cpp; with 8, the last candidate would land on parr
  // at $03A7.
  static const std::vector<RamName> map = {
      {"mvdir", 0x01, 1},
      {"txd", 0x02, 1},
      {"tyd", 0x03, 1},
      {"autacc", 0x04, 1},
      {"astmp", 0x05, 1},
      {"astmp2", 0x06, 1},

      {"oamcur", 0x08, 1},
      {"oamx", 0x09, 1},
      {"oamy", 0x0A, 1},
      {"gtmp", 0x0B, 1},
      {"stepvy", 0x0C, 1},
      {"vx", 0x0D, 1},
      {"jbuf", 0x0E, 1},
      {"frame", 0x0F, 1},
      {"pad", 0x10, 1},
      {"camxL", 0x11, 1},
      {"camxH", 0x12, 1},
      {"camyL", 0x13, 1},
      {"camyH", 0x14, 1},
      {"sprwxL", 0x15, 1},
      {"sprwxH", 0x16, 1},
      {"spryL", 0x17, 1},
      {"spryH", 0x18, 1},
      {"jumpcnt", 0x19, 1},
      {"stepv", 0x1A, 1},
      {"camcol", 0x1B, 1},
      {"lastcol", 0x1C, 1},
      {"camyrow", 0x1D, 1},
      {"lastrow", 0x1E, 1},
      {"ptr", 0x1F, 2},
      {"dcol", 0x21, 1},
      {"dnt", 0x22, 1},
      {"dxoff", 0x23, 1},
      {"tmp", 0x24, 1},
      {"tmp2", 0x25, 1},
      {"tmp3", 0x26, 1},
      {"scrx", 0x27, 1},
      {"scry", 0x28, 1},
      {"ntofs", 0x29, 1},
      {"tbits", 0x2A, 1},
      {"fcnt", 0x2B, 1},
      {"fcolb", 0x2C, 1},
      {"frowb", 0x2D, 1},
      {"cpend", 0x2E, 1},
      {"rpend", 0x2F, 1},
      {"rolly", 0x30, 1},
      {"vpage", 0x31, 1},
      {"nrow", 0x32, 1},
      {"nnt", 0x33, 1},
      {"drow", 0x34, 1},
      {"ecnt", 0x35, 1},
      {"attrcol", 0x36, 1},
      {"prcnt", 0x37, 1},
      {"tcol", 0x38, 1},
      {"trow", 0x39, 1},
      {"tcol2", 0x3A, 1},
      {"trow2", 0x3B, 1},
      {"fblk", 0x3C, 1},
      {"addrL", 0x3D, 1},
      {"addrH", 0x3E, 1},
      {"fpage", 0x3F, 1},
      {"pageNo", 0x40, 1},
      {"coyote", 0x41, 1},
      {"mcol", 0x42, 1},
      {"blkmask", 0x43, 1},
      {"evtmp", 0x44, 1},
      {"evtmp2", 0x45, 1},
      {"mptr", 0x46, 2},
      {"etmpc", 0x48, 1},
      {"etmpr", 0x49, 1},
      {"bcd0", 0x4A, 1},
      {"bcd1", 0x4B, 1},
      {"bcd2", 0x4C, 1},
      {"hudlast", 0x4D, 1},
      {"animN", 0x4E, 1},
      {"bfTmp", 0x4F, 1},
      {"bfTmp2", 0x50, 1},
      {"bfTmp3", 0x51, 1},
      {"bfTmp4", 0x52, 1},
      {"bfTmp5", 0x53, 1},
      {"bfTmp6", 0x54, 1},
      {"bfTmp7", 0x55, 1},
      {"bfTmp8", 0x56, 1},
      {"avtmp", 0x57, 1},
      {"ptr2", 0x58, 2},
      {"curp", 0x5A, 1},
      {"pad1", 0x5B, 1},
      {"pad2", 0x5C, 1},
      {"pcount", 0x5D, 1},
      {"popOn", 0x5E, 1},
      {"popIdx", 0x5F, 1},
      {"popSel", 0x60, 1},
      {"popN", 0x61, 1},
      {"popRow0", 0x62, 1},
      {"popCRow", 0x63, 1},
      {"popNew", 0x64, 1},
      {"popCol", 0x65, 1},
      {"popAttr", 0x66, 1},
      {"popTmp", 0x67, 1},
      {"popLat", 0x68, 1},
      {"popArm", 0x69, 1},
      {"popCur", 0x6A, 1},
      {"popPlain", 0x6B, 1},
      {"spwTgt", 0x6C, 1},
      {"spwIdx", 0x6D, 1},
      {"cyct", 0x6E, 1},
      {"hudDirty", 0x6F, 1},
      {"focxL", 0x70, 1},
      {"focxH", 0x71, 1},
      {"focyL", 0x72, 1},
      {"focyH", 0x73, 1},
      {"hvtmp", 0x74, 1},
      {"hvtmp2", 0x75, 1},
      {"eotile", 0x76, 1},
      {"herotile", 0x77, 1},
      {"vy", 0x78, 1},
      {"ongnd", 0x79, 1},
      {"vydir", 0x7A, 1},
      {"vacc", 0x7B, 1},
      {"vhold", 0x7C, 1},
      {"vcut", 0x7D, 1},
      {"vxdir", 0x7E, 1},
      {"vxacc", 0x7F, 1},
      {"ctile", 0x0300, 30},
      {"cattr", 0x0320, 8},
      {"rtile", 0x0340, 32},
      {"rattr", 0x0360, 8},
      {"rppuH", 0x0368, 1},
      {"rppuL", 0x0369, 1},
      {"rppuA", 0x036A, 1},
      {"rppuAL", 0x036B, 1},
      {"animWt", 0x0370, 8},
      {"animFc", 0x0378, 8},
      {"animW", 0x0380, 8},
      {"animF", 0x0388, 8},
      {"animT", 0x0390, 8},
      {"animS", 0x0398, 8},
      {"econ", 0x03C0, 64},
      // entities.cpp: solid entities near the player, the arrival latch, esolid's temporaries
      {"ecand", 0x03A0, 6},
      {"parr", 0x03A7, 2},
      {"ecliff", 0x03AF, 1},
      // esolid: the player's position less 43 pixels (the entities' near test), the number of
      // solid candidates, this player's touch bit and mask, eblk's direction
      {"esxL", 0xE0, 1},
      {"esxH", 0xE1, 1},
      {"esyL", 0xE2, 1},
      {"esyH", 0xE3, 1},
      {"encand", 0xE4, 1},
      {"esbit", 0xE5, 1},
      {"esmask", 0xE6, 1},
      {"ebmd", 0xE7, 1},
      {"exl", 0x0400, 64},
      {"exh", 0x0440, 64},
      {"exf", 0x0480, 64},
      {"eyl", 0x04C0, 64},
      {"eyh", 0x0500, 64},
      {"edir", 0x0540, 64},
      {"etmr", 0x0580, 64},
      {"evy", 0x05C0, 64},
      // sprtick: each action's tile this frame (first tile + frame), for one-cell entities
      {"acttile", 0x0600, 32},
      {"vars", 0x0620, 32},
      {"actf", 0x0640, 32},
      {"actw", 0x0660, 32},
      {"bulxl", 0x0680, 8},
      {"bulxh", 0x0688, 8},
      {"bulyl", 0x0690, 8},
      {"bulyh", 0x0698, 8},
      {"bulvx", 0x06A0, 8},
      {"bulvy", 0x06A8, 8},
      // audLo … audDuty2 in the music header's order: audioinit copies it in one loop.
      {"audOn", 0x06B0, 1},
      {"audPos", 0x06B1, 1},
      {"audLo", 0x06B2, 1},
      {"audHi", 0x06B3, 1},
      {"audSteps", 0x06B4, 1},
      {"audTempo", 0x06B5, 1},
      {"audFlags", 0x06B6, 1},
      {"audVol1", 0x06B7, 1},
      {"audVol2", 0x06B8, 1},
      {"audDuty1", 0x06B9, 1},
      {"audDuty2", 0x06BA, 1},
      {"audWait", 0x06BB, 1},
      {"sfxOn", 0x06BC, 1},
      {"sfxPos", 0x06BD, 1},
      {"sfxLo", 0x06BE, 1},
      {"sfxHi", 0x06BF, 1},
      {"sfxWait", 0x06C0, 1},
      {"sfxSpd", 0x06C1, 1},
      {"sfxSteps", 0x06C2, 1},
      {"sfxVol", 0x06C3, 1},
      {"sfxTmp", 0x06C4, 1},
      {"hudgtile", 0x06D0, 3},
      {"ephs", 0x0700, 64},
      {"ectim", 0x0740, 64},
      {"pxl", 0x0780, 2},
      {"pxh", 0x0782, 2},
      {"pyl", 0x0784, 2},
      {"pyh", 0x0786, 2},
      {"pjmp", 0x0788, 2},
      {"pstep", 0x078A, 2},
      {"phrt", 0x078C, 2},
      {"pinv", 0x078E, 2},
      {"pvy", 0x0790, 2},
      {"pvdir", 0x0792, 2},
      {"pvacc", 0x0794, 2},
      {"pvhold", 0x0796, 2},
      {"pvcut", 0x0798, 2},
      {"pvx", 0x079A, 2},
      {"pvxdir", 0x079C, 2},
      {"pvxacc", 0x079E, 2},
      {"pcoyote", 0x07A0, 2},
      {"pbuf", 0x07A2, 2},
      {"pstepy", 0x07A4, 2},
      {"pxacc", 0x07A6, 2},
      {"pyacc", 0x07A8, 2},
      {"hcur", 0x07AA, 2},
      {"htgt", 0x07AC, 2},
      {"hdel", 0x07AE, 2},
      {"hacc", 0x07B0, 2},
      {"hdirt", 0x07B2, 2},
      {"tspeed", 0x07B4, 1},
      {"tsum", 0x07B5, 1},
      {"blife", 0x07B6, 8},
      {"bflg", 0x07BE, 8},
      {"btile", 0x07C6, 8},
      {"bulcd", 0x07CE, 8},
      {"pdir", 0x07D6, 1},
      {"pshcd", 0x07D7, 1},
      {"psafL", 0x07D8, 2},
      {"psafH", 0x07DA, 2},
      {"psafYL", 0x07DC, 2},
      {"psafYH", 0x07DE, 2},
      {"popQ", 0x07F0, 4},
      {"popQn", 0x07F4, 1},
      {"hudRedo", 0x06D3, 1},
      {"audCur", 0x06C5, 2},
  };
  return map;
}

namespace engine {

// Writes only assembler comments. The PRG addresses listed here are typed again as symbols in
// emit_symbols and, for the collision bitmap, as 0xC400 in emit_tables, so moving a block means
// changing each place.
void emit_banner(EngineText& out, const EngineParams& p, const Layout& l) {
  out.code(R"(
; ============================================================
; Tilwick 工坊引擎 · 由 Tilwick 为本工程生成的 6502 程序
; 卡带：iNES Mapper 0（NROM）· PRG 32KB · CHR 8KB RAM
)");
  // Horizontal mirroring stacks the two name tables one above the other, which leaves rows outside
  // the screen to fill while scrolling vertically; vertical mirroring does the same for columns.
  // Any scroll mode other than "y" takes the second text.
  out.line(l.vertical ? "; 卷屏：纵向（水平镜像），按行送入名称表"
                      : "; 卷屏：横向（垂直镜像），按列送入名称表");
  out.line(std::string("; 玩法：") + (l.platformer ? "横版跳跃" : "俯视冒险") +
           (p.players == 2 ? " · 双人" : " · 单人"));
  out.line(l.platformer ? "; 操作：左右移动 / A 跳 / B 动作" : "; 操作：十字键移动 / A 跳 / B 动作");
  out.code(R"(
; PRG 布局：
;   $8000 引擎代码（到 $9FFF）
;   $A000 地图（列索引 + 列字典），其后是背景状态栏
;   $C000 属性表   $C400 实心位图   $C800 动画表   $C840 射击表
;   $C880 弹窗数据 $D000 实体表     $D780 变量初值 $D7A0 动作表
;   $D800 图案数据（开机拷入 CHR RAM）  $F800 音频  $FF00 调色板
;   $FF20 识别文字  $FFFA 中断向量
; ============================================================
)");
}

// Defines names only and adds no bytes to the program by itself. Counts taken from l were already
// limited by layout_of, while many of the values from p are passed on as they come.
void emit_symbols(EngineText& out, const EngineParams& p, const Layout& l) {
  out.code(R"(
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
)");
  char buf[64];
  for (const RamName& r : engine_ram_map()) {
    // Zero-page addresses get two digits and the others four: ptr becomes $1f and ctile $0300.
    std::snprintf(buf, sizeof buf, r.address < 256 ? "%s = $%02x" : "%s = $%04x", r.name, r.address);
    out.line(buf);
  }
  // The three high-byte names are written by hand as the address of ptr, ptr2 or mptr plus one
  // ($1f + 1 = $20), so they have to follow when the RAM map moves a pair. The distance between
  // two PRG symbols is the room a block has: chrdata to chrsprdat is $1000 bytes, or 256 patterns
  // of 16 bytes.
  out.code(R"(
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
)");
  out.constant("cols", p.cols, false, "场景宽（格）");
  out.constant("rows", p.rows, false, "场景高（格）");
  out.constant("dictCols", p.dictCols, false, "列字典的列数");
  out.constant("attrCols", p.attrCols, false, "属性表每行字节数");
  out.constant("attrRows", p.attrRows, false, "属性表行数");
  out.constant("solidBpr", p.solidBpr, false, "实心位图每行字节数");
  // The column index takes one byte per column, so 64 columns put the dictionary at $a040.
  out.line("mapcols = mapdat+cols  ; 字典的起点（列索引之后）");
  out.constant("rowBase", p.rowBase, false, "横向卷屏时屏幕第一行对应的世界行");
  // Pixel positions can pass 255, so they are forced to four digits whatever their size: 40 comes
  // out as $0028.
  out.constant("spawnX", p.spawnX, true, "1P 出生点 x（像素）");
  out.constant("spawnY", p.spawnY, true, "1P 出生点 y（像素）");
  out.constant("initCamx", p.initCamx, true, "摄像机起点 x");
  out.constant("initCamy", p.initCamy, true, "摄像机起点 y");
  out.constant("maxCam", p.maxCam, true, "摄像机 x 上限");
  out.constant("maxCamY", p.maxCamY, true, "摄像机 y 上限");
  out.constant("maxSprY", p.maxSprY, true, "俯视跳跃时的最低 y");
  // Comes straight from the parameters, and the RAM tables indexed by entity hold 64 bytes each,
  // so the count must not exceed 64.
  out.constant("entCount", p.entCount, false, "实体数");
  // This count and the next two arrive clamped to 20, 8 and 32, which keeps every index below them
  // inside vars, animT and acttile.
  out.constant("varCount", l.vars, false, "变量数");
  out.constant("animCount", l.anims, false, "图块动画数");
  out.constant("actionCount", l.actions, false, "动作数");
  out.constant("heroTile", p.heroTile, false, "主角首帧图案");
  out.constant("heroAttr", p.heroAttr, false, "主角调色板");
  out.constant("oamBullet", p.oamBullet, false, "子弹精灵在 OAM 里的起点");
  // A negative number means no action. constant does not mask a narrow value, so the number is
  // turned into $FF here, which no action index below 32 can equal.
  out.constant("heroAction", p.heroAction < 0 ? 0xFF : p.heroAction, false, "主角默认动作（$FF 没有）");
  out.constant("heroCells", p.heroCells, false, "主角精灵的格数（每帧相隔的图案数）");
  out.constant("playerCount", p.players == 2 ? 2 : 1, false, "玩家数");
  out.constant("playerSlots", l.playerSlots, false, "玩家精灵槽（单人工程有「双人」选项时也留 2P 的）");
  // Zero whenever hearts are off, even if lives is set. esolid reloads phrt with this number when
  // a touch takes the last heart.
  out.constant("heartCount", l.hearts ? l.heartsPerPlayer : 0, false, "每人红心数");
  out.constant("popCount", l.popups, false, "弹窗数");
  // Sixteen patterns of 16 bytes fill a 256-byte page, and the division rounds up: 17 patterns
  // give (17 + 15) / 16 = 2 pages. The clamp gives one page even for 0 patterns and at most 16,
  // the room between chrdata and chrsprdat.
  out.constant("chrBgPages", (std::clamp(p.chrBgTiles, 1, 256) + 15) / 16, false, "背景图案表要拷的页数");
  out.constant("chrSprPages", (std::clamp(p.chrSprTiles, 1, 256) + 15) / 16, false, "精灵图案表要拷的页数");
  out.constant("shooterCount", static_cast<int>(p.shooters.records.size()), false, "射手数");
  // One attribute byte covers four rows of cells, so row 6 lies in attribute row 1.
  out.constant("rowAttr", p.rowBase / 4, false, "rowBase 所在的属性行");
  // Layout's offsets count from the sprite page at $0200: three hearts for one player take 12
  // bytes, so oamHud becomes $020c. entityoam loads only the low byte of oamEntity and indexes
  // from a fixed $0200, so the base must stay page-aligned.
  out.constant("oamHud", 0x200 + l.oamHud, true, "状态栏精灵");
  out.constant("oamHero", 0x200 + l.oamHero, true, "玩家精灵");
  out.constant("oamEntity", 0x200 + l.oamEntity, true, "实体精灵起点");
  // asStep is defined only with auto-scroll, so a fragment that names it must be written under the
  // same condition.
  if (p.autoScroll) {
    // Converts pixels to sixteenths: 0.5 gives 8, while 10 gives 160 and is cut to 64, four pixels
    // a frame. The lower limit of 1 keeps even a zero speed moving.
    int step = js::clamp_int(js::round_half(p.autoScroll->speed * 16), 1, 64);
    out.constant("asStep", step, false, "自动卷屏每帧前进（1/16 像素）");
  }
  out.line("");
}

}  // namespace engine
}  // namespace tw
