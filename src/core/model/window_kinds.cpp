/*
 * Holds the fixed tables of window kinds, fonts and choice actions, and turns windows and choices
 * into labels. Each table is built on the first call and lives until the program ends, so
 * references and pointers into it stay valid. Lookups scan a table by id and differ on an unknown
 * one: a kind gives null, a font falls back to the first entry, and an action type becomes "none".
 */
#include "core/model/window_kinds.h"

#include <algorithm>

#include "core/model/queries.h"
#include "core/util/jsnum.h"

namespace tw {

const std::vector<WindowKindInfo>& window_kinds() {
  static const std::vector<WindowKindInfo> kinds = {
      {"textbox", "对话框", 24, 5, 2, "HELLO THERE", true},
      {"hud", "状态栏", 32, 2, 2, "SCORE 000000  HP 03", false},
      {"menu", "菜单窗", 14, 6, 1, "ITEM", true},
      {"title", "标题条", 20, 3, 1, "TITLE", true},
      {"text", "纯文字", 16, 3, 1, "NEW GAME", false},
  };
  return kinds;
}

// The result points into the static table and is not the caller's to free. Check it for null
// before use, as window_kind_label does.
const WindowKindInfo* find_window_kind(std::string_view id) {
  for (const auto& k : window_kinds())
    if (k.id == id) return &k;
  return nullptr;
}

std::string window_kind_label(std::string_view kind) {
  const WindowKindInfo* k = find_window_kind(kind);
  return k ? k->label : "界面";
}

std::string default_anchor(std::string_view kind) {
  if (kind == "hud") return "tr";
  if (kind == "textbox") return "bc";
  return "tc";
}

const std::vector<WindowFontInfo>& window_fonts() {
  static const std::vector<WindowFontInfo> fonts = {
      {"pixel", "像素点阵", "经典 NES 5×7 字模，最省地方", true},
      {"bold", "粗点阵", "横向加粗，标题 / 强调用", true},
      {"slant", "斜点阵", "整体右倾，适合标题条", true},
      {"system", "系统字体", "能显示中文，但不是 NES 点阵", false},
  };
  return fonts;
}

const WindowFontInfo& window_font(std::string_view id) {
  for (const auto& f : window_fonts())
    if (f.id == id) return f;
  // The fallback is whichever entry stands first, so "pixel" must stay at the head of the table.
  return window_fonts().front();
}

bool is_dot_matrix_font(std::string_view id) {
  return window_font(id).dot_matrix;
}

const std::vector<ChoiceActionInfo>& choice_actions() {
  static const std::vector<ChoiceActionInfo> actions = {
      {"none", "只是关闭", "读完就关掉，什么都不改"},
      {"var", "改变量", "给变量加 / 减，界面里的 $A 立刻跟着变"},
      {"players", "设置人数", "选单人 / 双人 —— 这一项决定本局有几位玩家"},
  };
  return actions;
}

ChoiceRecord normalise_choice(ChoiceRecord choice) {
  choice.text = js::utf16_cut(choice.text, 16);
  const auto& types = choice_actions();
  // The action table itself decides which types are valid, so a type added there is accepted here
  // without further change.
  if (std::none_of(types.begin(), types.end(), [&](const auto& t) { return t.id == choice.action.type; }))
    choice.action.type = "none";
  choice.action.amount = std::clamp(choice.action.amount, -99999, 999999);
  // This wide range serves every action type; the limit to 1 or 2 players is applied only on
  // reading, in choice_players.
  choice.action.value = std::clamp(choice.action.value, -99999, 999999);
  return choice;
}

int choice_players(const ChoiceAction& action) {
  // A value of 0 reads as 1 player and 7 as 2.
  return std::clamp(action.value, 1, 2);
}

std::string choice_summary(const ChoiceAction& action) {
  // A negative amount brings its own sign, so only the others need "+": 5 shows as "+5", 0 as "+0"
  // and -3 as "-3". A missing variable name shows as "?".
  if (action.type == "var")
    return (action.var.empty() ? std::string("?") : action.var) + " " + (action.amount >= 0 ? "+" : "") +
           std::to_string(action.amount);
  if (action.type == "players") {
    const int n = choice_players(action);
    return n == 1 ? "玩家人数 = 单人" : "玩家人数 = " + std::to_string(n) + " 人";
  }
  // Unknown types end here together with "none", which agrees with what normalise_choice makes of
  // them.
  return "只是关闭";
}

std::string choices_summary(const std::vector<ChoiceRecord>& choices) {
  std::string out;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i) out += " · ";
    out += std::to_string(i + 1) + ". " + (choices[i].text.empty() ? "（空）" : choices[i].text) + " → " +
           choice_summary(choices[i].action);
  }
  return out;
}

std::string window_picker_label(const UiWindowRecord& window, bool placed) {
  std::string label = window.name;
  const std::string kind = window_kind_label(window.kind);
  // A hud window named "状态栏 1" already contains its kind's label, so the label is not repeated.
  if (window.name.find(kind) == std::string::npos) label += " · " + kind;
  if (window.popup) label += " · 弹出";
  const CellSize size = window_size(window);
  label += " " + std::to_string(size.w) + "×" + std::to_string(size.h);
  if (placed) label += " · 已在场景";
  return label;
}

}  // namespace tw
