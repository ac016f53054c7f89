// The window text rules, fits, the pop-up layout and window drawing over arbitrary texts, sizes
// and scales. Input: 8 control bytes, then the text. Checks what must always hold: fits never
// give more lines than fit, lines never exceed the columns, the dialog's rows stay on the screen,
// and no window draws a pixel outside its rectangle.
#include "core/model/window_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/model/system_font.h"
#include "core/model/window_drawing.h"
#include "core/model/window_fit.h"
#include "core/util/jsnum.h"

namespace {
// Every character px / 2 wide, painted as one block each (the real face needs Qt).
class BlockFont final : public tw::SystemFont {
 public:
  double measure(std::string_view text, double px, bool) override {
    return double(tw::js::code_points(text)) * px / 2;
  }
  void paint(tw::Raster& s, std::string_view text, double x, double y, double px, bool, tw::Argb c,
             const tw::PixelRect& clip) override {
    const int n = int(tw::js::code_points(text));
    for (int i = 0; i < n; ++i) {
      const int x0 = std::max(clip.x, int(x + i * px / 2)),
                x1 = std::min(clip.x + clip.w, int(x + (i + 1) * px / 2));
      const int y0 = std::max(clip.y, int(y)), y1 = std::min(clip.y + clip.h, int(y + px));
      if (x1 > x0 && y1 > y0) s.fill_rect(x0, y0, x1 - x0, y1 - y0, c);
    }
  }
};

const tw::ProjectDocument& project() {
  static const tw::ProjectDocument doc = [] {
    tw::ProjectDocument d = tw::create_project();
    d.meta.edit().vars = {{"A", -12345}, {"B", 7}, {"HP", 999999}};
    return d;
  }();
  return doc;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 8), size - 8);
  const tw::VarValues vars = {{"A", -7}, {"B", 2.5}, {"LONGNAME_1", 1e9}};
  (void)tw::substitute(text, vars);
  (void)tw::list_fields(text);
  (void)tw::status_bar_text(text, vars);
  const int cols = data[0] % 40;
  for (const auto& line : tw::wrap_text(text, cols))
    if (tw::js::code_points(line) > std::size_t(std::max(1, cols))) std::abort();

  const double width = data[1] * 2.5, height = data[2] * 1.5;
  const double scale = (int(data[3]) - 16) / 24.0;  // from below zero up to about 10
  const tw::DotLayout dot = tw::fit_dot_matrix(text, width, height, scale);
  if (dot.unit > 0 && !dot.lines.empty()) {
    if (dot.unit == 1 && dot.h > height + 0.5 + 1e-9 && dot.lines.size() > 1) std::abort();
    for (const auto& line : dot.lines)
      if (int(line.size()) > dot.cols) std::abort();
  }
  BlockFont font;
  const tw::SystemLayout sys = tw::fit_system_font(font, text, width, height, scale, tw::has_cjk(text));
  if (scale > 0 && sys.lines.empty()) std::abort();  // at least one line, even with no room

  std::vector<tw::ChoiceRecord> choices(data[4] % 4);
  for (std::size_t i = 0; i < choices.size(); ++i)
    choices[i].text = text.substr(std::min(text.size(), i * 5), 20);
  const tw::PopupLayout pop = tw::popup_layout(text, choices);
  if (pop.body_row < 1 || pop.choice_row + int(pop.choices.size()) > 30 || pop.text_col < 1 ||
      pop.cursor_col < 1)
    std::abort();

  static const char* kinds[] = {"textbox", "hud", "menu", "title", "text"};
  static const char* fonts[] = {"pixel", "bold", "slant", "system"};
  tw::UiWindowRecord w;
  w.kind = kinds[data[5] % 5];
  w.font = fonts[data[6] % 4];
  w.w = data[7] % 40;
  w.h = data[1] % 34;
  w.pal = data[2] % 4;
  w.text = text;
  tw::Raster surface(96, 80, 0x01020304u);
  tw::WindowRenderer renderer(&font);
  const double x = int(data[4]) - 100, y = int(data[5]) - 100;
  tw::WindowDrawOptions o;
  o.variables = &vars;
  o.push_down = data[6] & 1 ? 8 * scale : 0;
  renderer.draw_window(surface, project(), w, x, y, scale, o);
  const tw::CellSize cells = tw::window_size(w);
  auto edge = [](double v) { return int(std::floor(v + 0.5)); };
  const int x0 = edge(x), y0 = edge(y), x1 = edge(x + cells.w * 8 * scale),
            y1 = edge(y + cells.h * 8 * scale);
  for (int py = 0; py < surface.height(); ++py)
    for (int px = 0; px < surface.width(); ++px)
      if (surface.pixel(px, py) != 0x01020304u && (scale <= 0 || px < x0 || px >= x1 || py < y0 || py >= y1))
        std::abort();
  return 0;
}
