// The edit path on the large benchmark project: one pencil stroke of 32 cells as one gesture,
// and 50 labelled steps taken back by 50 undos.
#include <benchmark/benchmark.h>

#include "core/editing/edit_history.h"
#include "core/model/asset_edits.h"
#include "core/model/project_io.h"
#include "core/model/scene_ops.h"
#include "large_project.h"

namespace {
const tw::ProjectDocument& large() {
  static const tw::ProjectDocument doc = tw::load_project(tw::serialize_project(make_large_project()));
  return doc;
}

void paint(tw::EditHistory& h, int c, int r, const std::string& brush) {
  const std::string scene = h.document().scenes.front()->id;
  h.apply("铅笔", [&](tw::ProjectDocument& d) {
    tw::edit_scene(d, scene, [&](tw::SceneRecord& s) { return tw::paint_cell(s, c, r, brush); });
  });
}

// One stroke across 32 cells of the first 256 x 128 scene (each cell one apply, one step).
void BM_PencilStroke(benchmark::State& state) {
  tw::EditHistory h(large());
  int round = 0;
  for (auto _ : state) {
    const std::string brush = (round++ % 2) ? "water" : "stone";
    h.begin("铅笔");
    for (int c = 0; c < 32; ++c) paint(h, c, 3, brush);
    h.end();
  }
  state.counters["steps"] = double(h.steps().undo_size());
}
BENCHMARK(BM_PencilStroke)->Unit(benchmark::kMillisecond);

// Fifty single-cell edits, then fifty undos back to the loaded project.
void BM_FiftyStepsAndUndos(benchmark::State& state) {
  for (auto _ : state) {
    tw::EditHistory h(large());
    for (int i = 0; i < 50; ++i) paint(h, i, 5, (i % 2) ? "water" : "stone");
    for (int i = 0; i < 50; ++i) h.undo();
    benchmark::DoNotOptimize(h.document());
  }
}
BENCHMARK(BM_FiftyStepsAndUndos)->Unit(benchmark::kMillisecond);
}  // namespace
