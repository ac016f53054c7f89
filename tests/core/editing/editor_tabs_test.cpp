/*
 * Opens, activates and closes editor tabs and reads back the order and the active id, then feeds
 * repeated messages to a filter on a hand-driven clock. Tab tests begin with reset, which leaves
 * one scene tab; whether that tab may close depends on what else is open. The filter test depends
 * on the order of its calls, since each admitted text affects the next.
 */
#include "core/editing/editor_tabs.h"

#include <gtest/gtest.h>

#include "core/editing/toast_filter.h"
#include "core/util/clock.h"

namespace tw {
namespace {

TEST(EditorTabs, LastSceneTabCannotCloseButTheProjectTabCan) {
  EditorTabs t;
  t.reset("sc_a", "A");
  EXPECT_FALSE(t.close("sc_a"));
  t.open_project();
  EXPECT_TRUE(t.can_close("sc_a"));
  EXPECT_TRUE(t.close("project"));
  EXPECT_EQ(t.active(), "sc_a");
  t.open_project();
  ASSERT_TRUE(t.close("sc_a"));
  EXPECT_TRUE(t.can_close("project"));  // the project tab may always be closed
  EXPECT_TRUE(t.close("project"));
  EXPECT_TRUE(t.tabs().empty());
  EXPECT_EQ(t.active(), "");
}

TEST(EditorTabs, OpeningAddsOnceAtTheEndAndClosingActivatesTheLast) {
  EditorTabs t;
  t.reset("a", "A");
  t.open_scene("b", "B");
  t.open_scene("c", "C");
  t.open_scene("a", "A");
  ASSERT_EQ(t.tabs().size(), 3u);
  EXPECT_EQ(t.active(), "a");
  EXPECT_TRUE(t.close("a"));
  EXPECT_EQ(t.active(), "c");
  EXPECT_TRUE(t.activate("b"));
  EXPECT_TRUE(t.close("c"));
  EXPECT_EQ(t.active(), "b");  // closing an inactive tab keeps the active one
  t.rename("b", "B2");
  EXPECT_EQ(t.tabs()[0].label, "B2");
  t.remove("b");  // a deleted scene loses its last tab too
  EXPECT_TRUE(t.tabs().empty());
}

TEST(ToastFilter, SameTextWithin400MsShowsOnce) {
  FixedClock clock(1000);
  ToastFilter f(clock);
  EXPECT_TRUE(f.admit("工程已保存"));
  clock.advance(399);
  EXPECT_FALSE(f.admit("工程已保存"));
  EXPECT_TRUE(f.admit("另一条"));
  // Still 399 ms after its first showing, yet admitted: the other text came in between, and a
  // repeat counts against the latest text.
  EXPECT_TRUE(f.admit("工程已保存"));
  clock.advance(400);
  EXPECT_TRUE(f.admit("工程已保存"));
}

}  // namespace
}  // namespace tw
