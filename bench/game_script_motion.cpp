// Touch scripts: parse + print of a script at the 4000-character limit.
// Motion: one frame of 63 entities of one motion type in a platformer scene.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/game/motion.h"
#include "core/game/motion_types.h"
#include "core/game/script_parser.h"
#include "core/game/script_printer.h"
#include "core/model/document.h"

namespace {
// Appends whole blocks until the text reaches 3900 bytes, so braces stay balanced and the last
// block may run past that mark. size() counts UTF-8 bytes, three for each Chinese character, so
// the script holds fewer characters than bytes.
std::string long_script() {
  std::string s = "# 碰到时执行；$A 是工程变量\n";
  int i = 0;
  while (s.size() < 3900) {
    s += "add $A " + std::to_string(i % 7 + 1) + "\nif $A >= 3 and not $B {\n  toast \"集齐 3 个了\"\n  repeat 2 {\n"
         "    spawn \"bat\" -1 ($C % 3)\n  }\n} else {\n  set $B ($A * 2 - 1) / 3\n}\n";
    ++i;
  }
  return s;
}

void BM_ScriptParsePrint(benchmark::State& state) {
  const std::string text = long_script();
  for (auto _ : state) {
    tw::game::ScriptParse p = tw::game::parse_script(text);
    std::string out = tw::game::print_program(p.program);
    benchmark::DoNotOptimize(out);
  }
  // The label gives the input length in bytes, not characters.
  state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ScriptParsePrint)->Unit(benchmark::kMicrosecond);

void BM_MotionStep(benchmark::State& state) {
  // DenseRange includes both ends, so the argument runs from 0 to 7 and motion_types() must have
  // at least eight entries.
  const auto& type = tw::game::motion_types()[std::size_t(state.range(0))];
  tw::game::SolidMap map(64, 30);
  for (int c = 0; c < 64; ++c) map.set_solid(c, 28, true);
  for (int c = 10; c < 20; ++c) map.set_solid(c, 20, true);
  std::vector<tw::game::PixelPoint> players = {{100, 216}, {300, 150}};
  std::vector<tw::game::PixelBox> blockers = {{200, 200, 16, 8}, {400, 180, 8, 8}};
  tw::game::MotionWorld world;
  world.platformer = true;
  // 240 pixels over 30 rows is 8 per row: the floor in row 28 starts at y 224, and the first
  // player, at y 216, is one row above it.
  world.scene_height = 240;
  world.map = &map;
  world.targets = players;
  world.solid_boxes = blockers;
  tw::SpriteRecord sprite;
  sprite.pixels = tw::PixelGrid(8, std::string(8, '1'));
  std::vector<tw::game::EntityState> entities;
  for (int i = 0; i < 63; ++i) {
    tw::EntityRecord e;
    e.behavior = type.id;
    e.c = 1 + i % 62;
    e.r = 5 + i % 20;
    // A type whose speed is zero or less gets 1 instead.
    e.speed = type.speed > 0 ? type.speed : 1;
    e.range = type.range;
    if (i % 3 == 0) {
      e.moveSec = 2;
      e.restSec = 1;
    }
    entities.push_back(tw::game::make_entity_state(e, &sprite));
  }
  for (auto _ : state) {
    // Entities are not reset between iterations, so each frame starts from the positions the last
    // one left.
    for (auto& e : entities) tw::game::step_entity(e, world);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 63);
  state.SetLabel(type.id);
}
BENCHMARK(BM_MotionStep)->DenseRange(0, 7);
}  // namespace
