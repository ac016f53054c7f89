// The storage service: saving a project (temp file, sync, rename) through the native host and
// into the SQLite key-value store, and listing the start screen's projects on both back ends.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/storage/storage_service.h"
#include "host/native_host.h"
#include "host/native_host_bridge.h"
#include "platform/sqlite_kv_store.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {
// HOME and the XDG folders in a fresh temporary folder for the whole program.
const fs::path& bench_home() {
  // The initialiser runs once, on the first call; later calls return the same folder. The
  // benchmarks call this before they create a bridge or a service, so the variables are already
  // set by then.
  static const fs::path home = [] {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "tilwick-bench-XXXXXX").string();
    fs::path dir(::mkdtemp(pattern.data()));
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    return dir;
  }();
  return home;
}

// Only the name depends on i, which gives the listing benchmarks 60 differently named projects.
ProjectDocument sample(int i = 0) {
  CreateOptions options;
  options.name = "基准" + std::to_string(i);
  return create_project(options);
}

void BM_HostSaveProject(benchmark::State& state) {
  bench_home();
  // Serialised once outside the loop, so the timing covers the host's write alone.
  const std::string text = serialize_project(sample());
  const std::string path = (bench_home() / "save" / "p.tilwproj.json").string();
  for (auto _ : state) host::save_project(path, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_HostSaveProject)->Unit(benchmark::kMillisecond);

void BM_KeyValueSaveProject(benchmark::State& state) {
  bench_home();
  platform::SqliteKvStore store((bench_home() / "kv-save.sqlite3").string());
  // With only the key-value store supplied, the service has no host bridge to save through. It is
  // given the document and not ready text, unlike the host benchmark.
  StorageService service({nullptr, &store, nullptr, nullptr, nullptr});
  ProjectDocument doc = sample();
  for (auto _ : state) service.store_save(doc);
}
BENCHMARK(BM_KeyValueSaveProject)->Unit(benchmark::kMillisecond);

void BM_HostListProjects(benchmark::State& state) {
  bench_home();
  host::NativeHostBridge bridge;
  StorageService service({&bridge, nullptr, nullptr, nullptr, nullptr});
  // The library may call this function several times while it settles on an iteration count. The
  // projects stay on disk between calls, so without the flag three calls would leave 180 of them
  // instead of 60.
  static bool filled = false;
  if (!filled) {
    for (int i = 0; i < 60; ++i) service.store_new_project(sample(i));
    filled = true;
  }
  for (auto _ : state) benchmark::DoNotOptimize(service.list_projects());
}
BENCHMARK(BM_HostListProjects)->Unit(benchmark::kMillisecond);

void BM_KeyValueListProjects(benchmark::State& state) {
  bench_home();
  platform::SqliteKvStore store((bench_home() / "kv-list.sqlite3").string());
  StorageService service({nullptr, &store, nullptr, nullptr, nullptr});
  // Static for the same reason: the store is reopened on each call, but its database file keeps
  // the 60 projects.
  static bool filled = false;
  if (!filled) {
    for (int i = 0; i < 60; ++i) service.store_new_project(sample(i));
    filled = true;
  }
  for (auto _ : state) benchmark::DoNotOptimize(service.list_projects());
}
BENCHMARK(BM_KeyValueListProjects)->Unit(benchmark::kMillisecond);
}  // namespace
