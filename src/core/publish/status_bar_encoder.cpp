/*
 * Turns the first hud window a scene uses into numbered glyphs, cell slots and digit places, then
 * lays those slots out as a 32-column strip of tile numbers with eight attribute bytes.
 * encode_status_bar chooses the form, cuts the text to what that form can show and numbers the
 * glyphs. encode_status_strip works from that result and the encoded map, whose length decides
 * where the strip starts. It adds tileBase to each glyph number, so tileBase has to be set between
 * the two calls.
 */
#include "core/publish/status_bar_encoder.h"

#include <algorithm>
#include <cmath>

#include "core/model/glyphs.h"
#include "core/model/queries.h"
#include "core/model/window_text.h"
#include "core/publish/scene_map_encoder.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {

std::string utf8(char32_t c) {
  std::string s;
  js::append_utf8(s, c);
  return s;
}

}  // namespace

std::optional<HudEncoding> encode_status_bar(const ProjectDocument& project, const SceneRecord& scene,
                                             const HudOptions& options) {
  const UiWindowRecord* window = nullptr;
  const UiSlot* slot = nullptr;
  for (const UiSlot& s : scene.ui) {
    const UiWindowRecord* w = find_ui_window(project, s.uiId);
    if (w && w->kind == "hud") {
      window = w;
      slot = &s;
      break;
    }
  }
  // A scene whose ui slots name no hud window has no status bar; that is a normal result, not an
  // error.
  if (!window) return std::nullopt;
  HudEncoding h;
  h.window = window->id;
  h.palette = window->pal & 3;
  const CellSize size = window_size(*window);
  // The background form needs a window at least 32 cells wide, at column 0 and in row 0 or 1;
  // otherwise the text becomes sprites.
  const bool bg = options.backgroundAllowed && slot->c == 0 && (slot->r == 0 || slot->r == 1) && size.w >= 32;
  int text_row = 0, max_cells = 16;
  if (bg) {
    h.form = "bg";
    h.columns = 32;
    h.rows = std::clamp(size.h, 1, 2);
    text_row = std::min(options.textRow, h.rows - 1);
    // rows is 1 or 2 here, so the limit is 32 cells, one row of text, in both cases.
    max_cells = 32 * std::max(1, h.rows - 1);
  } else {
    h.form = "spr";
    h.columns = 8;
  }

  const VarValues vars = initial_variables(project);
  const StatusBarTemplate tpl = status_bar_template(window->text, vars);
  std::vector<TemplateCell> cells = tpl.cells;
  if (static_cast<int>(cells.size()) > max_cells) {
    h.notes.push_back("状态栏文字超过 " + std::to_string(max_cells) + " 个字符，ROM 里只显示前 " +
                      std::to_string(max_cells) + " 个");
    cells.resize(static_cast<std::size_t>(max_cells));
  }
  // The ROM keeps each variable in one byte: the first digits show value AND 255.
  int value = 0;
  if (!tpl.live_var.empty()) {
    auto it = vars.find(tpl.live_var);
    // A start value of 300 shows as 44 (300 - 256).
    if (it != vars.end()) value = static_cast<int>(js::round_half(it->second)) & 0xFF;
    int number = 0;
    // The variable's number is its position in the project's list. Only the first 20 are searched;
    // a later one leaves h.variable at -1.
    for (const auto& [name, v] : project.meta->vars) {
      if (number >= 20) break;
      if (name == tpl.live_var) {
        h.variable = number;
        break;
      }
      ++number;
    }
    h.digits = tpl.digits;
  }

  // The space must be glyph 0: encode_status_strip falls back to number 0 for a character it can't
  // find.
  h.glyphs.push_back(" ");
  h.glyphOf[" "] = 0;
  std::string undrawable;
  int undrawable_count = 0;
  for (std::size_t q = 0; q < cells.size(); ++q) {
    const TemplateCell& cell = cells[q];
    HudSlot s;
    // In the sprite form, with 8 columns, cell 10 lands in column 2 of row 1.
    s.c = static_cast<int>(q) % h.columns;
    s.r = text_row + static_cast<int>(q) / h.columns;
    if (cell.place >= 0) {
      int digit = value;
      // Dividing by ten once per place brings the wanted digit to the end: for 137 and place 1,
      // 137 / 10 = 13, and 13 % 10 = 3.
      for (int k = 0; k < cell.place; ++k) digit /= 10;
      s.digit = cell.place;
      s.ch = std::string(1, static_cast<char>('0' + digit % 10));
    } else {
      s.ch = utf8(cell.ch);
      // A repeated character reuses its first number, so an undrawable one is also counted once;
      // the note names at most six of them.
      if (!h.glyphOf.count(s.ch)) {
        h.glyphOf[s.ch] = static_cast<int>(h.glyphs.size());
        h.glyphs.push_back(s.ch);
        if (cell.ch != ' ' && !has_glyph(cell.ch) && undrawable_count++ < 6) undrawable += s.ch;
      }
    }
    h.slots.push_back(std::move(s));
  }
  // Rounds up to whole rows of 8: 9 cells take (9 + 7) / 8 = 2 rows, and an empty text still takes
  // one.
  h.rows = bg ? h.rows : std::max(1, (static_cast<int>(cells.size()) + 7) / 8);
  h.spriteSlots = bg ? 0 : static_cast<int>(h.slots.size());
  // Must follow the loop, once the text's glyphs are complete. The ten digits get no glyphOf entry
  // and are reached through digitBase instead.
  h.digitBase = static_cast<int>(h.glyphs.size());
  for (char d = '0'; d <= '9'; ++d) h.glyphs.push_back(std::string(1, d));
  if (!undrawable.empty())
    h.notes.push_back("状态栏里有 8×8 点阵画不出的字符（" + undrawable + "），会显示成空白格");
  if (tpl.live_var.empty() && window->text.find('$') != std::string::npos)
    h.notes.push_back("状态栏里的变量没对上，数字不会随游戏变化");
  return h;
}

