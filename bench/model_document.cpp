// A large project (16 scenes of 256 x 128 cells, 60 entities each): loading with repair, writing,
// and the heap held by 50 undo snapshots that each differ from the previous by one cell.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/model/builders.h"
#include "core/model/library.h"
#include "core/model/project_io.h"
#include "heap_counter.h"
#include "large_project.h"

namespace {
// Serialized once and kept, so callers that fetch it before their loop leave building the project
// out of the measured time.
const std::string& large_text() {
  static const std::string text = tw::serialize_project(make_large_project());
  return text;
}

void BM_LoadLargeProject(benchmark::State& state) {
  const std::string& text = large_text();
  for (auto _ : state) benchmark::DoNotOptimize(tw::load_project(text));
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
  state.counters["file_MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_LoadLargeProject)->Unit(benchmark::kMillisecond);

void BM_SerializeLargeProject(benchmark::State& state) {
  const tw::ProjectDocument doc = tw::load_project(large_text());
  for (auto _ : state) benchmark::DoNotOptimize(tw::serialize_project(doc));
}
BENCHMARK(BM_SerializeLargeProject)->Unit(benchmark::kMillisecond);

void BM_FiftySnapshotsMemory(benchmark::State& state) {
  const std::string& text = large_text();
  for (auto _ : state) {
    long long before = g_live.load();
    // Held through a pointer so that the document object itself lies on the heap and is counted in
    // one, along with what it owns.
    auto doc = std::make_unique<tw::ProjectDocument>(tw::load_project(text));
    long long one = g_live.load() - before;
    std::vector<tw::ProjectDocument> snapshots;
    // Reserved before with_list is read, so the array of 50 document objects is left out and only
    // what the copies own is counted.
    snapshots.reserve(50);
    long long with_list = g_live.load();
    tw::ProjectDocument current = *doc;
    for (int i = 0; i < 50; ++i) {
      snapshots.push_back(current);  // the undo snapshot before the edit
      auto& scene = current.scenes[std::size_t(i % 16)].edit();
      // Spreads the edits over scenes and cells: i = 20 changes column 100, row 60 of scene 4. The
      // tile is chosen by the scene's corner cell, not by the one being replaced.
      scene.tiles.set(i * 5 % 256, i * 3 % 128, scene.tiles.at(0, 0) == "grass" ? "tree" : "grass");
    }
    // Read while current is still alive, so the result of the last edit is counted too.
    long long snapshots_bytes = g_live.load() - with_list;
    state.counters["document_MB"] = double(one) / 1e6;
    state.counters["snapshots_MB"] = double(snapshots_bytes) / 1e6;
    // A ratio of 1 would mean that the 50 snapshots together hold as much heap as one loaded
    // document.
    state.counters["ratio"] = double(snapshots_bytes) / double(one);
  }
}
BENCHMARK(BM_FiftySnapshotsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
