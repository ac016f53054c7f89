// Lessons: practice documents, events between real document pairs, step evaluation on the real
// document and editor state, and the tracker on a fixed clock.
#include <gtest/gtest.h>

#include "core/lessons/evaluate_step.h"
#include "core/lessons/lesson.h"
#include "core/lessons/lesson_tests.h"
#include "core/lessons/lesson_tracker.h"
#include "core/lessons/project_events.h"
#include "core/model/builders.h"
#include "core/model/player_settings.h"
#include "core/model/queries.h"

namespace tw::lessons {
namespace {
// Turns events into text lines in their original order, so one comparison checks kinds, arguments
// and sequence, and a failure prints readably.
std::vector<std::string> lines(const std::vector<LessonEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(event_line(e));
  return out;
}

// Dereferences the lookup without a check, so the id must be a known lesson. The document comes
// back by value, and a caller that keeps references into it has to store it first.
ProjectDocument practice(const std::string& id) {
  return *lesson_document(id);
}

TEST(PracticeDocuments, BaseAndTheThreeVariants) {
  EXPECT_FALSE(lesson_document("nope"));
  const ProjectDocument runner = practice("runner");
  EXPECT_EQ(runner.meta->name, "向导 · 像素跑酷");
  EXPECT_EQ(runner.meta->mode, "platformer");
  EXPECT_TRUE(runner.location.empty());
  const SceneRecord& s = *runner.scenes.front();
  EXPECT_TRUE(s.entities.empty());
  EXPECT_TRUE(s.ui.empty());
  // 960 is the whole grid of 32 × 30 cells, so nothing but sky may be present.
  EXPECT_EQ(scene_stats(s).per_tile, (std::map<std::string, int>{{"sky", 960}}));
  EXPECT_EQ(s.spawn, (CellPos{2, 24}));
  EXPECT_EQ(practice("score").scenes.front()->spawn, (CellPos{4, 10}));
  EXPECT_EQ(practice("boss").meta->lives, 3);
  // Both documents are named locals because feel and gate below refer to scenes inside them;
  // references into temporaries would dangle after their own statement.
  const ProjectDocument feelDoc = practice("feel"), gateDoc = practice("gate");
  const SceneRecord& feel = *feelDoc.scenes.front();
  // Two full rows of 32 cells, starting at row 28.
  EXPECT_EQ(scene_stats(feel).per_tile.at("ground"), 64);
  EXPECT_EQ(feel.tiles.at(0, 28), "ground");
  const SceneRecord& gate = *gateDoc.scenes.front();
  // Column 20 is the barrier: wall at the top, with its single door at row 10.
  EXPECT_EQ(gate.tiles.at(20, 0), "wall");
  EXPECT_EQ(gate.tiles.at(20, 10), "door");
  EXPECT_EQ(scene_stats(gate).per_tile.at("door"), 1);
  EXPECT_EQ(next_lesson("runner")->id, "score");
  // The last lesson has no successor, which is reported as a null pointer.
  EXPECT_EQ(next_lesson("gate"), nullptr);
}

TEST(ProjectEvents, PaintingFillStrokeAndResize) {
  const ProjectDocument a = practice("runner");
  EXPECT_TRUE(project_events(a, a).empty());
  // A fill of six cells: one event counting 6.
  ProjectDocument fill = a;
  // The edit must not show through in a, which was copied to make fill; otherwise the two would
  // compare equal and no event would appear.
  for (int c = 0; c < 6; ++c) fill.scenes[0].edit().tiles.set(c, 29, "ground");
  EXPECT_EQ(lines(project_events(a, fill)), std::vector<std::string>{"tile paint tile=ground count=6"});
  // A stroke of six: one replacement per cell.
  ProjectDocument prev = a;
  int events = 0;
  for (int c = 0; c < 6; ++c) {
    ProjectDocument next = prev;
    next.scenes[0].edit().tiles.set(c, 28, "ground");
    events += int(project_events(prev, next).size());
    // The baseline moves along, so every comparison sees one newly painted cell instead of the
    // whole stroke so far.
    prev = next;
  }
  EXPECT_EQ(events, 6);
  // Growing the grid shifts nothing that was there: only cells that differ at the same
  // (column, row) count, so a resize paints nothing.
  ProjectDocument wide = fill;
  SceneRecord& w = wide.scenes[0].edit();
  // The new grid starts as ground everywhere and then gets the old 32 columns back. The 8 added
  // columns therefore hold 240 ground cells, which must not be taken for painting.
  TileGrid grown(40, 30, "ground");
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 32; ++c) grown.set(c, r, w.tiles.at(c, r));
  w.tiles = grown;
  // The scene keeps its column count apart from the grid, so both have to be changed together.
  w.cols = 40;
  EXPECT_EQ(lines(project_events(fill, wide)), std::vector<std::string>{"scene resize cols=40 rows=30"});
}

TEST(ProjectEvents, SettingsAndRecords) {
  ProjectDocument a = practice("coop");
  ProjectDocument b = a;
  set_player_count(b, 2);
  set_hearts(b, 3);
  b.meta.edit().vars = {{"A", 2}};
  b.meta.edit().playerSetup.physics.jumpPower = 6;
  b.meta.edit().playerSetup.physics.coyote = 12;  // only the first changed key is reported
  bind_player_key(b, 1, "jump", "KeyX");
  // The behavior is not passed here; the "orbit" expected below is filled in by new_entity.
  b.scenes[0].edit().entities.push_back(new_entity(b, "coin", 3, 4, "金币"));
  EXPECT_EQ(lines(project_events(a, b)), (std::vector<std::string>{
                                             "player count players=2",
                                             "player lives lives=3",
                                             "var set var=A value=2 · 变量 $A = 2",
                                             "player physics key=jumpPower value=6",
                                             "player keys player=1 action=jump key=KeyX",
                                             "entity add sprite=coin c=3 r=4 behavior=orbit · 实体「金币」",
                                         }));
  ProjectDocument c = b;
  c.meta.edit().vars.clear();
  EntityRecord& coin = c.scenes[0].edit().entities[0];
  coin.danger = true;
  // The amount is left at its default, which the event reports as 1.
  TriggerEffect add;
  add.type = "var";
  add.var = "A";
  coin.effects.push_back(add);
  c.scenes.push_back(new_scene(c, "第二关"));
  // The order comes from the comparison and not from the edits: the scene was added last, yet it
  // is reported before the changes to the coin.
  EXPECT_EQ(lines(project_events(b, c)),
            (std::vector<std::string>{"var delete var=A", "scene new scene=第二关 · 场景「第二关」",
                                      "entity danger sprite=coin danger=true",
                                      "entity effect sprite=coin type=var var=A amount=1"}));
}

// The context holds a pointer to the document, so the document must outlive it. An empty scene id
// selects the first scene, while any other id is taken unchecked, which lets a test point at a
// scene that does not exist.
LessonContext context_of(const ProjectDocument& doc, std::string scene = {}) {
  LessonContext c;
  c.document = &doc;
  c.sceneId = scene.empty() && !doc.scenes.empty() ? doc.scenes.front()->id : scene;
  c.resourceTab = "images";
  return c;
}

TEST(EvaluateStep, PatternsCompareTextsAndTestsFailSafely) {
  LessonStep step;
  // Pattern arguments are written as text but must match JSON values of other types: "8" matches
  // the number 8 and "true" the boolean. An empty pattern value matches an argument that is
  // absent, and the number after the arguments is the total to reach.
  step.conditions = {
      on_event("fps 8", "sprite action fps", {{"sprite", "frog"}, {"fps", "8"}}),
      on_event("danger", "entity danger", {{"danger", "true"}}),
      on_event("missing is empty", "run", {{"scene", ""}}),
      on_event("text", "ui text", {}, 1, "$A"),
      on_event("six", "tile paint", {{"tile", "ground"}}, 6),
      holds("throws", [](const LessonContext&) -> bool { throw std::runtime_error("x"); }),
      holds("needs a scene", [](const LessonContext& c) { return current_scene(c).cols > 0; })};
  auto ev = [](std::string name, Json args) {
    LessonEvent e;
    e.name = std::move(name);
    e.args = std::move(args);
    return e;
  };
  const std::vector<LessonEvent> events = {
      ev("sprite action fps", {{"sprite", "frog"}, {"action", "跳跃"}, {"fps", 8}}),
      ev("entity danger", {{"sprite", "bat"}, {"danger", true}}),
      ev("run", Json::object()),
      ev("ui text", {{"ui", "计分"}, {"text", "COIN $A"}}),
      ev("tile paint", {{"tile", "ground"}, {"count", 4}}),
      ev("tile paint", {{"tile", "brick"}, {"count", 9}}),
      ev("tile paint", {{"tile", "ground"}, {"count", 1}}),
  };
  const ProjectDocument doc = practice("runner");
  // No scene has the id "sc_none", so the last condition cannot be met. Like the one that throws,
  // it must come out as false without ending the evaluation.
  auto states = evaluate_step(step, events, context_of(doc, "sc_none"));
  std::vector<bool> ok;
  for (const auto& s : states) ok.push_back(s.ok);
  EXPECT_EQ(ok, (std::vector<bool>{true, true, true, true, false, false, false}));
  // The counts of matching events are added up: 4 + 1 ground cells make 5, and the 9 brick cells
  // are left out.
  EXPECT_EQ(states[4].hint, "5 / 6");
  EXPECT_TRUE(evaluate_step(step, events, context_of(doc))[6].ok);
  // A step without any conditions is not complete, so it cannot pass by default.
  EXPECT_FALSE(step_complete({}));
}

// Never fires by itself and ignores the requested delay; the harness moves the clock and delivers
// the tick by hand.
struct Timer final : LessonTimer {
  int started = 0, stopped = 0;
  void start(int) override { ++started; }
  void stop() override { ++stopped; }
};

// Stands in for the application around a tracker. The tracker is declared last because members are
// built in order, and its host reads doc and tab and writes to the lists. Those callbacks capture
// this, so a harness must stay where it was built.
struct Harness {
  FixedClock clock{1000};
  Timer timer;
  ProjectDocument doc = practice("runner");
  std::string tab = "images";
  std::vector<std::string> toasts;
  std::vector<std::string> resets;
  LessonTracker tracker{"runner", clock, timer, host()};

