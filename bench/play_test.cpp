// The play-test: steps of a busy scene, one drawn frame, a headless run of 3600 frames with JSON
// lines, and a refresh after one painted cell.
#include "core/game/play_test.h"

#include <benchmark/benchmark.h>

#include "core/game/key_trace.h"
#include "core/game/play_draw.h"
#include "core/game/play_frame_json.h"
#include "core/game/play_session.h"
#include "core/model/builders.h"

namespace {
using namespace tw;

// 256 × 128 platformer, two players, 30 entities of every motion type, guns that keep the
// eight bullet slots busy.
ProjectDocument busy_doc() {
  // The scene is built by hand on top of a created project: size, tiles, spawn and entities are
  // all replaced, so the load does not depend on what create_project puts in its first scene.
  CreateOptions o;
  o.mode = "platformer";
  o.size = "huge";
  ProjectDocument doc = create_project(o);
  doc.meta.edit().players = 2;
  doc.meta.edit().lives = 3;
  SceneRecord& s = doc.scenes.front().edit();
  s.cols = 256;
  s.rows = 128;
  // The grid must have the size set in cols and rows just above. Everything is sky until the loop
  // lays two floor rows and a brick in every ninth column: 0, 9 and so on up to 252.
  s.tiles = TileGrid(256, 128, "sky");
  for (int c = 0; c < 256; ++c) {
    s.tiles.set(c, 126, "ground");
    s.tiles.set(c, 127, "soil");
    if (c % 9 == 0) s.tiles.set(c, 120, "brick");
  }
  // Row 125 is the one directly above the ground row 126; the entities are placed on it too.
  s.spawn = {4, 125};
  s.entities.clear();
  const char* kinds[] = {"patrol", "walker", "jumper", "chaser", "flee", "flyer", "orbit", "static"};
  for (int i = 0; i < 30; ++i) {
    // Multiples of 3 are coins and the rest slimes, 10 and 20 of them. Columns run from 6 to 6 +
    // 29 * 7 = 209, inside the map, and the kinds repeat after eight.
    EntityRecord e =
        new_entity(doc, i % 3 ? "slime" : "coin", 6 + i * 7, 125, "物" + std::to_string(i), kinds[i % 8]);
    e.danger = i % 4 == 0;
    // Six entities shoot: 0, 5, 10, 15, 20 and 25.
    if (i % 5 == 0) {
      e.shoot.on = true;
      e.shoot.interval = 15;
      e.shoot.burst = 2;
    }
    s.entities.push_back(e);
  }
  return doc;
}

void BM_Steps30Entities(benchmark::State& state) {
  ProjectDocument doc = busy_doc();
  game::PlayTest t(doc, {});
  // The key goes down before the warm-up and is not released here.
  t.press_pair({0, game::PlayAction::right}, "r");
  for (int i = 0; i < 120; ++i) t.step();  // guns firing, bullets in flight
  for (auto _ : state) t.step();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Steps30Entities);

void BM_DrawFrame(benchmark::State& state) {
  ProjectDocument doc = busy_doc();
  game::PlayTest t(doc, {});
  for (int i = 0; i < 120; ++i) t.step();
  game::PlayPainter painter;
  Raster surface;
  // One untimed draw into the empty surface keeps whatever the first draw has to set up out of the
  // measurement.
  painter.draw(surface, t);
  for (auto _ : state) {
    // The step is timed together with the draw, so that each drawn frame shows a new state.
    t.step();
    painter.draw(surface, t);
    benchmark::DoNotOptimize(surface.data());
  }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessPlay3600(benchmark::State& state) {
  CreateOptions o;
  o.mode = "platformer";
  ProjectDocument doc = create_project(o);
  // The first span covers every frame of the loop below; the three jump spans fall inside it,
  // while right is also listed.
  const auto trace = game::parse_key_trace("1-3600:1.right,30-60:1.jump,200-230:1.jump,400-420:1.jump");
  for (auto _ : state) {
    game::PlaySession s(doc, doc.activeSceneId);
    s.start();
    std::size_t bytes = game::frame_line(0, s, s.take_sounds(), s.take_messages(), {}).size();
    for (long long f = 1; f <= 3600; ++f) {
      // Keys for frame f are applied before the step, so that step already sees them.
      game::apply_key_trace(trace, f, *s.test());
      s.step();
      bytes += game::frame_line(f, s, s.take_sounds(), s.take_messages(), {}).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_HeadlessPlay3600)->Unit(benchmark::kMillisecond);

void BM_RefreshOnePaintedCell(benchmark::State& state) {
  ProjectDocument doc = busy_doc();
  game::PlayTest t(doc, {});
  int k = 0;
  for (auto _ : state) {
    // The edit goes into a copy because the play-test was last given doc. Copying, painting and
    // assigning back are timed along with the refresh.
    ProjectDocument next = doc;
    next.scenes.front().edit().tiles.set(k % 256, 60, k % 2 ? "brick" : "sky");
    ++k;
    t.refresh(next);
    doc = next;
  }
}
BENCHMARK(BM_RefreshOnePaintedCell)->Unit(benchmark::kMicrosecond);
}  // namespace