StatusStrip encode_status_strip(const HudEncoding& hud, const SceneMapData& map, int cols, int rows) {
  StatusStrip s;
  s.address = 0xA000 + map.mapLen;
  s.rows = hud.rows;
  // 32 tile bytes per row plus 8 attribute bytes; a strip that ends exactly at 0xC000 still fits.
  const int size = 32 * s.rows + 8;
  if (s.address + size > 0xC000)
    throw UserError("状态栏数据放不进地图段之后的空间（地图 " + std::to_string(cols) + "×" +
                    std::to_string(rows) + " 太大）");
  auto glyph = [&](const std::string& ch) {
    auto it = hud.glyphOf.find(ch);
    return it == hud.glyphOf.end() ? 0 : it->second;
  };
  s.tiles.assign(static_cast<std::size_t>(32 * s.rows), static_cast<std::uint8_t>(hud.tileBase + glyph(" ")));
  for (const HudSlot& slot : hud.slots) {
    if (slot.c < 0 || slot.c >= 32 || slot.r < 0 || slot.r >= s.rows) continue;
    // Digit slots use the digit glyphs, which always follow the text's own glyphs.
    const int g = slot.digit >= 0 && !slot.ch.empty() ? hud.digitBase + (slot.ch[0] - '0') : glyph(slot.ch);
    s.tiles[static_cast<std::size_t>(slot.r * 32 + slot.c)] = static_cast<std::uint8_t>(hud.tileBase + g);
    // Row 1, column 5 gives offset 37. The offsets follow the order of the slots.
    if (slot.digit >= 0) s.digitOffsets.push_back(slot.r * 32 + slot.c);
  }
  const int pal = hud.palette & 3;
  for (int v = 0; v < 8; ++v) {
    // Past the map's attribute row the map contributes nothing.
    const int map_byte = v < map.attrCols ? map.attributes[static_cast<std::size_t>(v)] : 0;
    // The map keeps the high four bits, and the bar's palette fills both low pairs: map byte 0xE4
    // with palette 2 gives 0xEA.
    s.attributes.push_back(static_cast<std::uint8_t>((map_byte & 0xF0) | pal | (pal << 2)));
  }
  return s;
}

}  // namespace tw
