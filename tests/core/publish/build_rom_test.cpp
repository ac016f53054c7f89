// Publishing a whole project: the file, the build log in its order, the scene chosen, the
// camera reported, and the file name made safe from the project's name.
#include "core/publish/build_rom.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/builders.h"
#include "core/util/user_error.h"
#include "rom_fixtures.h"

namespace tw {
namespace {

using testing_rom::shaped_project;

// Compares whole lines, so one changed character counts as missing. Used for lines whose place in
// the log is not fixed.
bool has_line(const BuildResult& r, const std::string& line) {
  return std::find(r.log.begin(), r.log.end(), line) != r.log.end();
}

// Returns the first line that begins with the prefix (rfind limited to position 0 cannot match
// further in). With no such line the result is empty, so the caller's comparison fails instead of
// reading past the log.
std::string starting(const BuildResult& r, const std::string& prefix) {
  for (const std::string& l : r.log)
    if (l.rfind(prefix, 0) == 0) return l;
  return "";
}

TEST(BuildRom, DefaultProjectFileAndLog) {
  const ProjectDocument doc = create_project({});
  const BuildResult r = build_rom(doc);
  // 32784 is the 16-byte iNES header plus 32768 bytes of PRG. ASSERT stops here because the next
  // line reads eight bytes.
  ASSERT_EQ(r.bytes.size(), 32784u);
  const std::vector<std::uint8_t> head(r.bytes.begin(), r.bytes.begin() + 8);
  // After "NES" and 0x1A come 2 PRG units of 16 KB, 0 CHR units (the cartridge uses CHR RAM),
  // flags6 = 1 for vertical mirroring, and flags7 = 0.
  EXPECT_EQ(head, (std::vector<std::uint8_t>{0x4E, 0x45, 0x53, 0x1A, 0x02, 0x00, 0x01, 0x00}));
  EXPECT_EQ(r.sceneName, doc.scenes.front()->name);
  // A loose floor instead of an exact size, since the engine's length changes with its routines.
  EXPECT_GT(r.codeLength, 1000);
  EXPECT_EQ(r.layout.codeLength, r.codeLength);

  ASSERT_GE(r.log.size(), 10u);
  EXPECT_EQ(r.log[0],
            "iNES 头：PRG 32KB（2 bank）· CHR 8KB RAM（图案在 PRG $D800，开机拷入）· Mapper 0 · 垂直镜像 · "
            "flags6 = 0x01");
  EXPECT_EQ(r.log[1],
            "引擎代码 " + std::to_string(r.codeLength) + " 字节（$8000 起），地图 $A000，调色板 $FF00");
  EXPECT_TRUE(r.log[2].starts_with("向量：NMI $"));
  EXPECT_TRUE(has_line(r, "卷屏：单屏场景（32×30），摄像机固定"));
  EXPECT_TRUE(has_line(r, "整档 32784 字节；按 $2000 = %10001000 配置图案表（背景 $0000 / 精灵 $1000）"));
  // The last three lines: collisions, controls and the feel, in that order.
  const std::size_t last = r.log.size() - 1;
  EXPECT_TRUE(r.log[last - 2].starts_with("碰撞：整图实心位图 "));
  EXPECT_EQ(r.log[last - 1],
            "玩法：十字键移动（画面横向跟随）/ A 键跳 / B 键动作（原版 "
            "6502，实心格不可穿越），其余交互请在编辑器「运行」里体验");
  EXPECT_EQ(r.log[last],
            "手感：俯视移动按项目「玩家设置 · 物理」的走速 1 像素/帧（斜向 ×0.707），和编辑器「运行」同一套");
  // Deterministic.
  EXPECT_EQ(build_rom(doc).bytes, r.bytes);
}

TEST(BuildRom, ScrollingLinesAndHeaderByShape) {
  struct Case {
    int cols, rows, c, r;
    std::uint8_t flags6;
    const char* line;
    const char* note;
  };
  // The camera's reach is the map size minus one screen: 256 columns give 2048 − 256 = 1792
  // pixels, 60 rows give 480 − 240 = 240. Rows in the notes count from 1, so 29–58 means
  // zero-based rows 28 to 57.
  const Case cases[] = {
      {32, 60, 2, 40, 0, "卷屏：纵向（水平镜像）· 摄像机 y 0–240 像素，竖向 2 屏可上下走", nullptr},
      {32, 128, 2, 40, 0, "卷屏：纵向（水平镜像）· 摄像机 y 0–240 像素，竖向 2 屏可上下走",
       "注意：场景 128 行超出两块名称表能装的 60 行，纵向只滚到第 60 行（240 像素）；更长的关卡需要四屏 "
       "VRAM，NROM 做不到"},
      {64, 60, 2, 50, 1, "卷屏：横向（垂直镜像）· 摄像机 x 0–256 像素，横向 2 屏可滚",
       "注意：场景同时超出宽高（64×60），双向卷屏需要四屏 VRAM（NROM 只有 2 "
       "块名称表），这里按横向卷屏导出，纵向只显示出生点附近的 30 行（第 29–58 行）"},
      {256, 30, 2, 10, 1, "卷屏：横向（垂直镜像）· 摄像机 x 0–1792 像素，横向 8 屏可滚", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.cols) + "x" + std::to_string(k.rows));
    const BuildResult r = build_rom(shaped_project(k.cols, k.rows, k.c, k.r));
    EXPECT_EQ(r.bytes[6], k.flags6);
    EXPECT_EQ(r.log[0].ends_with(k.flags6 ? "垂直镜像 · flags6 = 0x01" : "水平镜像 · flags6 = 0x00"), true);
    EXPECT_EQ(starting(r, "卷屏："), k.line);
    // A null note is not checked at all: an unexpected note in the log would not fail this test.
    if (k.note) {
      EXPECT_TRUE(has_line(r, k.note));
    }
  }
}

TEST(BuildRom, CameraAndStartReported) {
  const BuildResult r = build_rom(shaped_project(128, 30, 46, 10));
  EXPECT_EQ(r.cameraX, 264);
  EXPECT_EQ(r.cameraY, 0);
  // Start positions are on the screen, not on the map: column 46 is map pixel 368, and 368 − 264 =
  // 104.
  EXPECT_EQ(r.startX, 46 * 8 - 264);
  // Row 10 begins at pixel 80 and the expected value is one less; the NES shows a sprite one
  // scanline below its stored Y.
  EXPECT_EQ(r.startY, 79);
}

TEST(BuildRom, SceneChoiceAndGameMode) {
  ProjectDocument doc = shaped_project(32, 30);
  SceneRecord second = *doc.scenes.front();
  second.id = "s2";
  second.name = "第二关";
  second.view = "platformer";
  doc.scenes.push_back(Cow<SceneRecord>(second));
  EXPECT_EQ(build_rom(doc).sceneId, doc.scenes.front()->id);
  // An id that matches no scene falls back to the first scene instead of failing.
  EXPECT_EQ(build_rom(doc, {"nope"}).sceneId, doc.scenes.front()->id);
  const BuildResult r = build_rom(doc, {"s2"});
  EXPECT_EQ(r.sceneName, "第二关");
  // The scene's view makes a platformer, as in the play-test.
  EXPECT_TRUE(starting(r, "玩法：横版跳跃 · 单人（场景「第二关」").size() > 0);
  EXPECT_TRUE(
      r.log.back().starts_with("手感：按项目「玩家设置 · 物理」生成 —— 重力 0.34/帧²、起跳 4.4 像素/帧"));

  // The inner catch checks the message, then rethrows so that EXPECT_THROW still sees the
  // exception type. Without the rethrow the macro would report that nothing was thrown.
  doc.scenes.clear();
  EXPECT_THROW(
      {
        try {
          build_rom(doc);
        } catch (const UserError& e) {
          EXPECT_STREQ(e.what(), "工程里没有场景，无法发布");
          throw;
        }
      },
      UserError);
}

TEST(BuildRom, TooWideSceneStopsTheBuild) {
  ProjectDocument doc = shaped_project(32, 30);
  // 257 is the first width over the limit of 256. FAIL is reached only if build_rom returns
  // normally.
  testing_rom::set_size(doc, 257, 30);
  try {
    build_rom(doc);
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "场景过宽（257 格）：ROM 地图上限 256 格（8 屏）");
  }
}

