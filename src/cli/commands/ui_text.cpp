// tilwick-cli ui text / wrap / fit / glyph: the window text rules on a text of the command line.
#include <cmath>
#include <memory>
#include <ostream>

#include "cli/commands/ui_command.h"
#include "core/model/glyphs.h"
#include "core/model/window_fit.h"
#include "core/model/window_kinds.h"
#include "core/model/window_text.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "platform/qt_system_font.h"

namespace tw::cli::ui {
namespace {
const char* kText = "text 文字 [--vars …] [--template|--fields]";
const char* kWrap = "wrap 文字 --cols 列数";
const char* kFit = "fit 文字 --width 宽 --height 高 [--scale 倍数] [--font 字体]";
const char* kGlyph = "glyph 文字 [--font 字体]";

// The range is closed at both ends unless lo_open shuts out lo itself: 0 passes for --width but
// not for --scale. The isfinite test is needed because NaN would slip through the comparisons,
// which are all false for it.
double number_option(const std::string& flag, const std::string& text, double lo, double hi, bool lo_open,
                     const char* expect) {
  const auto n = js::parse_number(text);
  if (!n || !std::isfinite(*n) || *n > hi || *n < lo || (lo_open && *n == lo))
    throw UserError(flag + " 需要" + expect + "：" + text);
  return *n;
}

std::string num(double v) {
  return js::format_number(v);
}
}  // namespace

int text(Args args, std::ostream& out) {
  // No project is loaded here, so the variables are just those given in --vars.
  const VarValues vars = parse_vars(take_option(args, "--vars"));
  const bool tpl = take_flag(args, "--template");
  const bool fields = take_flag(args, "--fields");
  if (args.size() != 1 || (tpl && fields)) usage_error(kText);
  const std::string& t = checked_text(args[0]);
  if (fields) {
    // Lists the field names found in the text; the variable values play no part in this branch.
    for (const auto& name : list_fields(t)) out << name << "\n";
  } else {
    out << (tpl ? status_bar_text(t, vars) : substitute(t, vars)) << "\n";
  }
  return 0;
}

int wrap(Args args, std::ostream& out) {
  const std::string cols = take_option(args, "--cols");
  if (args.size() != 1 || cols.empty()) usage_error(kWrap);
  // The range check comes first and bounds the later cast to int. 12.5 passes it and is then
  // refused by the floor test, with the same message.
  const double n = number_option("--cols", cols, 1, 1000, false, " 1 到 1000 之间的整数");
  if (n != std::floor(n)) throw UserError("--cols 需要 1 到 1000 之间的整数：" + cols);
  for (const auto& line : wrap_text(checked_text(args[0]), int(n))) out << line << "\n";
  return 0;
}

int fit(Args args, std::ostream& out) {
  const std::string width = take_option(args, "--width");
  const std::string height = take_option(args, "--height");
  const std::string scale_text = take_option(args, "--scale");
  std::string font = take_option(args, "--font");
  if (args.size() != 1 || width.empty() || height.empty()) usage_error(kFit);
  const std::string& t = checked_text(args[0]);
  const double w = number_option("--width", width, 0, 100000, false, " 0 到 100000 之间的数");
  const double h = number_option("--height", height, 0, 100000, false, " 0 到 100000 之间的数");
  // Without --scale the factor is 1. Fractions such as 0.5 are allowed, but 0 is not.
  const double s =
      scale_text.empty() ? 1 : number_option("--scale", scale_text, 0, 8, true, "大于 0、不超过 8 的数");
  // From here on the id that window_font returns is used, not the word typed after --font.
  font = window_font(font).id;
  // The same two conditions as needs_system_font in the render command, the other way round: a dot
  // matrix font with a text it can't fully draw falls through to the system layout.
  if (is_dot_matrix_font(font) && dot_matrix_drawable(t)) {
    const DotLayout l = fit_dot_matrix(t, w, h, s, font);
    out << "dot u=" << l.unit << " dot=" << num(l.dot) << " cell=" << num(l.cell) << " cols=" << l.cols
        << " size=" << num(l.w) << "x" << num(l.h) << "\n";
    // These lines have to be converted to UTF-8 for output, while the system layout's lines are
    // printed as they are.
    for (const auto& line : l.lines) out << js::to_utf8(line) << "\n";
    return 0;
  }
  // Created only on this path, so a dot matrix result doesn't start the system font.
  QtSystemFont system;
  const SystemLayout l = fit_system_font(system, t, w, h, s, has_cjk(t));
  out << "system px=" << num(l.px) << " line=" << num(l.line_height) << " height=" << num(l.height) << "\n";
  for (const auto& line : l.lines) out << line << "\n";
  return 0;
}

int glyph(Args args, std::ostream& out) {
  const std::string font = take_option(args, "--font");
  if (args.size() != 1) usage_error(kGlyph);
  const std::u32string chars = js::to_u32(checked_text(args[0]));
  const GlyphStyle style = glyph_style(window_font(font).id);
  // The pixel row is the outer loop so that the glyphs stand side by side: three characters print
  // 8 lines of 24 marks. An empty text prints 8 empty lines.
  for (int r = 0; r < 8; ++r) {
    std::string line;
    for (char32_t c : chars)
      for (int col = 0; col < 8; ++col) line += glyph_pixel(glyph(c, style), col, r) ? '#' : '.';
    out << line << "\n";
  }
  return 0;
}
}  // namespace tw::cli::ui
