// The full-screen dialog's text rules and layout (see window_drawing.h).
#include <algorithm>

#include "core/model/window_drawing.h"
#include "core/model/window_kinds.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
constexpr std::size_t kLine = 26;
}

std::string popup_text(std::string_view text, int* replaced) {
  std::string out;
  out.reserve(text.size());
  int n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = js::next_code_point(text, i);
    if (c == '\r') continue;
    if (c == '\n' || (c >= 32 && c <= 95)) {
      out += char(c);
    } else {
      out += '?';
      ++n;
    }
  }
  if (replaced) *replaced = n;
  return out;
}

std::vector<ChoiceRecord> popup_choices(const UiWindowRecord& window) {
  std::vector<ChoiceRecord> out;
  for (const ChoiceRecord& raw : window.choices) {
    if (out.size() == 3) break;
    ChoiceRecord c = normalise_choice(raw);
    if (!c.text.empty() || c.action.type != "none") out.push_back(std::move(c));
  }
  return out;
}

PopupLayout popup_layout(std::string_view text, const std::vector<ChoiceRecord>& choices) {
  PopupLayout layout;
  const std::size_t k = std::min<std::size_t>(choices.size(), 3);
  for (std::size_t i = 0; i < k; ++i) {
    std::string t = popup_text(choices[i].text);
    std::replace(t.begin(), t.end(), '\n', ' ');
    layout.choices.push_back(t.substr(0, kLine));
  }
  const std::string body = popup_text(text);
  const std::size_t extra = k ? 1 + k : 0;
  const std::size_t room = 28 - extra;
  for (std::size_t start = 0; layout.body.size() < room;) {
    const std::size_t lf = std::min(body.find('\n', start), body.size());
    const std::string_view line = std::string_view(body).substr(start, lf - start);
    if (line.empty()) layout.body.emplace_back();
    for (std::size_t at = 0; at < line.size() && layout.body.size() < room; at += kLine)
      layout.body.emplace_back(line.substr(at, kLine));
    if (lf == body.size()) break;
    start = lf + 1;
  }
  const int lines = int(layout.body.size());
  const int total = lines + int(extra);
  layout.body_row = std::max(1, (30 - total) / 2);
  layout.choice_row = layout.body_row + lines + 1;
  std::size_t widest = 1;
  for (const auto& l : layout.body) widest = std::max(widest, l.size());
  for (const auto& c : layout.choices) widest = std::max(widest, c.size());
  const int w = int(widest);
  layout.text_col = std::min(30 - w, std::max(3, 1 + (32 - w) / 2));
  layout.cursor_col = std::max(1, layout.text_col - 2);
  return layout;
}
}  // namespace tw