TEST(BuildRom, NamesNeverChangeTheBytes) {
  ProjectDocument plain = shaped_project(32, 30);
  ProjectDocument hostile = plain;
  // Both names are assembler text with a line break. If a name were pasted into the source, even
  // inside a comment, the break would end that comment and the rest would be assembled, changing
  // the bytes.
  hostile.meta.edit().name = "x;\n  jmp $0000\n../../evil";
  hostile.scenes.front().edit().name = "lda #1\n; .org $8000";
  EXPECT_EQ(build_rom(plain).bytes, build_rom(hostile).bytes);
}

TEST(RomFileName, CleanedLikeTheCartridgeName) {
  ProjectDocument doc = create_project({});
  struct Case {
    std::string name, file;
  };
  // Dots survive inside a longer name, but a name of just ".." becomes "__". The string with a NUL
  // passes its length, 12, because a plain literal would end at the NUL. Blank names fall back to
  // "game".
  const Case cases[] = {
      {"我的游戏", "我的游戏.nes"},
      {"../../x", ".._.._x.nes"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.nes"},
      {std::string("nul\0byte\ttab", 12), "nul_byte_tab.nes"},
      {"..", "__.nes"},
      {"", "game.nes"},
      {"   ", "game.nes"},
      {std::string(45, 'a'), std::string(40, 'a') + ".nes"},
      // 40 code points of Chinese, not 40 bytes.
      {[] {
         // This name takes 135 bytes at 3 bytes a character. A cut at 40 bytes would keep 13
         // characters and a broken piece of the next one.
         std::string s;
         for (int i = 0; i < 45; ++i) s += "游";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += "游";
         return s + ".nes";
       }()},
  };
  for (const Case& k : cases) {
    doc.meta.edit().name = k.name;
    EXPECT_EQ(rom_file_name(doc), k.file) << k.name;
  }
}

}  // namespace
}  // namespace tw
