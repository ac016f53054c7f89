/*
 * Checks edits that take a ProjectDocument and return the edited one, so a test can feed each
 * result into the next call or keep the earlier document for comparison. A window is a record in
 * assets.ui, and a scene shows it through a slot that names it by uiId; the tests look at both
 * ends of that link. Sizes and positions out of range are clamped, while an unknown kind or anchor
 * throws UserError. Edits that change nothing are checked with same_document.
 */
#include "core/model/window_edits.h"

#include <gtest/gtest.h>

#include <set>

#include "core/editing/document_identity.h"
#include "core/model/builders.h"
#include "core/model/new_window.h"
#include "core/model/queries.h"
#include "core/util/clock.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
TEST(NewWindow, TakesTheKindsDefaultsANameAndTheDefaultAnchor) {
  const ProjectDocument doc = create_project();
  const std::string scene = doc.scenes[0]->id;
  NewWindow a = new_window(doc, "textbox", scene);
  const UiWindowRecord* w = find_ui_window(a.doc, a.window_id);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->name, doc.scenes[0]->name + "-对话框");
  EXPECT_EQ(w->w, 24);
  EXPECT_EQ(w->h, 5);
  EXPECT_EQ(w->pal, 2);
  EXPECT_EQ(w->text, "HELLO THERE");
  EXPECT_EQ(w->font, "pixel");
  ASSERT_TRUE(a.slot);
  EXPECT_EQ(a.slot->c, 4);  // "bc": column round(0.5 x 6) + 1
  EXPECT_EQ(a.slot->r, 24);
  EXPECT_EQ(a.doc.scenes[0]->ui.back().uiId, a.window_id);

  // The name is already taken by the first text box, so a number is appended.
  NewWindow b = new_window(a.doc, "textbox", scene);
  EXPECT_EQ(b.name, doc.scenes[0]->name + "-对话框 2");
  // An empty scene id still creates the window, but no scene gets a slot and the name starts with
  // 界面 instead of a scene name.
  NewWindow c = new_window(b.doc, "menu", "");
  EXPECT_EQ(c.name, "界面-菜单窗");
  EXPECT_FALSE(c.slot);
  EXPECT_EQ(c.doc.scenes[0]->ui.size(), b.doc.scenes[0]->ui.size());
  EXPECT_THROW(new_window(doc, "popup", scene), UserError);
}

TEST(NewWindow, IdsAreNeverHandedOutTwiceUnderAFixedClock) {
  // Time stands still here, so the ids have to differ without help from the clock. Window and slot
  // ids go into one set, which also rules out a clash between the two.
  FixedClock clock(1000);
  set_app_clock(&clock);
  ProjectDocument doc = create_project();
  std::set<std::string> ids;
  for (int i = 0; i < 5; ++i) {
    NewWindow n = new_window(doc, "text", doc.scenes[0]->id);
    EXPECT_TRUE(ids.insert(n.window_id).second);
    EXPECT_TRUE(ids.insert(n.slot->id).second);
    doc = n.doc;
  }
  // A document saved by another process with the same clock holds ids this process would make.
  const std::string next = unused_id(doc, "ui");
  ProjectDocument other = doc;
  UiWindowRecord taken;
  taken.id = make_id("ui");
  other.assets.ui.emplace_back(taken);
  EXPECT_NE(unused_id(other, "ui"), taken.id);
  EXPECT_NE(next, taken.id);
  // The clock is a local object, so the global pointer to it must be reset before the test
  // returns.
  set_app_clock(nullptr);
}