  LessonHost host() {
    LessonHost h;
    // Built anew at each call, so the tracker sees the current document and tab, not those from
    // its construction.
    h.context = [this] {
      LessonContext c = context_of(doc);
      c.resourceTab = tab;
      return c;
    };
    h.toast = [this](const std::string& text, const std::string& kind) {
      toasts.push_back(kind + " " + text);
    };
    // Takes over the fresh document, so later edits and checks work on the restarted lesson.
    h.reset = [this](const std::string& id, ProjectDocument d) {
      resets.push_back(id);
      doc = std::move(d);
    };
    return h;
  }
  // Applies a change as one replacement. The events are computed while the old document is still
  // there, and doc is replaced before they are recorded, so that tests run during recording see
  // the new state.
  void edit(const std::function<void(ProjectDocument&)>& change) {
    ProjectDocument next = doc;
    change(next);
    auto events = project_events(doc, next);
    doc = next;
    tracker.record(std::move(events));
  }
  // Fires the timer even when it is not due yet, so the tracker has to compare the clock itself.
  void wait(int ms) {
    clock.advance(ms);
    tracker.timerFired();
  }
  // Fills the first n cells of row 29 in one edit, which gives a single event with count n.
  void paint(int n) {
    edit([n](ProjectDocument& d) {
      for (int c = 0; c < n; ++c) d.scenes[0].edit().tiles.set(c, 29, "ground");
    });
  }
};

TEST(LessonTracker, AdvancesNineHundredMillisecondsAfterTheLastChange) {
  Harness h;
  LessonEvent brush;
  brush.name = "panel brush";
  h.tracker.record(brush);  // step 1 needs the images tab (a test) and a brush pick
  EXPECT_TRUE(h.tracker.advancePending());
  h.wait(899);
  // Steps are numbered from 0 here, so this is still the first one, 1 ms short of the delay.
  EXPECT_EQ(h.tracker.step(), 0);
  h.wait(1);
  EXPECT_EQ(h.tracker.step(), 1);
  // Events carry the time at which they were recorded, before the 900 ms passed.
  EXPECT_EQ(h.tracker.events().back().at, 1000);

  h.paint(6);  // complete, but another change restarts the wait
  h.wait(500);
  h.edit([](ProjectDocument& d) { d.scenes[0].edit().tiles.set(10, 29, "ground"); });
  h.wait(899);
  // 1399 ms have gone by since the paint completed the step, but only 899 since the later edit,
  // and the later one counts.
  EXPECT_EQ(h.tracker.step(), 1);
  h.wait(1);
  EXPECT_EQ(h.tracker.step(), 2);
  EXPECT_EQ(h.tracker.view().next.label, "下一步");
  EXPECT_EQ(h.tracker.view().next.title, "先完成上面的条件");
  // A new step that is neither complete nor learned before refuses to be skipped.
  EXPECT_FALSE(h.tracker.next());
}

TEST(LessonTracker, EventsBeforeTheStepAndSilentUndoDoNotCount) {
  Harness h;
  h.tracker.next();  // disabled: nothing recorded
  EXPECT_EQ(h.tracker.step(), 0);
  // The goblin is placed two steps too early on purpose.
  h.edit([&](ProjectDocument& d) { d.scenes[0].edit().entities.push_back(new_entity(d, "goblin", 3, 3)); });
  LessonEvent brush;
  brush.name = "panel brush";
  h.tracker.record(brush);
  h.wait(900);
  h.paint(6);
  h.wait(900);
  ASSERT_EQ(h.tracker.step(), 2);  // "放一只哥布林": the goblin placed earlier does not count
  EXPECT_FALSE(h.tracker.complete());
  // Undo is silent: the document goes back without events, the step's event conditions stay.
  h.doc.scenes[0].edit().entities.clear();
  EXPECT_FALSE(h.tracker.complete());
  h.edit([&](ProjectDocument& d) { d.scenes[0].edit().entities.push_back(new_entity(d, "goblin", 3, 3)); });
  h.wait(900);
  ASSERT_EQ(h.tracker.step(), 3);
  // Step 4 has a test that already holds (a goblin is there) and an event pattern.
  LessonEvent run;
  run.name = "run";
  h.tracker.record(run);
  h.wait(900);
  EXPECT_TRUE(h.tracker.done());
  EXPECT_EQ(h.toasts, std::vector<std::string>{"ok 向导完成 · 这一课全部达成"});
  const LessonPanelView done = h.tracker.view();
  EXPECT_EQ(done.progress, "已完成");
  EXPECT_EQ(done.footer, "4 步全部达成");
  EXPECT_EQ(done.nextLesson.title, "进入第 2 课 · 金币计分");
  h.tracker.record(run);  // ignored once done
  // Goblin, brush, paint, goblin and run; the second run is not added.
  EXPECT_EQ(h.tracker.events().size(), 5u);
}

TEST(LessonTracker, TestsOnlyStepsWaitForAnEventAndBackStepsSkip) {
  Harness h;
  // Takes effect without telling the tracker, which asks the host for the tab whenever it
  // evaluates.
  h.tab = "sprites";
  ASSERT_FALSE(h.tracker.complete());
  h.tab = "images";  // the test holds now, but nothing has happened since the step began
  EXPECT_FALSE(h.tracker.advancePending());
  LessonEvent brush;
  brush.name = "panel brush";
  h.tracker.record(brush);
  h.wait(900);
  ASSERT_EQ(h.tracker.step(), 1);
  EXPECT_TRUE(h.tracker.prev());
  const LessonPanelView v = h.tracker.view();
  EXPECT_EQ(v.next.label, "跳到下一步");
  EXPECT_EQ(v.next.title, "这一步之前已经学过，直接前进");
  EXPECT_TRUE(v.next.enabled);
  // The tab test looks at the present state and holds again, while the brush condition needs a new
  // event.
  EXPECT_EQ(v.footer, "自动检测 1 / 2 个条件");  // the brush pick was before this visit
  EXPECT_TRUE(h.tracker.next());
  EXPECT_EQ(h.tracker.step(), 1);
  // Leaves ground behind, so that the check after the restart proves the document was really
  // replaced.
  h.paint(3);
  h.tracker.restart();
  EXPECT_EQ(h.resets, std::vector<std::string>{"runner"});
  EXPECT_EQ(h.tracker.step(), 0);
  EXPECT_TRUE(h.tracker.events().empty());
  EXPECT_EQ(scene_stats(*h.doc.scenes[0]).per_tile.count("ground"), 0u);
  EXPECT_EQ(h.toasts.back(), "ok 已重新开始这一课");
  EXPECT_FALSE(h.tracker.nextLesson());  // only once done
}
}  // namespace
}  // namespace tw::lessons
