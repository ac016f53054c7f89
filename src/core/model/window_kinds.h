#pragma once
// The fixed tables of on-screen windows: kinds with their labels and new-window defaults,
// fonts, choice actions, and the rules that read a menu choice (normalising, summaries).
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct WindowKindInfo {
  std::string id, label;
  int w, h, pal;     // a new window's size in cells and its background palette
  std::string text;  // a new window's text
  bool framed;       // drawn inside the box frame
};
// textbox, hud, menu, title, text in this order.
const std::vector<WindowKindInfo>& window_kinds();
const WindowKindInfo* find_window_kind(std::string_view id);
// The kind's label; "界面" for an unknown kind.
std::string window_kind_label(std::string_view kind);
// The anchor a window takes when it is placed into a scene: "tr" for a status bar, "bc" for a
// dialogue box, "tc" for the others.
std::string default_anchor(std::string_view kind);

struct WindowFontInfo {
  std::string id, label, description;
  bool dot_matrix;
};
// pixel, bold, slant, system.
const std::vector<WindowFontInfo>& window_fonts();
// The font; an unknown id is "pixel".
const WindowFontInfo& window_font(std::string_view id);
bool is_dot_matrix_font(std::string_view id);

struct ChoiceActionInfo {
  std::string id, label, description;
};
// none, var, players.
const std::vector<ChoiceActionInfo>& choice_actions();

// A choice as every reader sees it: text cut to 16 UTF-16 units (never splitting a pair), an
// unknown action type is "none", amount clamped to -99999..999999.
ChoiceRecord normalise_choice(ChoiceRecord choice);
// The number of players a "players" choice sets: its value clamped to 1..2.
int choice_players(const ChoiceAction& action);
// "{var} {sign}{amount}", "玩家人数 = 单人" / "玩家人数 = 2 人" or "只是关闭".
std::string choice_summary(const ChoiceAction& action);
// "{i}. {text} → {summary}" for every choice, joined by " · " (an empty text shows "（空）").
std::string choices_summary(const std::vector<ChoiceRecord>& choices);
// The picker's label: "{name}", " · {kind label}" unless the name contains it, " · 弹出" for
// pop-ups, " {w}×{h}", and " · 已在场景" when placed.
std::string window_picker_label(const UiWindowRecord& window, bool placed);
}  // namespace tw
