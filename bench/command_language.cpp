// The editor command language on the large project: 160 "tile set" lines as one script with a
// real undo history (each line one undo step), the help listing, and the heap that 50 command
// undo steps hold next to one document.
#include <benchmark/benchmark.h>

#include <string>

#include "core/assistant/command_table.h"
#include "core/editing/document_identity.h"
#include "core/editing/undo_history.h"
#include "core/model/project_io.h"
#include "core/model/record_deletes.h"
#include "heap_counter.h"
#include "large_project.h"

namespace {
// The editor's side of a command run: the document, its history and the open scene.
struct Editor {
  tw::ProjectDocument doc;
  tw::UndoHistory history;
  std::string open;
  bool apply(const std::string& label, const std::function<void(tw::ProjectDocument&)>& change) {
    tw::ProjectDocument next = doc;
    change(next);
    tw::repair_after_edit(doc, next);
    if (tw::same_document(doc, next)) return false;
    history.record(doc, label);
    doc = std::move(next);
    return true;
  }
  tw::CommandContext context() {
    tw::CommandContext ctx;
    ctx.getProject = [this]() -> const tw::ProjectDocument& { return doc; };
    ctx.apply = [this](const std::string& label, const std::function<void(tw::ProjectDocument&)>& change) {
      return apply(label, change);
    };
    ctx.getSceneId = [this]() -> std::optional<std::string> { return open; };
    return ctx;
  }
};

const tw::ProjectDocument& large() {
  static const tw::ProjectDocument doc = tw::load_project(tw::serialize_project(make_large_project()));
  return doc;
}

std::string tile_script(int lines) {
  static const char* tiles[] = {"草地", "砖块", "水面", "土路", "石板"};
  std::string script;
  for (int i = 0; i < lines; ++i)
    script += "tile set " + std::string(tiles[i % 5]) + " " + std::to_string((i * 37) % 256) + " " +
              std::to_string((i * 11) % 128) + "\n";
  return script;
}

void BM_TileSet160Lines(benchmark::State& state) {
  const std::string script = tile_script(160);
  for (auto _ : state) {
    Editor editor{large(), {}, large().scenes[3]->id};
    const tw::CommandResult r = tw::run_script(script, editor.context());
    if (!r.ok || editor.history.undo_size() != tw::UndoHistory::kLimit) state.SkipWithError("script failed");
    benchmark::DoNotOptimize(editor.doc);
  }
}
BENCHMARK(BM_TileSet160Lines)->Unit(benchmark::kMillisecond);

void BM_Help(benchmark::State& state) {
  tw::CommandContext none;
  for (auto _ : state) benchmark::DoNotOptimize(tw::run_command("help", none));
}
BENCHMARK(BM_Help)->Unit(benchmark::kMicrosecond);

// 50 commands that each change a cell of a different scene (the worst case for sharing: every
// step keeps its own copy of a scene record and one row), against one document's heap.
void BM_FiftyCommandStepsMemory(benchmark::State& state) {
  const std::string text = tw::serialize_project(large());
  for (auto _ : state) {
    const long long before = g_live.load();
    auto editor = std::make_unique<Editor>();
    editor->doc = tw::load_project(text);
    const long long one = g_live.load() - before;
    editor->open = editor->doc.scenes[0]->id;
    const tw::CommandContext ctx = editor->context();
    const long long start = g_live.load();
    for (int i = 0; editor->history.undo_size() < 50 && i < 1000;
         ++i) {  // a cell already water changes nothing
      editor->open = editor->doc.scenes[std::size_t(i % 16)]->id;
      tw::run_command("tile set 水面 " + std::to_string(i) + " " + std::to_string(i), ctx);
    }
    const long long steps = g_live.load() - start;
    if (editor->history.undo_size() != 50) state.SkipWithError("expected 50 undo steps");
    state.counters["document_MB"] = double(one) / 1e6;
    state.counters["steps_MB"] = double(steps) / 1e6;
    state.counters["ratio"] = double(steps) / double(one);
  }
}
BENCHMARK(BM_FiftyCommandStepsMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
