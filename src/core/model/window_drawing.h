#pragma once
// Drawing on-screen windows: one window, a scene's windows over its first screen, the
// full-screen pop-up dialog the play-test shows, and the status bar's sprite mode.
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw {
// The dialog's character rule: carriage returns removed; every character except line feeds and
// space to underscore (32..95) becomes "?". `replaced` (when given) counts the replacements.
std::string popup_text(std::string_view text, int* replaced = nullptr);
// The choices a pop-up shows and the selection counts: those with a text or an action other
// than "none", at most 3, normalised.
std::vector<ChoiceRecord> popup_choices(const UiWindowRecord& window);

// Where the full-screen dialog (32 x 30 cells) puts its text and choices.
struct PopupLayout {
  std::vector<std::string> body;     // kept body lines, at most 26 characters each
  std::vector<std::string> choices;  // choice texts, at most 26 characters each
  int body_row = 1;                  // screen row of the first body line
  int choice_row = 0;                // screen row of the first choice (one empty row after the body)
  int text_col = 3;                  // column of body lines and choices
  int cursor_col = 1;                // column of the ">" cursor
};
// `text` has its variable fields substituted already; the character rule is applied here.
PopupLayout popup_layout(std::string_view text, const std::vector<ChoiceRecord>& choices);
}  // namespace tw
