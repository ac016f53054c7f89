// The assistant: the system guide with the snapshot of the large project (rebuilt for every
// model request), the event-stream reader on a long streamed answer, and the chat panel's live
// bubble taking 2000 deltas a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <string>

#include "core/assistant/agent_guide.h"
#include "core/assistant/chat_stream.h"
#include "core/assistant/project_snapshot.h"
#include "core/model/project_io.h"
#include "editor/assistant/live_reply.h"
#include "large_project.h"

namespace {
const tw::ProjectDocument& large() {
  static const tw::ProjectDocument doc = tw::load_project(tw::serialize_project(make_large_project()));
  return doc;
}

void BM_GuideAndSnapshotLargeProject(benchmark::State& state) {
  const tw::ProjectDocument& doc = large();
  const std::string scene = doc.scenes[3]->id;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string guide = tw::agent_guide(doc, scene);
    bytes = guide.size();
    benchmark::DoNotOptimize(guide.data());
  }
  state.counters["guide_bytes"] = double(bytes);
}
BENCHMARK(BM_GuideAndSnapshotLargeProject)->Unit(benchmark::kMillisecond);

void BM_SnapshotLargeProject(benchmark::State& state) {
  const tw::ProjectDocument& doc = large();
  for (auto _ : state) benchmark::DoNotOptimize(tw::project_snapshot(doc, doc.scenes[3]->id));
}
BENCHMARK(BM_SnapshotLargeProject)->Unit(benchmark::kMillisecond);

// 8 MB of events: reasoning and content deltas with Chinese text, and tool-call fragments, fed
// in 1400-byte pieces (a network read's size) so lines and characters are cut anywhere.
std::string stream_body() {
  std::string body;
  int i = 0;
  while (body.size() < (8u << 20)) {
    switch (i++ % 3) {
      case 0:
        body +=
            R"(data: {"choices":[{"index":0,"delta":{"reasoning_content":"先看看工程里有几个场景，再决定"}}]})";
        break;
      case 1:
        body +=
            R"(data: {"choices":[{"index":0,"delta":{"content":"好的，我来铺地面 tile rect 砖墙 0 28 63 29"}}]})";
        break;
      default:
        body +=
            R"(data: {"choices":[{"index":0,"delta":{"tool_calls":[{"index":0,"function":{"arguments":"\"tile set 砖墙 3 4\","}}]}}]})";
    }
    body += "\n\n";
  }
  body += "data: [DONE]\n\n";
  return body;
}

void BM_StreamReader(benchmark::State& state) {
  static const std::string body = stream_body();
  std::size_t deltas = 0;
  for (auto _ : state) {
    tw::ChatStreamReader reader([&](tw::ChatDeltaKind, const std::string&) { ++deltas; });
    for (std::size_t at = 0; at < body.size(); at += 1400)
      reader.feed(std::string_view(body).substr(at, 1400));
    benchmark::DoNotOptimize(reader.finish());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(body.size()));
}
BENCHMARK(BM_StreamReader)->Unit(benchmark::kMillisecond);

// One display frame at 2000 deltas a second: 33 deltas of a few characters arrive, then the
// frame shows them. Measured over 10 s of stream (600 frames, 19 800 deltas), so the box ends up holding a
// long text.
void BM_LiveReplyFrameAt2000DeltasPerSecond(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
  (void)app;
  for (auto _ : state) {
    state.PauseTiming();
    auto* live = new tw::editor::LiveReply;
    live->resize(900, 200);
    live->show();
    QApplication::processEvents();
    double worst = 0, total = 0;
    int frames = 0;
    state.ResumeTiming();
    for (int frame = 0; frame < 600; ++frame) {
      QElapsedTimer t;
      t.start();
      for (int d = 0; d < 33; ++d)
        live->addDelta(d % 5 ? tw::ChatDeltaKind::Reasoning : tw::ChatDeltaKind::Content, "铺地面，挖坑，");
      live->flush();
      live->repaint();
      const double ms = double(t.nsecsElapsed()) / 1e6;
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
    }
    state.PauseTiming();
    state.counters["frame_ms_mean"] = total / frames;
    state.counters["frame_ms_worst"] = worst;
    delete live;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LiveReplyFrameAt2000DeltasPerSecond)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
