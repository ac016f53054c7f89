/*
 * Checks the lookup tables for window kinds and fonts, the default anchors, and the text that
 * describes windows and choices to the user. Lookups of unknown names fall back to a default
 * entry. Choice data is brought into range before use, both when a record is normalised and when a
 * summary is written.
 */
#include "core/model/window_kinds.h"

#include <gtest/gtest.h>

#include "core/model/queries.h"

namespace tw {
namespace {
TEST(WindowKinds, TablesLabelsAndDefaults) {
  ASSERT_EQ(window_kinds().size(), 5u);
  EXPECT_EQ(window_kind_label("menu"), "菜单窗");
  EXPECT_EQ(window_kind_label("bogus"), "界面");
  const WindowKindInfo* hud = find_window_kind("hud");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->w, 32);
  EXPECT_EQ(hud->text, "SCORE 000000  HP 03");
  EXPECT_EQ(default_anchor("hud"), "tr");
  EXPECT_EQ(default_anchor("textbox"), "bc");
  EXPECT_EQ(default_anchor("title"), "tc");
  EXPECT_EQ(window_font("nope").id, "pixel");
  EXPECT_TRUE(is_dot_matrix_font("slant"));
  EXPECT_FALSE(is_dot_matrix_font("system"));
  EXPECT_EQ(window_font("bold").description, "横向加粗，标题 / 强调用");

  UiWindowRecord box;
  box.w = 24;
  box.h = 5;
  // Column 7 comes from 32 - 24 - 2 + 1.
  EXPECT_EQ(anchor_position(box, "br"), (CellPos{7, 24}));
}

TEST(WindowKinds, ChoicesNormaliseAndSummarise) {
  ChoiceRecord c;
  c.text = "ABCDEFGHIJKLMNO😀";  // 15 units + a pair: cutting at 16 would split it
  c.action.type = "teleport";
  c.action.amount = 5000000;
  const ChoiceRecord n = normalise_choice(c);
  EXPECT_EQ(n.text, "ABCDEFGHIJKLMNO");
  // An unknown action type becomes "none", while the amount is kept and cut to the upper limit of
  // 999999.
  EXPECT_EQ(n.action.type, "none");
  EXPECT_EQ(n.action.amount, 999999);

  struct Case {
    std::string type, var;
    int amount, value;
    std::string summary;
  };
  // A missing variable name shows as "?", and zero still gets a plus sign. Player counts are
  // clamped to 1 or 2, so 0 reads as 单人 and 7 as 2 人.
  const Case cases[] = {
      {"var", "A", 3, 2, "A +3"},
      {"var", "", -2, 2, "? -2"},
      {"var", "B", 0, 2, "B +0"},
      {"players", "", 1, 1, "玩家人数 = 单人"},
      {"players", "", 1, 2, "玩家人数 = 2 人"},
      {"players", "", 1, 0, "玩家人数 = 单人"},
      {"players", "", 1, 7, "玩家人数 = 2 人"},
      {"none", "", 1, 2, "只是关闭"},
  };
  for (const Case& k : cases) {
    ChoiceAction a;
    a.type = k.type;
    a.var = k.var;
    a.amount = k.amount;
    a.value = k.value;
    EXPECT_EQ(choice_summary(a), k.summary) << k.type << k.value;
  }
  ChoiceAction zero;
  zero.type = "players";
  zero.value = 0;
  EXPECT_EQ(choice_players(zero), 1);

  std::vector<ChoiceRecord> list(2);
  list[0].text = "1 PLAYER";
  list[0].action = {"players", "", 1, 1};
  EXPECT_EQ(choices_summary(list), "1. 1 PLAYER → 玩家人数 = 单人 · 2. （空） → 只是关闭");
}

TEST(WindowKinds, PickerLabel) {
  UiWindowRecord w;
  w.name = "第一关-状态栏";
  w.kind = "hud";
  w.w = 32;
  w.h = 2;
  EXPECT_EQ(window_picker_label(w, true), "第一关-状态栏 32×2 · 已在场景");
  w.name = "提示";
  w.kind = "textbox";
  w.popup = true;
  // A stored width of 50 is shown as 32, the clamped size.
  w.w = 50;
  EXPECT_EQ(window_picker_label(w, false), "提示 · 对话框 · 弹出 32×2");
}
}  // namespace
}  // namespace tw
