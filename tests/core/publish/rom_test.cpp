// What a scene becomes in the ROM: the engine's parameters (start, camera, scrolling), the
// cartridge's limits with their messages in order, and the file's header and layout.
#include <gtest/gtest.h>

#include "core/model/builders.h"
#include "core/publish/rom_contents.h"
#include "core/publish/rom_image.h"
#include "core/util/user_error.h"
#include "rom_fixtures.h"

namespace tw {
namespace {

using testing_rom::first_scene;
using testing_rom::shaped_project;

// The expected x values fit c * 8 - 112, kept within the scene: column 20 gives 160 - 112 = 48,
// column 50 gives 400 - 112 = 288. Column 46 would give exactly 256, and 264 is expected, one tile
// further. A scene of 32 columns is one screen wide, so the camera stays at 0 even for column 30.
TEST(RomCamera, StartColumnsAndRows) {
  EXPECT_EQ(camera_start_x(64, 20), 48);
  EXPECT_EQ(camera_start_x(128, 50), 288);
  EXPECT_EQ(camera_start_x(128, 46), 264);  // 256 is a block boundary
  EXPECT_EQ(camera_start_x(32, 30), 0);
  EXPECT_EQ(camera_start_y(60, 40), 192);
  // Of these three, just the scene that is one screen wide and taller than a screen scrolls
  // vertically; 64 columns win over 60 rows.
  EXPECT_EQ(scroll_mode_of(32, 60), "y");
  EXPECT_EQ(scroll_mode_of(64, 60), "x");
  EXPECT_EQ(scroll_mode_of(32, 30), "x");
}

// The pixel columns follow from the cells: spawnY is r * 8 - 1 (row 10 gives 79) and maxCam is
// cols * 8 - 256 (64 columns give 256, 32 give 0). maxCamY is nonzero in "y" mode alone; a tall
// "x" scene shows a fixed window of rows that begins at rowBase.
TEST(RomParams, StartAndCameraOfSceneShapes) {
  struct Case {
    int cols, rows, c, r;
    const char* mode;
    int camx, camy, maxCam, maxCamY, rowBase, spawnY;
  };
  const Case cases[] = {
      {32, 30, 2, 10, "x", 0, 0, 0, 0, 0, 79},
      {64, 30, 20, 10, "x", 48, 0, 256, 0, 0, 79},
      {32, 60, 2, 40, "y", 0, 192, 0, 240, 0, 319},
      // Starting on row 100 of 128: the camera may go no lower than 240 (two nametables).
      {32, 128, 2, 100, "y", 0, 240, 0, 240, 0, 799},
      // Horizontal mode taller than a screen: the rows shown and the camera follow the start.
      {64, 60, 2, 50, "x", 0, 28 * 8, 256, 0, 28, 399},
      {64, 60, 2, 5, "x", 0, 0, 256, 0, 0, 39},
  };
  for (const Case& k : cases) {
    ProjectDocument doc = shaped_project(k.cols, k.rows, k.c, k.r);
    const EngineParams p = prepare_rom(doc, first_scene(doc)).params;
    SCOPED_TRACE(std::to_string(k.cols) + "x" + std::to_string(k.rows));
    EXPECT_EQ(p.scrollMode, k.mode);
    EXPECT_EQ(p.initCamx, k.camx);
    EXPECT_EQ(p.initCamy, k.camy);
    EXPECT_EQ(p.maxCam, k.maxCam);
    EXPECT_EQ(p.maxCamY, k.maxCamY);
    EXPECT_EQ(p.rowBase, k.rowBase);
    EXPECT_EQ(p.spawnY, k.spawnY);
    // The lowest sprite position is one tile above the scene's bottom edge: 30 rows give 232, 128
    // rows give 1016.
    EXPECT_EQ(p.maxSprY, std::max(8, k.rows * 8 - 8));
  }
}

// The scene's own spawn is (2, 5), so the values below can come only from the coin at (40, 50): 40
// * 8 = 320 and 50 * 8 - 1 = 399.
TEST(RomParams, StartEntityAndPlayers) {
  ProjectDocument doc = shaped_project(64, 60, 2, 5);
  SceneRecord& scene = doc.scenes[0].edit();
  EntityRecord e = new_entity(doc, "coin", 40, 50);
  e.spawn = 3;
  scene.entities.push_back(e);
  // The start refers to an entity by its spawn number, not by its id or its place in the list.
  doc.meta.edit().playerSetup.start.spawn = 3;
  doc.meta.edit().players = 2;
  doc.meta.edit().lives = 6;
  EngineParams p = prepare_rom(doc, first_scene(doc)).params;
  EXPECT_EQ(p.spawnX, 320);
  EXPECT_EQ(p.spawnY, 399);
  EXPECT_EQ(p.rowBase, 28);  // 50 - 15 = 35, kept within 60 - 30, down to a multiple of 4
  // The camera starts at the first row shown: 28 * 8 = 224.
  EXPECT_EQ(p.initCamy, 224);
  EXPECT_EQ(p.players, 2);
  EXPECT_EQ(p.lives, 4);  // two players: 4 hearts each at most
  ASSERT_TRUE(p.hearts);
  // Start number 3 without an entity numbered 3: the scene's own spawn.
  doc.scenes[0].edit().entities.clear();
  p = prepare_rom(doc, first_scene(doc)).params;
  EXPECT_EQ(p.spawnX, 16);
  EXPECT_EQ(p.spawnY, 39);
}

// Both scenes ask for scrolling to the right. At 128 columns the camera has room to travel; at 32
// columns the scene fills exactly one screen, so the setting is dropped rather than reported as an
// error.
TEST(RomParams, AutomaticScrollingOnlyWhenTheCameraCanMove) {
  ProjectDocument doc = shaped_project(128, 30);
  doc.scenes[0].edit().scroll = {"right", 0.25};
  EngineParams p = prepare_rom(doc, first_scene(doc)).params;
  // Has to be an ASSERT, since the next line reads through p.autoScroll.
  ASSERT_TRUE(p.autoScroll);
  EXPECT_EQ(p.autoScroll->dir, "right");
  doc = shaped_project(32, 30);
  doc.scenes[0].edit().scroll = {"right", 1};
  EXPECT_FALSE(prepare_rom(doc, first_scene(doc)).params.autoScroll);
}

// Each size is one past its limit, 257 columns and 129 rows, so a limit that is off by one would
// show up here.
TEST(RomLimits, MessagesInOrder) {
  ProjectDocument wide = shaped_project(32, 30);
  testing_rom::set_size(wide, 257, 30);
  // The inner catch compares the text and throws again, so that EXPECT_THROW still sees the
  // exception and checks its type as well.
  EXPECT_THROW(
      {
        try {
          prepare_rom(wide, first_scene(wide));
        } catch (const UserError& e) {
          EXPECT_STREQ(e.what(), "场景过宽（257 格）：ROM 地图上限 256 格（8 屏）");
          throw;
        }
      },
      UserError);
  // Too many images is checked before the scene's size.
  for (int i = 0; i < 260; ++i) wide.assets.images.push_back(Cow<ImageRecord>(new_image(wide)));
  // The scene is still 257 columns wide, so two limits are broken at once and the message tells
  // which is checked first. Only its beginning is compared, which leaves the count of images open.
  try {
    prepare_rom(wide, first_scene(wide));
    FAIL();
  } catch (const UserError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("背景图片过多（", 0), 0u) << e.what();
  }
  ProjectDocument tall = shaped_project(32, 30);
  testing_rom::set_size(tall, 32, 129);
  try {
    prepare_rom(tall, first_scene(tall));
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "场景过高（129 行）：ROM 地图上限 128 行");
  }
}

