/*
 * Serialises the project's pop-up windows into one block: fixed headers in front, then each
 * window's text followed by its choice records. encode_popups first collects the windows and
 * numbers the variables, then lays out one window at a time, appends its data if the block still
 * has room, and writes the addresses of that data into the window's header. Windows left out,
 * replaced characters and unknown variables are reported through notes, not exceptions.
 * brightest_colour works on its own, from palette bytes alone.
 */
#include "core/publish/popup_encoder.h"

#include <algorithm>

#include "core/model/palette.h"
#include "core/model/window_drawing.h"
#include "core/model/window_kinds.h"
#include "core/model/window_text.h"
#include "core/util/user_error.h"

namespace tw {
namespace {

// Four headers of 16 bytes, reserved even when fewer windows exist, so the first text starts at
// $C8C0.
constexpr int kHeaders = 64;

// Low byte first, the 6502's order: $C8C0 is stored as C0 C8. Both bytes must already exist in the
// vector.
void put_word(std::vector<std::uint8_t>& v, std::size_t at, int value) {
  v[at] = static_cast<std::uint8_t>(value & 0xFF);
  v[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

int brightest_colour(const std::array<std::uint8_t, 32>& palettes, int palette) {
  // Each palette takes four bytes: palette 2 starts at 8, and entries 9 to 11 are compared.
  const int base = 4 * (palette & 3);
  int best = 1;
  double best_luma = -1;
  for (int k = 1; k <= 3; ++k) {
    const Rgb c = colour_rgb(palettes[static_cast<std::size_t>(base + k)] & 63);
    const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    // The strict comparison is what keeps the lower number on a tie.
    if (luma > best_luma) {
      best_luma = luma;
      best = k;
    }
  }
  return best;
}

PopupEncoding encode_popups(const ProjectDocument& project) {
  PopupEncoding out;
  std::vector<const UiWindowRecord*> windows;
  int popup_windows = 0;
  for (const auto& w : project.assets.ui) {
    if (!w->popup) continue;
    // Counted beyond the limit too, so that the note at the end can tell that windows were left
    // out.
    ++popup_windows;
    if (windows.size() < static_cast<std::size_t>(kMaxPopups)) windows.push_back(&*w);
  }
  // Numbers the first 20 variables in the order of meta->vars. prepare_rom fills its variable list
  // with the same order and limit; the two must change together, or choices would alter the wrong
  // variable.
  std::map<std::string, int> var_numbers;
  for (const auto& [name, value] : project.meta->vars) {
    if (var_numbers.size() >= 20) break;
    var_numbers.emplace(name, static_cast<int>(var_numbers.size()));
  }
  const VarValues vars = initial_variables(project);

  std::vector<std::uint8_t> data(kHeaders, 0);
  int replaced = 0;
  bool cut = false;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const UiWindowRecord& w = *windows[i];
    const std::string text = substitute(w.text, vars);
    int n = 0;
    // Called only for the count in n; the returned text is dropped and popup_layout receives the
    // unconverted text.
    popup_text(text, &n);
    replaced += n;
    const std::vector<ChoiceRecord> choices = popup_choices(w);
    for (const ChoiceRecord& c : choices) {
      popup_text(c.text, &n);
      replaced += n;
    }
    const PopupLayout layout = popup_layout(text, choices);

    std::vector<std::uint8_t> body;
    for (std::size_t l = 0; l < layout.body.size(); ++l) {
      // Lines are separated by 10 and the text ends with 0: the lines "A" and "B" become 65, 10,
      // 66, 0.
      if (l > 0) body.push_back(10);
      body.insert(body.end(), layout.body[l].begin(), layout.body[l].end());
    }
    body.push_back(0);
    std::vector<std::uint8_t> records;
    for (std::size_t k = 0; k < layout.choices.size(); ++k) {
      // Record layout: byte 0 is the text length, 1 to 26 the text padded with spaces, 27 the
      // action, 28 its variable number or player count, 29 the amount. Action 0, the initial
      // value, changes nothing and is what an unknown variable falls back to.
      std::vector<std::uint8_t> r(32, 0);
      const std::string& t = layout.choices[k];
      r[0] = static_cast<std::uint8_t>(t.size());
      for (int c = 0; c < 26; ++c)
        r[static_cast<std::size_t>(1 + c)] =
            c < static_cast<int>(t.size()) ? static_cast<std::uint8_t>(t[static_cast<std::size_t>(c)]) : 32;
      const ChoiceAction& a = choices[k].action;
      if (a.type == "var") {
        auto it = var_numbers.find(a.var);
        if (it == var_numbers.end()) {
          out.notes.push_back("弹窗「" + w.name + "」有个选项要改没建的变量 " + a.var + "，ROM 里只关闭");
        } else {
          r[27] = 1;
          r[28] = static_cast<std::uint8_t>(it->second);
          // Negative amounts are kept in two's complement: -1 is stored as 255.
          r[29] = static_cast<std::uint8_t>(a.amount & 0xFF);
        }
      } else if (a.type == "players") {
        r[27] = 2;
        r[28] = static_cast<std::uint8_t>(choice_players(a));  // as the play-test: 1 or 2
      }
      if (r.size() != 32) throw UserError("弹窗选项记录长度必须是 32 字节");
      records.insert(records.end(), r.begin(), r.end());
    }
    const std::size_t text_at = data.size();
    const std::size_t end = text_at + body.size() + records.size();
    // The limit includes the headers, so texts and records share 1920 - 64 = 1856 bytes.
    if (cut || end > static_cast<std::size_t>(kPopupAreaSize)) {
      // A pop-up that does not fit whole stays out of the ROM, and so do the later ones.
      cut = true;
      // Later windows are measured from this enlarged size, so the note reports the total for all
      // selected windows.
      data.resize(end);  // only to report the size the data needed
      continue;
    }
    // After the first window that does not fit, no later one is accepted, so i equals out.count
    // here and the pop-up numbers have no gaps.
    const std::size_t h = 16 * i;
    data[h + 0] = static_cast<std::uint8_t>(layout.body_row);
    data[h + 1] = static_cast<std::uint8_t>(layout.choice_row);
    data[h + 2] = static_cast<std::uint8_t>(layout.choices.size());
    data[h + 3] = static_cast<std::uint8_t>(w.pal & 3);
    data[h + 4] = static_cast<std::uint8_t>(layout.text_col);
    data[h + 5] = static_cast<std::uint8_t>(layout.cursor_col);
    put_word(data, h + 6, kPopupBase + static_cast<int>(text_at));
    put_word(data, h + 8, kPopupBase + static_cast<int>(text_at + body.size()));
    data[h + 10] = w.kind == "text" ? 1 : 0;
    // Text first, then records: the addresses in the header assume this order and the block size
    // taken before the insertion.
    data.insert(data.end(), body.begin(), body.end());
    data.insert(data.end(), records.begin(), records.end());

    PopupItem item;
    item.window = w.id;
    item.textRow = layout.body_row;
    item.choiceRow = layout.choice_row;
    item.choices = static_cast<int>(layout.choices.size());
    item.textColumn = layout.text_col;
    item.cursorColumn = layout.cursor_col;
    item.plain = w.kind == "text";
    item.palette = w.pal & 3;
    item.lines = layout.body;
    out.numbers[w.id] = static_cast<int>(i);
    out.items.push_back(std::move(item));
    ++out.count;
  }
  if (cut) {
    out.notes.push_back("弹窗数据超过 PRG 可用空间（" + std::to_string(data.size()) +
                        " > 1920 字节），后面的会被截断");
    // Drops the filler added for measuring. Headers of omitted windows stay zero.
    data.resize(static_cast<std::size_t>(kPopupAreaSize));
  }
  if (replaced > 0)
    out.notes.push_back("弹窗文字里有 " + std::to_string(replaced) +
                        " 个非 ASCII 字符（中文等），ROM 的点阵字库画不出来，会显示成「?」");
  if (popup_windows > kMaxPopups) out.notes.push_back("弹出型界面超过 4 块，只有前 4 块会进 ROM");
  // Without an accepted window the bytes stay empty instead of holding 64 zeros.
  if (out.count > 0) out.bytes = std::move(data);
  return out;
}

}  // namespace tw
