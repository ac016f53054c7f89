// tilwick-cli ui list|render|screen|text|wrap|fit|glyph|new|place: the project's on-screen
// windows without the editor: listing, drawing them to PNG, trying the text rules, adding and
// placing windows.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "cli/commands/ui_command.h"
#include "core/model/new_window.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/model/window_edits.h"
#include "core/model/window_kinds.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw::cli::ui {
namespace {
const char* kUsage =
    "ui list|render|screen|text|wrap|fit|glyph|new|place …  界面：列出、画成 PNG、试文字规则、新建和摆放"
    "（tilwick-cli ui 查看各子命令）";
// These short forms are for usage_error, which adds the program name and "ui". The same syntax is
// repeated in kSubcommands, so both places change together.
const char* kList = "list 工程文件 [--scene ID]";
const char* kNew = "new 工程文件 [--kind 种类] [--scene ID|--no-scene]";
const char* kPlace = "place 工程文件 --window ID [--scene ID] [--anchor 锚点]";

const char* kSubcommands[] = {
    "ui list 工程文件 [--scene ID]",
    "ui render 工程文件 --window ID [--scale 倍数] [--vars 名字=数字,…] [--text 文字] [--sprite-mode] -o "
    "输出.png",
    "ui screen 工程文件 [--scene ID] [--scale 倍数] [--vars …] [--play | --popup ID [--text 文字] [--select "
    "选项]] "
    "[--hearts] "
    "-o 输出.png",
    "ui text 文字 [--vars …] [--template|--fields]",
    "ui wrap 文字 --cols 列数",
    "ui fit 文字 --width 宽 --height 高 [--scale 倍数] [--font 字体]",
    "ui glyph 文字 [--font 字体]",
    "ui new 工程文件 [--kind 种类] [--scene ID|--no-scene]",
    "ui place 工程文件 --window ID [--scene ID] [--anchor 锚点]",
};

// ASCII only and independent of the locale, which isalpha would not be.
bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void save(const std::string& path, const ProjectDocument& doc) {
  write_output(path, serialize_project(doc));
}

// Without a subcommand the full list is thrown as a usage error. Otherwise the subcommand name is
// cut off and the handler gets the rest.
int run_ui(const Args& input, std::ostream& out, std::ostream&) {
  if (input.empty()) {
    std::string text = "用法：";
    for (const char* s : kSubcommands) text += std::string("\n  tilwick-cli ") + s;
    throw UserError(text);
  }
  Args args(input.begin() + 1, input.end());
  const std::string& sub = input[0];
  if (sub == "list") return list(args, out);
  if (sub == "render") return render(args, out);
  if (sub == "screen") return screen(args, out);
  if (sub == "text") return text(args, out);
  if (sub == "wrap") return wrap(args, out);
  if (sub == "fit") return fit(args, out);
  if (sub == "glyph") return glyph(args, out);
  if (sub == "new") return create(args, out);
  if (sub == "place") return place(args, out);
  throw UserError("未知的 ui 子命令：" + sub +
                  "（可选 list / render / screen / text / wrap / fit / glyph / new / place）");
}

Registrar reg{{"ui", kUsage, run_ui}};
}  // namespace

// Never returns normally. Callers rely on that: they go on to index args right after the check
// that calls it.
void usage_error(const char* usage) {
  throw UserError(std::string("用法：tilwick-cli ui ") + usage);
}

// Reads "A=3,B=4" on top of base: given names replace the base values, and a later duplicate
// replaces an earlier one. An empty text returns base unchanged.
VarValues parse_vars(const std::string& text, VarValues base) {
  if (text.empty()) return base;
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no comma left, find returns npos and min turns it into the text's end. For "A=3,B=4"
    // the commas are taken at 3 and 7, start becomes 4 and then 8, and 8 > 7 ends the loop. A
    // trailing comma leaves one empty item, which is refused below.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    const std::size_t eq = item.find('=');
    const std::string name = eq == std::string::npos ? "" : js::trim(item.substr(0, eq));
    // A name needs an ASCII letter first, then letters, digits or underscores. Spaces around the
    // name and the number were trimmed, so "A = 3" passes.
    bool ok = !name.empty() && is_letter(name[0]);
    for (char c : name) ok = ok && (is_letter(c) || (c >= '0' && c <= '9') || c == '_');
    const std::string number = eq == std::string::npos ? "" : js::trim(item.substr(eq + 1));
    const auto value = number.empty() ? std::nullopt : js::parse_number(number);
    if (!ok || !value || !std::isfinite(*value))
      throw UserError("变量写法不对：" + item + "（应为 名字=数字，如 A=3）");
    base[name] = *value;
    start = comma + 1;
  }
  return base;
}

