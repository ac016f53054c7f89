// The entity routines of the engine: the orbit and bob tables, and the routines' text against
// golden copies (TW_UPDATE_GOLDEN=1 rewrites them after an intended change).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/publish/assembler.h"
#include "core/publish/engine/engine_text.h"
#include "core/publish/generate_engine.h"
#include "golden_file.h"

namespace tw {
namespace {

TEST(EntityTables, OrbitClosesOnACircleOfRadiusFive) {
  const engine::OrbitTables t = engine::orbit_tables();
  ASSERT_EQ(t.dx.size(), 32u);
  ASSERT_EQ(t.dy.size(), 32u);
  // The path starts at angle 0 of a circle centred 5 px left of the start; the timer counts
  // up before it is read, so the first frame takes entry 1.
  int x = 0, y = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (std::size_t frame = 1; frame <= 32; ++frame) {
    const std::size_t k = frame & 31;
    EXPECT_LE(std::abs(t.dx[k]), 1) << k;
    EXPECT_LE(std::abs(t.dy[k]), 1) << k;
    x += t.dx[k];
    y += t.dy[k];
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_NEAR(std::hypot(x + 5, y), 5.0, 0.75) << "point " << k;
  }
  EXPECT_EQ(x, 0) << "back at the start after 32 frames";
  EXPECT_EQ(y, 0);
  EXPECT_EQ(maxX - minX, 10);
  EXPECT_EQ(maxY - minY, 10);
  // x follows -sin, y follows cos: the first quarter goes down and to the left.
  EXPECT_EQ(t.dx[1] + t.dx[2] + t.dx[3] + t.dx[4] + t.dx[5] + t.dx[6] + t.dx[7] + t.dx[8], -5);
  EXPECT_EQ(t.dy[1] + t.dy[2] + t.dy[3] + t.dy[4] + t.dy[5] + t.dy[6] + t.dy[7] + t.dy[8], 5);

  const std::vector<int> bob = engine::sintab_values();
  ASSERT_EQ(bob.size(), 32u);
  int sum = 0, top = 0;
  for (int v : bob) sum += v, top = std::max(top, sum);
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(top, 5);
}

using tw::golden::expect_golden;

std::string entity_text(const EngineParams& p) {
  engine::EngineText out;
  engine::emit_entities(out, p, engine::layout_of(p));
  return out.take();
}

TEST(EntityRoutines, GoldenText) {
  EngineParams plat;
  plat.mode = "platformer";
  plat.entCount = 12;
  plat.popups.count = 2;
  plat.audio.hasAudio = true;
  plat.lives = 3;
  plat.hearts = HeartParams{};
  expect_golden("entities_platformer.s", entity_text(plat));

  EngineParams top;
  top.mode = "topdown";
  top.entCount = 63;
  top.players = 2;
  top.respawnCurrent = true;
  expect_golden("entities_topdown.s", entity_text(top));

  EngineParams none;
  none.entCount = 0;
  EXPECT_EQ(entity_text(none),
            "; ---- 实体 ----\ncyctick:  ; 场景里没有实体\n  rts\nentai:  ; 场景里没有实体\n  rts\n"
            "esolid:  ; 场景里没有实体\n  rts\nentityoam:  ; 场景里没有实体\n  rts\n");

  // Every routine named by the frame loop and the bullets is there once the program assembles.
  const AssemblyResult r = assemble(generate_engine(plat));
  for (const char* label :
       {"cyctick", "entai", "ephase", "ea_patrol", "estepx", "ea_grav", "ea_jump", "ea_chaser", "ea_wave",
        "ea_orbit", "esolid", "entityoam", "sintab", "cosdtab", "sindtab", "eblk", "egnd"})
    EXPECT_TRUE(r.symbols.count(label)) << label;
}

// Our assembler takes a label defined twice without a word, so the generated program is
// checked here: every fragment together, in both modes, with every optional area.
TEST(EntityRoutines, NoLabelIsDefinedTwiceAndTheYTablesFollowTheX) {
  for (const char* mode : {"platformer", "topdown"}) {
    EngineParams p;
    p.mode = mode;
    p.entCount = 40;
    p.players = 2;
    p.lives = 3;
    p.hearts = HeartParams{};
    p.popups.count = 3;
    p.startMenu = 0;
    p.audio.hasAudio = true;
    p.shooters.records.resize(3);
    p.pshoot = PlayerShot{};
    HudEncoding hud;
    hud.form = "spr";
    hud.spriteSlots = 4;
    hud.variable = 0;
    p.hud = hud;
    std::map<std::string, int> seen;
    static const std::regex label(R"(^([A-Za-z_][A-Za-z0-9_]*):)");
    std::istringstream in(generate_engine(p));
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, label)) {
        EXPECT_EQ(++seen[m[1]], 1) << m[1] << " (" << mode << ")";
      }
    }
  }
  // erow reads eyl / eyh through ecol with X + $C0.
  std::map<std::string, int> at;
  for (const RamName& r : engine_ram_map()) at[r.name] = r.address;
  EXPECT_EQ(at["eyl"] - at["exl"], 0xC0);
  EXPECT_EQ(at["eyh"] - at["exh"], 0xC0);
}

}  // namespace
}  // namespace tw
