#include "core/editing/save_state.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

struct FakeTimer final : AutosaveTimer {
  bool running = false;
  int last_ms = 0;
  int starts = 0;
  void start(int ms) override {
    running = true;
    last_ms = ms;
    ++starts;
  }
  void stop() override { running = false; }
  // Fires the timer when it runs, as the event loop would.
  bool fire() {
    bool was = running;
    running = false;
    return was;
  }
};

TEST(SaveState, ChangeArmsTheAutosaveOnlyWithALocation) {
  FakeTimer t;
  SaveState s(t);
  s.reset(false);
  s.changed(false);  // a lesson document: never saved automatically
  EXPECT_TRUE(s.dirty());
  EXPECT_FALSE(t.running);
  s.changed(true);
  EXPECT_TRUE(t.running);
  EXPECT_EQ(t.last_ms, 1800);
}

TEST(SaveState, ChangeDuringASaveKeepsTheDocumentDirtyAndRearms) {
  FakeTimer t;
  SaveState s(t);
  s.reset(true);
  s.changed(true);
  ASSERT_TRUE(t.fire());
  auto rev = s.begin_save();
  ASSERT_TRUE(rev);
  EXPECT_FALSE(s.begin_save());  // a second save while one runs is ignored
  s.changed(true);               // the user keeps editing while the file is written
  EXPECT_FALSE(t.running);       // no autosave during a save
  s.finish_save(*rev, true, true);
  EXPECT_TRUE(s.dirty());
  EXPECT_TRUE(t.running);
  auto rev2 = s.begin_save();
  s.finish_save(*rev2, true, true);
  EXPECT_FALSE(s.dirty());
  EXPECT_FALSE(t.running);
}

TEST(SaveState, AutosaveStopsAfterThreeFailuresInARow) {
  FakeTimer t;
  SaveState s(t);
  s.reset(true);
  for (int i = 0; i < 3; ++i) {
    s.changed(true);
    ASSERT_TRUE(t.fire()) << i;
    s.finish_save(*s.begin_save(), false, true);
  }
  EXPECT_TRUE(s.autosave_stopped());
  s.changed(true);
  EXPECT_FALSE(t.running);
  // Manual saves still run and do not reset the count.
  auto rev = s.begin_save();
  ASSERT_TRUE(rev);
  s.finish_save(*rev, true, false);
  EXPECT_FALSE(s.dirty());
  s.changed(true);
  EXPECT_FALSE(t.running);
}

TEST(SaveState, SuccessfulAutosaveResetsTheFailureCount) {
  FakeTimer t;
  SaveState s(t);
  s.reset(true);
  for (bool ok : {false, false, true, false, false}) {
    s.changed(true);
    ASSERT_TRUE(t.fire());
    s.finish_save(*s.begin_save(), ok, true);
  }
  EXPECT_EQ(s.auto_failures(), 2);
  EXPECT_FALSE(s.autosave_stopped());
}

TEST(SaveState, CancelledDialogLeavesTheDocumentDirty) {
  FakeTimer t;
  SaveState s(t);
  s.reset(false);
  s.changed(false);
  s.begin_save();
  s.cancel_save();
  EXPECT_TRUE(s.dirty());
  EXPECT_FALSE(s.saving());
  // After a first save by dialog the document has a location and autosave works.
  s.finish_save(*s.begin_save(), true, false);
  s.changed(true);
  EXPECT_TRUE(t.running);
}

}  // namespace
}  // namespace tw