// Absent means 1. The range is tested before the cast, so the result is a whole number from 1 to
// 8.
int parse_scale(const std::string& text) {
  if (text.empty()) return 1;
  auto n = js::parse_number(text);
  if (!n || *n != std::floor(*n) || *n < 1 || *n > 8)
    throw UserError("--scale 需要 1 到 8 之间的整数：" + text);
  return int(*n);
}

// Hands back the same reference so that it can wrap an argument in place; the string must outlive
// the use of the result.
const std::string& checked_text(const std::string& text) {
  if (!js::is_valid_utf8(text)) throw UserError("文字不是合法的 UTF-8");
  return text;
}

// An empty id means the active scene. allow_none gives null only in that case; an id that was
// typed but not found is an error even then.
const SceneRecord* scene_of(const ProjectDocument& doc, const std::string& id, bool allow_none) {
  const std::string want = id.empty() ? doc.activeSceneId : id;
  if (const SceneRecord* s = find_scene(doc, want)) return s;
  if (allow_none && id.empty()) return nullptr;
  throw UserError("工程里没有 ID 为「" + want + "」的场景");
}

// The reference belongs to doc and must not be used after doc is gone.
const UiWindowRecord& window_of(const ProjectDocument& doc, const std::string& id) {
  const UiWindowRecord* w = find_ui_window(doc, id);
  if (!w) throw UserError("找不到界面「" + id + "」");
  return *w;
}

// Replaces whatever exception the write raised with one message that names the path; the original
// text is dropped.
void write_png_file(const std::string& path, const std::string& bytes) {
  try {
    write_output(path, bytes);
  } catch (const std::exception&) {
    throw UserError("无法写入文件：" + path);
  }
}

int list(Args args, std::ostream& out) {
  const std::string scene_id = take_option(args, "--scene");
  if (args.size() != 1) usage_error(kList);
  const ProjectDocument doc = load_project(read_input(args[0]));
  const SceneRecord* scene = scene_of(doc, scene_id, true);
  for (const auto& w : doc.assets.ui) {
    // Without a scene no window counts as placed, and the total below shows 0.
    const bool placed = scene && window_slot(*scene, w->id);
    out << w->id << " " << window_picker_label(*w, placed) << "\n";
    if (!w->choices.empty()) out << "  当前：" << choices_summary(w->choices) << "\n";
  }
  out << doc.assets.ui.size() << " 个 · 已放 " << (scene ? scene_windows(doc, *scene).size() : 0) << "\n";
  return 0;
}

int create(Args args, std::ostream& out) {
  std::string kind = take_option(args, "--kind");
  const std::string scene_id = take_option(args, "--scene");
  const bool no_scene = take_flag(args, "--no-scene");
  // --no-scene and --scene contradict each other, so giving both is a usage error.
  if (args.size() != 1 || (no_scene && !scene_id.empty())) usage_error(kNew);
  if (kind.empty()) kind = "textbox";
  // Locked before the read and held until the function returns, so no other holder of the lock can
  // change the file between the read and the save.
  auto lock = lock_for_update(args[0]);
  const ProjectDocument doc = load_project(read_input(args[0]));
  const SceneRecord* scene = no_scene ? nullptr : scene_of(doc, scene_id, true);
  // new_window returns a changed document and leaves doc as it was. An empty scene id stands for
  // making the window without a scene.
  const NewWindow made = new_window(doc, kind, scene ? scene->id : "");
  save(args[0], made.doc);
  out << made.window_id << " ";
  // Prints the id, the column and row, and the name; "-" takes the place of the position when the
  // window was given no slot.
  if (made.slot)
    out << made.slot->c << "," << made.slot->r;
  else
    out << "-";
  out << " " << made.name << "\n";
  return 0;
}

int place(Args args, std::ostream& out) {
  const std::string window_id = take_option(args, "--window");
  const std::string scene_id = take_option(args, "--scene");
  const std::string anchor = take_option(args, "--anchor");
  if (args.size() != 1 || window_id.empty()) usage_error(kPlace);
  // Same order as in create: lock, read, change, save.
  auto lock = lock_for_update(args[0]);
  const ProjectDocument doc = load_project(read_input(args[0]));
  const UiWindowRecord& w = window_of(doc, window_id);
  const SceneRecord& scene = *scene_of(doc, scene_id);
  const ProjectDocument placed = place_window(doc, scene.id, w.id, anchor);
  // The slot is looked up in the new document, because scene still refers to the old one, where
  // the window may have no slot or a different one.
  const UiSlot* slot = window_slot(*find_scene(placed, scene.id), w.id);
  // Saved before the position is printed, so a failed write does not report a placement.
  save(args[0], placed);
  out << slot->c << "," << slot->r << "\n";
  return 0;
}
}  // namespace tw::cli::ui
