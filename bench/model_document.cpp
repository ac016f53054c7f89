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

// Heap bytes in use, counted through the global allocation functions of this program.
namespace {
std::atomic<long long> g_live{0};
void* counted(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  g_live += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void* counted_aligned(std::size_t n, std::align_val_t a) {
  std::size_t align = static_cast<std::size_t>(a);
  void* p = std::aligned_alloc(align, (n + align - 1) / align * align);
  if (!p) throw std::bad_alloc();
  g_live += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void release(void* p) {
  if (!p) return;
  g_live -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
  return counted(n);
}
void* operator new[](std::size_t n) {
  return counted(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) {
  return counted_aligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return counted_aligned(n, a);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}

namespace {
tw::ProjectDocument make_large_project() {
  tw::CreateOptions options;
  options.name = "大工程";
  tw::ProjectDocument doc = tw::create_project(options);
  std::vector<std::string> tiles;
  for (const auto& img : doc.assets.images) tiles.push_back(img->id);
  doc.scenes.clear();
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  for (int s = 0; s < 16; ++s) {
    tw::SceneRecord scene = tw::new_scene(doc, "场景", "screen", 256, 128);
    for (int r = 0; r < 128; ++r)
      for (int c = 0; c < 256; ++c) scene.tiles.set(c, r, tiles[next() % tiles.size()]);
    for (int e = 0; e < 60; ++e) {
      const auto& sprite = doc.assets.sprites[1 + next() % (doc.assets.sprites.size() - 1)];
      tw::EntityRecord entity = tw::new_entity(doc, sprite->id, int(next() % 256), int(next() % 128));
      entity.script = "如果 $coins > 3\n  说 \"你好\"\n结束";
      scene.entities.push_back(std::move(entity));
    }
    doc.scenes.emplace_back(std::move(scene));
  }
  doc.activeSceneId = doc.scenes.front()->id;
  return doc;
}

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
    auto doc = std::make_unique<tw::ProjectDocument>(tw::load_project(text));
    long long one = g_live.load() - before;
    std::vector<tw::ProjectDocument> snapshots;
    snapshots.reserve(50);
    long long with_list = g_live.load();
    tw::ProjectDocument current = *doc;
    for (int i = 0; i < 50; ++i) {
      snapshots.push_back(current);  // the undo snapshot before the edit
      auto& scene = current.scenes[std::size_t(i % 16)].edit();
      scene.tiles.set(i * 5 % 256, i * 3 % 128, scene.tiles.at(0, 0) == "grass" ? "tree" : "grass");
    }
    long long snapshots_bytes = g_live.load() - with_list;
    state.counters["document_MB"] = double(one) / 1e6;
    state.counters["snapshots_MB"] = double(snapshots_bytes) / 1e6;
    state.counters["ratio"] = double(snapshots_bytes) / double(one);
  }
}
BENCHMARK(BM_FiftySnapshotsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
