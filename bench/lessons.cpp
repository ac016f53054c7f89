// Guided lessons on the large benchmark project: the events of one painted cell, a 1000-cell
// stroke with and without a lesson recording it, and evaluating a step over 10 000 events.
#include <benchmark/benchmark.h>

#include "core/lessons/evaluate_step.h"
#include "core/lessons/lesson_tracker.h"
#include "core/lessons/project_events.h"
#include "large_project.h"

namespace {
using namespace tw;
using namespace tw::lessons;

const ProjectDocument& large() {
  static const ProjectDocument doc = make_large_project();
  return doc;
}

void BM_ProjectEventsOneCell(benchmark::State& state) {
  const ProjectDocument& before = large();
  ProjectDocument after = before;
  // The new tile depends on the old one, so the two documents differ in this cell whatever the
  // random fill put there.
  after.scenes[5].edit().tiles.set(17, 90, before.scenes[5]->tiles.at(17, 90) == "grass" ? "sky" : "grass");
  for (auto _ : state) benchmark::DoNotOptimize(project_events(before, after));
}
BENCHMARK(BM_ProjectEventsOneCell)->Unit(benchmark::kMicrosecond);

// Ignores requests to start or stop, so no step advances by itself and stroke() calls timerFired()
// by hand.
struct NoTimer final : LessonTimer {
  void start(int) override {}
  void stop() override {}
};

// One cell per edit, each a new document, as a pencil stroke does; with a lesson each edit's
// events are computed and recorded.
void stroke(benchmark::State& state, bool lesson) {
  FixedClock clock;
  NoTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    ProjectDocument doc = large();
    LessonHost host;
    // Captures doc by reference, so the tracker sees the current document after every edit. doc is
    // declared before the tracker and therefore outlives it.
    host.context = [&doc] {
      LessonContext c;
      c.document = &doc;
      c.sceneId = doc.scenes.front()->id;
      return c;
    };
    LessonTracker tracker("runner", clock, timer, host);
    // Runs in both variants and while timing is paused, so neither result includes this opening
    // event.
    tracker.record(LessonEvent{"panel brush", Json::object(), "", 0});
    tracker.timerFired();
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      ProjectDocument next = doc;
      // Fills rows from 100 on, left to right: i = 255 is column 255 of row 100, i = 256 is column
      // 0 of row 101, and the last, i = 999, is column 231 of row 103.
      next.scenes[0].edit().tiles.set(i % 256, 100 + i / 256, "ground");
      // Must come before the move below, since the events are found by comparing the old document
      // with the new one.
      if (lesson) tracker.record(project_events(doc, next));
      doc = std::move(next);
    }
    benchmark::DoNotOptimize(doc);
  }
}
void BM_Stroke1000(benchmark::State& state) {
  stroke(state, false);
}
void BM_Stroke1000WithLesson(benchmark::State& state) {
  stroke(state, true);
}
BENCHMARK(BM_Stroke1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stroke1000WithLesson)->Unit(benchmark::kMillisecond);

void BM_EvaluateStep10000Events(benchmark::State& state) {
  const ProjectDocument& doc = large();
  std::vector<LessonEvent> events;
  for (int i = 0; i < 10000; ++i) {
    LessonEvent e;
    // Every third event adds an entity, 3334 in all; the other 6666 paint a tile, ground for odd i
    // and brick for even i.
    e.name = i % 3 ? "tile paint" : "entity add";
    e.args = i % 3 ? Json{{"tile", i % 2 ? "ground" : "brick"}, {"count", 1}} : Json{{"sprite", "coin"}};
    events.push_back(std::move(e));
  }
  LessonContext context;
  context.document = &doc;
  context.sceneId = doc.scenes.front()->id;
  context.resourceTab = "images";
  // The result is dereferenced unchecked, so both ids must exist in the lesson list.
  const Lesson& lesson = *lesson_by_id(state.range(0) ? "boss" : "runner");
  // One iteration evaluates every step of the lesson against the whole event list, whatever the
  // earlier steps returned.
  for (auto _ : state)
    for (const auto& step : lesson.steps) benchmark::DoNotOptimize(evaluate_step(step, events, context));
  state.SetLabel(state.range(0) ? "all 9 steps of lesson 9" : "all 4 steps of lesson 1");
}
BENCHMARK(BM_EvaluateStep10000Events)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
