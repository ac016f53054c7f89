// tilwick-cli ui render / ui screen: a window alone, or a scene's first screen with its windows,
// as the editor or the play-test draws them.
#include <cmath>
#include <memory>
#include <ostream>

#include "cli/commands/ui_command.h"
#include "core/model/drawing.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/model/window_drawing.h"
#include "core/model/window_kinds.h"
#include "core/model/window_text.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "platform/qt_system_font.h"
#include "platform/raster_image.h"

namespace tw::cli::ui {
namespace {
const char* kRender =
    "render 工程文件 --window ID [--scale 倍数] [--vars 名字=数字,…] [--text 文字] [--sprite-mode] -o "
    "输出.png";
const char* kScreen =
    "screen 工程文件 [--scene ID] [--scale 倍数] [--vars …] [--play | --popup ID [--text 文字] [--select "
    "选项]] "
    "[--hearts] "
    "-o 输出.png";

// -o is tried first and --output is read only when it gave nothing. With both on the line,
// --output stays in args and the caller's size check turns it into a usage error.
std::string output_of(Args& args) {
  std::string output = take_option(args, "-o");
  if (output.empty()) output = take_option(args, "--output");
  return output;
}

// Whether drawing the window needs the system font (which starts Qt's font machinery).
bool needs_system_font(const UiWindowRecord& w, const std::string& text) {
  // Either condition is enough: a font that isn't dot matrix, or a text the dot matrix glyphs
  // can't draw.
  return !is_dot_matrix_font(w.font) || !dot_matrix_drawable(text);
}

std::string number_text(double v) {
  return js::format_number(v);
}
}  // namespace

// The options are taken out of args one after another, so what remains must be exactly the project
// path; a leftover word or unknown option fails the size check.
int render(Args args, std::ostream& out) {
  const std::string window_id = take_option(args, "--window");
  const int scale = parse_scale(take_option(args, "--scale"));
  const std::string vars_text = take_option(args, "--vars");
  // Looked up before take_option removes it, because an empty result can't tell --text "" from no
  // --text. An empty text that was given still replaces the window's own.
  const bool has_text = std::find(args.begin(), args.end(), "--text") != args.end();
  const std::string text = checked_text(take_option(args, "--text"));
  const bool sprite_mode = take_flag(args, "--sprite-mode");
  const std::string output = output_of(args);
  if (args.size() != 1 || window_id.empty() || output.empty()) usage_error(kRender);
  const ProjectDocument doc = load_project(read_input(args[0]));
  // w refers into doc, so doc has to stay alive until the drawing is done.
  const UiWindowRecord& w = window_of(doc, window_id);
  // The --vars values are laid over the project's initial variables, so names not given keep their
  // starting value.
  const VarValues vars = parse_vars(vars_text, initial_variables(doc));

  WindowDrawOptions o;
  o.variables = &vars;
  if (has_text) o.text = text;
  // The flag has no effect on a window of another kind, which is then drawn at its normal size.
  o.sprite_mode = sprite_mode && w.kind == "hud";
  int width = 0, height = 0;
  if (o.sprite_mode) {
    // The width is fixed at 8 cells of 8 pixels; the count after substitution, capped at 16, only
    // decides between one row and two. 11 code points at scale 2 give 128 × 32.
    const std::size_t cells =
        std::min<std::size_t>(16, js::code_points(status_bar_text(o.text ? *o.text : w.text, vars)));
    width = 64 * scale;
    height = (cells > 8 ? 16 : 8) * scale;
  } else {
    // The window size is in cells of 8 pixels: 10 × 4 cells at scale 3 give 240 × 96.
    const CellSize size = window_size(w);
    width = size.w * 8 * scale;
    height = size.h * 8 * scale;
  }
  // Declared before the renderer, which gets the raw pointer, so the font is destroyed after it.
  // The pointer stays null when no system font is needed.
  std::unique_ptr<QtSystemFont> font;
  if (!o.sprite_mode && needs_system_font(w, o.text ? *o.text : w.text))
    font = std::make_unique<QtSystemFont>();
  WindowRenderer renderer(font.get());
  Raster raster(width, height, 0);
  renderer.draw_window(raster, doc, w, 0, 0, scale, o);
  write_png_file(output, encode_png(raster));
  out << output << "  " << width << " × " << height << "\n";
  return 0;
}

int screen(Args args, std::ostream& out) {
  const std::string scene_id = take_option(args, "--scene");
  const int scale = parse_scale(take_option(args, "--scale"));
  const std::string vars_text = take_option(args, "--vars");
  const bool play = take_flag(args, "--play");
  const std::string popup = take_option(args, "--popup");
  const std::string text = checked_text(take_option(args, "--text"));
  const std::string select = take_option(args, "--select");
  const bool hearts = take_flag(args, "--hearts");
  const std::string output = output_of(args);
  // --play and --popup exclude each other, and --text and --select are accepted only along with
  // --popup.
  if (args.size() != 1 || output.empty() || (play && !popup.empty()) ||
      (popup.empty() && (!text.empty() || !select.empty())))
    usage_error(kScreen);
  int selection = 1;
  if (!select.empty()) {
    // A fraction such as 2.5 is refused. The clamp comes before the cast because a double outside
    // the range of int can't be converted: 5e9 becomes 1000000.
    const auto k = js::parse_number(select);
    if (!k || *k != std::floor(*k)) throw UserError("--select 需要整数：" + select);
    selection = int(js::clamp(*k, -1e6, 1e6));
  }
  const ProjectDocument doc = load_project(read_input(args[0]));
  // allow_none is left false, so a missing scene is an error and not a null pointer to
  // dereference.
  const SceneRecord& scene = *scene_of(doc, scene_id);
  const VarValues vars = parse_vars(vars_text, initial_variables(doc));

  SceneWindowsOptions o;
  o.scale = scale;
  o.variables = &vars;
  o.hearts = hearts;
  // An open popup implies play mode, even though the --play flag can't be given with it.
  o.play = play || !popup.empty();
  // --select counts from 1 and the popup from 0: --select 3 passes 2, and no --select passes 0.
  if (!popup.empty()) o.popup = OpenPopup{window_of(doc, popup).id, text, selection - 1};

  bool system = false;
  // One window that needs the system font is enough; after that the || skips the test for the
  // rest.
  for (const SceneWindow& sw : scene_windows(doc, scene))
    system = system || needs_system_font(*sw.window, sw.window->text);
  std::unique_ptr<QtSystemFont> font;
  if (system) font = std::make_unique<QtSystemFont>();
  WindowRenderer renderer(font.get());

  const int width = 256 * scale, height = 240 * scale;
  Raster raster(width, height, argb(0, 0, 0));
  // The scene goes down first, since the windows are drawn over it in the same raster.
  draw_scene(raster, scene, doc, 0, 0, scale);
  const auto drawn = renderer.draw_scene_windows(raster, doc, scene, o);
  write_png_file(output, encode_png(raster));
  out << output << "  " << width << " × " << height << "\n";
  for (const DrawnWindow& d : drawn)
    out << d.id << " " << form_name(d.form) << " " << number_text(d.x) << "," << number_text(d.y) << "\n";
  return 0;
}
}  // namespace tw::cli::ui
