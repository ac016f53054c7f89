// Drawing a full-size scene (256 x 128 cells) of a new project, and generating first scenes.
#include <benchmark/benchmark.h>

#include "core/model/builders.h"
#include "core/model/drawing.h"
#include "core/model/library.h"

namespace {
// Village size and scene size have to agree: the scene takes its tiles from a grid generated for
// the same 256 x 128 cells that cols and rows declare.
tw::ProjectDocument big_project() {
  tw::CreateOptions options;
  options.mode = "topdown";
  tw::ProjectDocument doc = tw::create_project(options);
  // edit() gives the writable record; the benchmarks below read the scene through the const
  // dereference instead.
  tw::SceneRecord& scene = doc.scenes[0].edit();
  scene.cols = 256;
  scene.rows = 128;
  // A village tiled over the whole map, so that many tiles and animations take part.
  tw::Village v = tw::generate_village(256, 128, 8);
  scene.tiles = v.tiles;
  return doc;
}

void BM_DrawScene(benchmark::State& state) {
  tw::ProjectDocument doc = big_project();
  const int scale = int(state.range(0));
  const tw::SceneRecord& scene = *doc.scenes[0];
  // Room for the whole map at 8 pixels per cell: 2048 x 1024 at scale 1 and 4096 x 2048 at scale
  // 2. It is allocated once, so the loop times drawing and not allocation.
  tw::Raster raster(256 * 8 * scale, 128 * 8 * scale, 0);
  for (auto _ : state) {
    tw::draw_scene(raster, scene, doc, 0, 0, scale);
    benchmark::DoNotOptimize(raster.data());
  }
  state.SetLabel("256 x 128 cells");
}
// Each Arg becomes the scale read from state.range(0), so the two sizes are reported as separate
// results.
BENCHMARK(BM_DrawScene)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SceneColours(benchmark::State& state) {
  tw::ProjectDocument doc = big_project();
  for (auto _ : state) benchmark::DoNotOptimize(tw::scene_colours(*doc.scenes[0], doc));
}
BENCHMARK(BM_SceneColours)->Unit(benchmark::kMillisecond);

void BM_GenerateVillage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tw::generate_village(256, 128, 8));
}
BENCHMARK(BM_GenerateVillage)->Unit(benchmark::kMillisecond);

void BM_GenerateLevel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tw::generate_level(256, 128, 8));
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);

void BM_LibrarySprites(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tw::library_sprites());
}
BENCHMARK(BM_LibrarySprites)->Unit(benchmark::kMicrosecond);
}  // namespace