// The file is 16 header bytes followed by 32768 bytes that the console sees from 0x8000 to 0xFFFF.
// The loops below check each region at its address: engine, map, tiles, palettes, signature and
// vectors.
TEST(RomImage, HeaderLayoutSignatureAndVectors) {
  ProjectDocument doc = shaped_project(32, 30);
  const RomContents rc = prepare_rom(doc, first_scene(doc));
  const AssemblyResult engine = assemble_engine(rc.params);
  const std::vector<std::uint8_t> rom = rom_image(rc, engine);
  // Guards the unchecked indexing below: the highest address, 0xFFFF, lands on offset 32783, the
  // last byte.
  ASSERT_EQ(rom.size(), 32784u);
  EXPECT_EQ(std::vector<std::uint8_t>(rom.begin(), rom.begin() + 8),
            (std::vector<std::uint8_t>{0x4E, 0x45, 0x53, 0x1A, 0x02, 0x00, 0x01, 0x00}));
  // Turns a console address into a file offset: 0x8000 gives 16, 0xFF20 gives 0x7F20 + 16.
  // Addresses below 0x8000 have no place in the file.
  auto at = [&](int address) { return rom[static_cast<std::size_t>(address - 0x8000 + 16)]; };
  const std::string sign = "TILWICK WORKSHOP \xB7 TLW01A";
  for (std::size_t i = 0; i < sign.size(); ++i)
    EXPECT_EQ(at(0xFF20 + static_cast<int>(i)), static_cast<std::uint8_t>(sign[i]));
  // Vectors are stored low byte first. The shift binds tighter than the |, so no parentheses are
  // needed.
  EXPECT_EQ(at(0xFFFA) | at(0xFFFB) << 8, engine.symbols.at("nmi"));
  EXPECT_EQ(at(0xFFFC) | at(0xFFFD) << 8, engine.symbols.at("reset"));
  EXPECT_EQ(at(0xFFFE) | at(0xFFFF) << 8, engine.symbols.at("irq"));
  // ASSERT stops at the first wrong byte instead of reporting thousands. The map begins at 0xA000,
  // so the engine has 0x2000 bytes before the two would overlap.
  for (std::size_t i = 0; i < engine.bytes.size(); ++i)
    ASSERT_EQ(at(0x8000 + static_cast<int>(i)), engine.bytes[i]);
  for (std::size_t i = 0; i < rc.map.mapData.size(); ++i)
    ASSERT_EQ(at(0xA000 + static_cast<int>(i)), rc.map.mapData[i]);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(at(0xFF00 + i), rc.palettes[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 8192; ++i) ASSERT_EQ(at(0xD800 + i), rc.chr[static_cast<std::size_t>(i)]);
  // Vertical scrolling mirrors horizontally.
  ProjectDocument tall = shaped_project(32, 60);
  const RomContents rt = prepare_rom(tall, first_scene(tall));
  EXPECT_EQ(rom_image(rt, assemble_engine(rt.params))[6], 0);
}

}  // namespace
}  // namespace tw