TEST(WindowEdits, SlotsMoveClampAndGoWithTheirWindow) {
  ProjectDocument doc = create_project();
  doc.scenes.push_back(new_scene(doc, "第二关"));
  const std::string s1 = doc.scenes[0]->id, s2 = doc.scenes[1]->id;
  NewWindow n = new_window(doc, "title", s1);
  doc = place_window(n.doc, s2, n.window_id, "br");
  EXPECT_EQ(window_slot(*doc.scenes[1], n.window_id)->c, 11);  // 20 wide: 32 - 20 - 2 + 1
  EXPECT_THROW(place_window(doc, s2, n.window_id, "middle"), UserError);
  // Placing the window again at the same anchor neither adds a second slot nor changes the
  // document.
  EXPECT_TRUE(same_document(place_window(doc, s2, n.window_id, "br"), doc));

  // Column 40 is clamped to 12, the last start at which 20 cells fit in 32, and row -3 to 0.
  // Repeating the move with the clamped values is then no change.
  doc = move_window_slot(doc, s1, n.window_id, 40, -3);
  EXPECT_EQ(window_slot(*doc.scenes[0], n.window_id)->c, 12);
  EXPECT_EQ(window_slot(*doc.scenes[0], n.window_id)->r, 0);
  EXPECT_TRUE(same_document(move_window_slot(doc, s1, n.window_id, 12, 0), doc));

  // Deleting removes the record and its slots in both scenes, so no slot is left naming a missing
  // window.
  const ProjectDocument gone = delete_window(doc, n.window_id);
  EXPECT_EQ(find_ui_window(gone, n.window_id), nullptr);
  EXPECT_EQ(window_slot(*gone.scenes[0], n.window_id), nullptr);
  EXPECT_EQ(window_slot(*gone.scenes[1], n.window_id), nullptr);
  EXPECT_EQ(window_slot(*remove_window_slot(doc, s2, n.window_id).scenes[1], n.window_id), nullptr);
}

TEST(WindowEdits, FieldEditsClampAndSettingTheSameValueChangesNothing) {
  ProjectDocument doc = create_project();
  const std::string id = doc.assets.ui[0]->id;
  ProjectDocument d = set_window_size(doc, id, 99, 29);
  EXPECT_EQ(find_ui_window(d, id)->w, 32);
  EXPECT_EQ(find_ui_window(d, id)->h, 29);  // heights go to 30
  EXPECT_EQ(find_ui_window(set_window_size(doc, id, 1, 40), id)->h, 30);
  EXPECT_TRUE(same_document(set_window_text(doc, id, find_ui_window(doc, id)->text), doc));
  // An unknown font name is ignored and does not throw, unlike an unknown anchor.
  EXPECT_TRUE(same_document(set_window_font(doc, id, "comic"), doc));
  EXPECT_FALSE(same_document(set_window_font(doc, id, "bold"), doc));
  d = set_window_choices(doc, id, {{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}});
  EXPECT_EQ(find_ui_window(d, id)->choices.size(), 3u);
  EXPECT_EQ(player_count_choices()[1].action.value, 2);
}

TEST(WindowEdits, DeclaringAVariableSaysWhyItCannot) {
  ProjectDocument doc = create_project();
  doc.meta.edit().vars.clear();
  // The name has nine characters, one over the limit. An empty answer from declare_problem means
  // the name can be declared.
  EXPECT_EQ(declare_problem(doc, "SCORE_TOT"), "变量名最多 8 个字符");
  EXPECT_EQ(declare_problem(doc, "9LIVES"), "变量名要以字母开头，只用字母、数字和下划线");
  EXPECT_EQ(declare_problem(doc, "SCORE"), "");
  doc = declare_variable(doc, "SCORE");
  EXPECT_EQ(doc.meta->vars.back(), (std::pair<std::string, int>{"SCORE", 0}));
  EXPECT_EQ(declare_problem(doc, "SCORE"), "已经有变量 SCORE");
  // SCORE plus V1 to V19 makes exactly 20, so the next name is refused: declare_problem returns
  // the reason and declare_variable throws.
  for (int i = 1; i < 20; ++i) doc = declare_variable(doc, "V" + std::to_string(i));
  EXPECT_EQ(declare_problem(doc, "MORE"), "最多 20 个变量");
  EXPECT_THROW(declare_variable(doc, "MORE"), UserError);
}
}  // namespace
}  // namespace tw
