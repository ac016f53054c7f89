// Scene editor costs on the largest scene (256 x 128): one pencil cell including the document
// copy and the incremental map redraw, a fill of the whole scene, and a full viewport repaint
// at the largest zoom.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "core/model/scene_ops.h"
#include "editor/scene/map_image.h"
#include "editor/scene/scene_viewport.h"

using namespace tw;

namespace {
// Builds the worst-case project: 30 small images and 16 scenes of 256 x 128 cells, in which
// neighbouring cells of a row get different images. The step of 7 shares no factor with 30, so a
// row runs through all 30 ids before it repeats; cell (5, 2) gets (35 + 6) % 30 = 11, so "t11".
ProjectDocument big_document() {
  ProjectDocument doc;
  doc.palettes.edit().bg = {{26, 26, 10, 41}, {15, 7, 23, 40}, {15, 0, 16, 32}, {12, 2, 17, 33}};
  doc.palettes.edit().spr = doc.palettes->bg;
  for (int i = 0; i < 30; ++i) {
    ImageRecord img;
    img.id = img.name = "t" + std::to_string(i);
    // Masking with 3 keeps the index within the four palettes set above; image 29 gets palette 1.
    img.pal = i & 3;
    img.pixels = PixelGrid(8, std::string("12.3") + std::string("3.21"));
    doc.assets.images.emplace_back(img);
  }
  for (int s = 0; s < 16; ++s) {
    SceneRecord sc;
    sc.id = "sc_" + std::to_string(s);
    sc.cols = 256;
    sc.rows = 128;
    sc.tiles = TileGrid(256, 128, "t0");
    for (int r = 0; r < 128; ++r)
      for (int c = 0; c < 256; ++c) sc.tiles.set(c, r, "t" + std::to_string((c * 7 + r * 3) % 30));
    doc.scenes.emplace_back(sc);
  }
  return doc;
}
}  // namespace

static void BM_PencilCell(benchmark::State& state) {
  ProjectDocument doc = big_document();
  editor::MapImage map;
  // Draws the map once before timing, so the loop measures updates after a one-cell change and not
  // the first full draw.
  map.update(doc, *doc.scenes[0]);
  std::vector<ProjectDocument> undo;  // the shell keeps snapshots: copies must stay cheap
  int i = 0;
  for (auto _ : state) {
    ProjectDocument next = doc;
    // Walks the scene row by row and starts again after 32768 cells: i = 300 is column 44, row 1.
    // The tile number runs over 1 to 29, and as 29 does not divide 32768, a second pass writes
    // other tiles than the first.
    int c = i % 256, r = (i / 256) % 128;
    next.scenes[0].edit().tiles.set(c, r, "t" + std::to_string(i % 29 + 1));
    // Must come before doc is replaced, so that the snapshot holds the state before the edit. The
    // list stops growing at 50 entries, which bounds memory in long runs.
    if (undo.size() < 50) undo.push_back(doc);
    doc = std::move(next);
    benchmark::DoNotOptimize(map.update(doc, *doc.scenes[0]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PencilCell)->Unit(benchmark::kMicrosecond);

static void BM_FillWholeScene(benchmark::State& state) {
  ProjectDocument doc = big_document();
  SceneRecord flat = *doc.scenes[0];
  // One uniform tile makes all 32768 cells a single region, so a fill started at (10, 10) has to
  // cover the whole scene.
  flat.tiles = TileGrid(256, 128, "t0");
  int k = 0;
  for (auto _ : state) {
    SceneRecord s = flat;
    benchmark::DoNotOptimize(flood_fill(s, 10, 10, k++ % 2 ? "t1" : "t2"));
  }
}
BENCHMARK(BM_FillWholeScene)->Unit(benchmark::kMillisecond);

static void BM_ViewportRepaintMaxZoom(benchmark::State& state) {
  ProjectDocument doc = big_document();
  editor::SceneViewport view;
  view.resize(1280, 800);
  view.setScene(doc, *doc.scenes[0]);
  for (int i = 0; i < 40; ++i) view.zoomIn();  // clamps at the largest zoom
  QImage target(1280, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Made anew for each pass: its destructor ends painting on target, which can have only one
    // active painter at a time.
    QPainter p(&target);
    view.render(&p);
  }
  state.counters["zoom"] = view.zoom();
}
BENCHMARK(BM_ViewportRepaintMaxZoom)->Unit(benchmark::kMillisecond);

static void BM_ViewportRepaintFit(benchmark::State& state) {
  ProjectDocument doc = big_document();
  editor::SceneViewport view;
  view.resize(1280, 800);
  view.setScene(doc, *doc.scenes[0]);
  view.fit();
  QImage target(1280, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&target);
    view.render(&p);
  }
}
BENCHMARK(BM_ViewportRepaintFit)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Has to be set before QApplication is constructed, because Qt chooses its platform plugin
  // there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
