// ui.* : on-screen windows — creating and styling them, menu choices, the start menu, and
// placing them on the current scene's screen.
#include <algorithm>

#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/model/builders.h"
#include "core/model/player_settings.h"
#include "core/model/queries.h"
#include "core/model/record_deletes.h"
#include "core/model/variables.h"
#include "core/model/window_kinds.h"
#include "core/model/window_text.h"

namespace tw::commands {
namespace {
// Text commands for on-screen windows: the window records of the project and the slots that place
// them on a scene's screen. A slot refers to its window by id, so one window can stand in several
// scenes and be renamed freely. Handlers turn argument 0 into a WindowArg, check the rest, then
// edit inside changed(), mostly after comparing old and new values. Warnings are added to the
// output after the edit and do not prevent it. This constant limits the text shown by ui list.
constexpr std::size_t kListedText = 22;
// Checked before a choice is added and enforced once more by the resize after it.
constexpr std::size_t kMaxChoices = 3;

// Only the typed word is lowered, so the words in the list have to be written in lower case.
bool word_in(std::string_view word, std::initializer_list<std::string_view> words) {
  const std::string lower = js::ascii_lower(word);
  for (auto w : words)
    if (lower == w) return true;
  return false;
}

// Builds the list of valid words for error messages, as id（label） joined by " / ". The two
// callables pick the fields, so kinds, fonts and anchors can share it.
template <class List, class Id, class Label>
std::string item_list(const List& list, Id id, Label label) {
  std::string out;
  for (const auto& item : list)
    out += (out.empty() ? "" : " / ") + std::string(id(item)) + "（" + label(item) + "）";
  return out;
}

// Accepts the id in any case or the label exactly as written. The result refers to an element of
// window_kinds(), and a word that matches nothing throws with the full list, so callers need no
// check.
const WindowKindInfo& lookup_kind(std::string_view word) {
  const std::string lower = js::ascii_lower(word);
  for (const auto& k : window_kinds())
    if (js::ascii_lower(k.id) == lower || k.label == word) return k;
  throw CommandError("未知界面类型" + q(word) + "，可用：" +
                     item_list(
                         window_kinds(), [](auto& k) { return k.id; }, [](auto& k) { return k.label; }));
}

// Same matching as lookup_kind, over the fonts.
const WindowFontInfo& lookup_font(std::string_view word) {
  const std::string lower = js::ascii_lower(word);
  for (const auto& f : window_fonts())
    if (js::ascii_lower(f.id) == lower || f.label == word) return f;
  throw CommandError("未知字体" + q(word) + "，可用：" +
                     item_list(
                         window_fonts(), [](auto& f) { return f.id; }, [](auto& f) { return f.label; }));
}

// Same matching as lookup_kind, over the screen anchors.
const AnchorInfo& lookup_anchor(std::string_view word) {
  const std::string lower = js::ascii_lower(word);
  for (const auto& a : ui_anchors())
    if (js::ascii_lower(a.id) == lower || a.label == word) return a;
  throw CommandError("未知锚点" + q(word) + "，可用：" +
                     item_list(
                         ui_anchors(), [](auto& a) { return a.id; }, [](auto& a) { return a.label; }));
}

// The window named in argument 0. Id and name are copies, so they can be quoted after a rename or
// deletion; the index is valid while the window list keeps its order.
struct WindowArg {
  std::size_t index;
  std::string id, name;
};
WindowArg window_arg(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const std::size_t i = lookup_window(doc, call.arg(0));
  return {i, doc.assets.ui[i]->id, doc.assets.ui[i]->name};
}
const UiWindowRecord& window_of(const ProjectEdit& e, const WindowArg& a) {
  return *e.view().assets.ui[a.index];
}
// Asks for a writable record, so callers test with window_of first and come here only if something
// differs.
UiWindowRecord& window_in(ProjectEdit& e, const WindowArg& a) {
  return e.doc().assets.ui[a.index].edit();
}

// Names already taken, for unique_name. Rename passes the window's own id so that its present name
// does not count as a clash.
std::vector<std::string> window_names(const ProjectDocument& doc, const std::string& except_id = {}) {
  std::vector<std::string> names;
  for (const auto& w : doc.assets.ui)
    if (w->id != except_id) names.push_back(w->name);
  return names;
}

// The window's placement in the scene, or -1.
int slot_of(const SceneRecord& scene, const std::string& window_id) {
  // The first match is enough, since place() clears all slots of a window before it adds one.
  for (std::size_t i = 0; i < scene.ui.size(); ++i)
    if (scene.ui[i].uiId == window_id) return int(i);
  return -1;
}

std::string shown_text(const std::string& text) {
  std::string t;
  // Works byte by byte, which is sound for UTF-8: no byte of a multi-byte character equals '\n',
  // so such characters are copied whole.
  for (char c : text) t += c == '\n' ? std::string("⏎") : std::string(1, c);
  // Measured after line breaks have become visible marks, in UTF-16 units. The ellipsis comes on
  // top, so a cut text is one unit longer than the limit.
  if (js::utf16_length(t) > kListedText) t = js::utf16_cut(t, kListedText) + "…";
  return t;
}

// Lists the project's windows and says for each whether it is placed in the current scene,
// followed by the anchors that ui place accepts.
CommandOutput list(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  if (doc.assets.ui.empty()) return {"还没有界面元素，用 ui new <名字> [类型] 新建"};
  const SceneRecord& scene = current_scene(doc, call);
  CommandOutput out;
  int n = 0;
  for (const auto& w : doc.assets.ui) {
    const CellSize size = window_size(*w);
    std::string line = num(++n) + ". " + w->name + " · " + window_kind_label(w->kind) + " " + num(size.w) +
                       "×" + num(size.h);
    if (w->popup) line += " · 弹出型";
    const int slot = slot_of(scene, w->id);
    line += slot >= 0
                ? " · 本场景 " + num(scene.ui[std::size_t(slot)].c) + "," + num(scene.ui[std::size_t(slot)].r)
                : std::string(" · 未放入场景");
    out.push_back(line + "  「" + shown_text(w->text) + "」");
  }
  std::string anchors;
  for (const auto& a : ui_anchors()) anchors += (anchors.empty() ? "" : " / ") + a.id + "=" + a.label;
  out.push_back("锚点：" + anchors);
  out.push_back("屏幕 32×30 格（256×240），界面钉在画面上");
  return out;
}

// Adds the window to the project only; it appears in a scene after ui place, which the last output
// line points out.
CommandOutput create(const CommandCall& call) {
  const std::string wanted = js::trim(call.arg(0));
  refuse_if(wanted.empty(), "要给界面起个名字，比如：ui new 得分条 状态栏");
  // Without a kind the window is a textbox. The result is dereferenced directly, so "textbox" has
  // to stay in the table of kinds.
  const WindowKindInfo& kind = call.size() >= 2 ? lookup_kind(call.arg(1)) : *find_window_kind("textbox");
  const std::string name = unique_name(wanted, window_names(project_of(call)));
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    UiWindowRecord w;
    w.id = make_id("ui");
    w.name = name;
    w.kind = kind.id;
    // A hud gets a strip as wide as the 32-cell screen and 2 high; the other kinds start at 20×4.
    const bool hud = kind.id == "hud";
    w.w = hud ? 32 : 20;
    w.h = hud ? 2 : 4;
    w.pal = 2;
    w.font = "pixel";
    w.popup = false;
    w.text = hud ? "SCORE 000000" : "HELLO";
    e.doc().assets.ui.emplace_back(std::move(w));
    return "已新建界面" + q(name) + "（" + kind.label + "）";
  });
  out.push_back("用 ui place " + name + " 放进当前场景");
  return out;
}

// Sets the text from all arguments after the window, so words need no quoting.
CommandOutput text(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  std::string t = join_args(call.args, 1);
  // Turns a typed backslash followed by n into a real line break. Each pass removes one such pair
  // and cannot form a new one, so the loop ends.
  for (std::size_t p; (p = t.find("\\n")) != std::string::npos;) t.replace(p, 2, "\n");
  const ProjectDocument& doc = project_of(call);
  std::vector<std::string> missing;
  // A field without a variable is no error: the text is stored anyway and the warning offers the
  // command that creates the first one.
  for (const auto& field : list_fields(t))
    if (!variable_value(doc, field)) missing.push_back(field);
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    if (window_of(e, a).text != t) window_in(e, a).text = t;
    // Lines are line breaks plus one. A text of several lines is reported by its count, as quoting
    // it would break up the reply.
    const std::size_t lines = std::size_t(std::count(t.begin(), t.end(), '\n')) + 1;
    return q(a.name) + "文字 → " + (lines > 1 ? "共 " + num(int(lines)) + " 行" : t);
  });
  if (!missing.empty()) {
    std::string names;
    for (const auto& m : missing) names += (names.empty() ? "$" : " / $") + m;
    out.push_back("⚠ 文字里用了 " + names + "，但工程里还没建这些变量（var set " + missing.front() + " 0）");
  }
  return out;
}

CommandOutput kind(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  const WindowKindInfo& k = lookup_kind(call.arg(1));
  return changed(call, [&](ProjectEdit& e) {
    // The new values are worked out on a copy, so the record is written only if kind, width or
    // height really differs.
    UiWindowRecord next = window_of(e, a);
    next.kind = k.id;
    // A hud has to be at least 8 wide and 2 or 3 high: 20×4 becomes 20×3. The other kinds keep the
    // size they have.
    if (k.id == "hud") {
      next.w = std::max(next.w, 8);
      next.h = std::clamp(next.h, 2, 3);
    }
    const UiWindowRecord& old = window_of(e, a);
    if (next.kind != old.kind || next.w != old.w || next.h != old.h) window_in(e, a) = next;
    return q(a.name) + "→ " + k.label;
  });
}

// A reading of 0 keeps that dimension, so width or height can be changed alone. Width 40 becomes
// 32 and width 1 becomes 4.
CommandOutput size(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  const double w = read_number(call.arg(1)), h = read_number(call.arg(2));
  return changed(call, [&](ProjectEdit& e) {
    const UiWindowRecord& old = window_of(e, a);
    const int nw = w == 0 ? old.w : int(js::clamp(w, 4, 32));
    const int nh = h == 0 ? old.h : int(js::clamp(h, 2, 30));
    if (nw != old.w || nh != old.h) {
      UiWindowRecord& win = window_in(e, a);
      win.w = nw;
      win.h = nh;
    }
    return q(a.name) + "尺寸 → " + num(nw) + "×" + num(nh) + " 格";
  });
}

CommandOutput pal(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  // Users count palettes from 1 and the record from 0: 1 is stored as 0, and 9 is clamped to 3.
  // The reply adds the 1 again.
  const int p = int(js::clamp(read_number(call.arg(1)) - 1, 0, 3));
  return changed(call, [&](ProjectEdit& e) {
    if (window_of(e, a).pal != p) window_in(e, a).pal = p;
    return q(a.name) + "调色板 → " + num(p + 1);
  });
}

CommandOutput font(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  const WindowFontInfo& f = lookup_font(call.arg(1));
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    if (window_of(e, a).font != f.id) window_in(e, a).font = f.id;
    return q(a.name) + "字体 → " + f.label;
  });
  // The text is not altered by this command, so reading it after the edit is fine. The font is set
  // in any case; the warning concerns text that the dot-matrix fonts cannot draw.
  const std::string& t = project_of(call).assets.ui[a.index]->text;
  if (f.id != "system" && !dot_matrix_drawable(t))
    out.push_back("⚠ 这段文字含中文，点阵字库只有英文数字，实际会回退系统字体");
  return out;
}

// Switches a window between shown all the time and shown when triggered; start_menu accepts only
// the second sort.
CommandOutput popup(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  const bool on = switch_value(call.arg(1));
  return changed(call, [&](ProjectEdit& e) {
    if (window_of(e, a).popup != on) window_in(e, a).popup = on;
    return on ? q(a.name) + "→ 弹出型（用 entity effect <实体> popup " + a.name + " 触发）"
              : q(a.name) + "改回常显";
  });
}

// Maps the accepted words to the stored action type. An empty result means that the word is no
// action, which choice() uses to find where the text ends.
std::string choice_action_word(std::string_view w) {
  if (word_in(w, {"close", "none", "关闭", "只是关闭"})) return "none";
  if (word_in(w, {"var", "改变量"})) return "var";
  if (word_in(w, {"players", "人数", "设置人数"})) return "players";
  return {};
}

// With the window alone it lists the choices and edits nothing; with more arguments it appends one
// choice.
CommandOutput choice(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  const UiWindowRecord& win = *project_of(call).assets.ui[a.index];
  if (call.size() == 1) {
    if (win.choices.empty())
      return {q(a.name) + "还没有选项。加一个：ui choice " + a.name + " 单人游戏 players 1"};
    std::string text = q(a.name) + "的选项：";
    int n = 0;
    for (const auto& c : win.choices)
      text +=
          "\n  " + num(++n) + ". " + (c.text.empty() ? "（空）" : c.text) + " → " + choice_summary(c.action);
    text += "\n（最多 3 项；ui choice " + a.name + " 文字 [close|var|players] [参数] 追加一项）";
    return {text};
  }
  refuse_if(win.choices.size() >= kMaxChoices, q(a.name) + "已经 3 个选项了，先 ui choice clear " + a.name);
  // The last action word after the first word of the text splits text from parameters.
  std::size_t split = 0;
  for (std::size_t i = 2; i < call.size(); ++i)
    if (!choice_action_word(call.arg(i)).empty()) split = i;
  ChoiceRecord c;
  std::vector<std::string> params;
  if (split) {
    // The range ends before the action word, so that word does not become part of the text.
    c.text = js::trim(join_args(
        std::vector<std::string>(call.args.begin() + 1, call.args.begin() + std::ptrdiff_t(split))));
    c.action.type = choice_action_word(call.arg(split));
    params.assign(call.args.begin() + std::ptrdiff_t(split) + 1, call.args.end());
  } else {
    // Without an action word everything is text, and the choice merely closes the window.
    c.text = js::trim(join_args(call.args, 1));
    c.action.type = "none";
  }
  refuse_if(c.text.empty(), "选项要有个文字：ui choice <界面> <文字> [close|var|players] [参数]");
  if (c.action.type == "var") {
    c.action.var = normalise_variable_name(params.empty() ? std::string() : params[0]);
    refuse_if(c.action.var.empty(), "改变量的选项要给变量名：ui choice <界面> <文字> var <变量> [增减量]");
    const double amount = params.size() >= 2 ? read_number(params[1]) : 0;
    // An amount that is missing or 0 becomes 1, so a bare variable name counts up by one; -5 stays
    // -5 and counts down.
    c.action.amount = amount == 0 ? 1 : int(js::clamp(amount, kVariableMin, kVariableMax));
  } else if (c.action.type == "players") {
    // Only a plain 1 gives one player; any other parameter, or none, gives 2.
    c.action.value = !params.empty() && params[0] == "1" ? 1 : 2;
  }
  c = normalise_choice(c);
  return changed(call, [&](ProjectEdit& e) {
    UiWindowRecord& w = window_in(e, a);
    w.choices.push_back(c);
    if (w.choices.size() > kMaxChoices) w.choices.resize(kMaxChoices);
    // A window with choices has to be a pop-up, so the flag is set here without asking. That also
    // makes it acceptable to start_menu.
    w.popup = true;
    return q(a.name) + "+ 选项" + q(c.text) + "→ " + choice_summary(c.action);
  });
}

// Removes the choices but leaves the pop-up flag that choice() has set.
CommandOutput choice_clear(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  return changed(call, [&](ProjectEdit& e) {
    if (!window_of(e, a).choices.empty()) window_in(e, a).choices.clear();
    return q(a.name) + "的选项清空了";
  });
}

CommandOutput start_menu(const CommandCall& call) {
  const std::string wanted = join_args(call.args);
  // Tested before any window is looked up, so these words switch the menu off even if a window
  // bears one of them as its name.
  if (wanted.empty() || word_in(wanted, {"off", "none", "无", "关"})) {
    return changed(call, [&](ProjectEdit& e) {
      if (!e.view().meta->startMenu.empty()) set_start_menu(e.doc(), "");
      return std::string("开场菜单已关闭");
    });
  }
  const ProjectDocument& doc = project_of(call);
  const UiWindowRecord& w = *doc.assets.ui[lookup_window(doc, wanted)];
  refuse_if(!w.popup, q(w.name) + "还不是弹出型，先 ui popup " + w.name + " on");
  // Copied before the edit, since w refers to a record inside the document that is about to
  // change.
  const std::string id = w.id, name = w.name;
  return changed(call, [&](ProjectEdit& e) {
    if (e.view().meta->startMenu != id) set_start_menu(e.doc(), id);
    return "开场菜单 →" + q(name);
  });
}

// Slots and the start menu hold the window's id, not its name, so they need no update. A blank new
// name falls back to the present one.
CommandOutput rename(const CommandCall& call) {
  refuse_if(call.size() < 2, "用法：ui rename 旧名字 新名字");
  const WindowArg a = window_arg(call);
  std::string wanted = js::trim(join_args(call.args, 1));
  if (wanted.empty()) wanted = a.name;
  const std::string name = unique_name(wanted, window_names(project_of(call), a.id));
  return changed(call, [&](ProjectEdit& e) {
    if (name != a.name) window_in(e, a).name = name;
    return "界面" + q(a.name) + "→" + q(name);
  });
}

// Places the window in the current scene, or moves it if it is there already. Without an anchor,
// the window's kind decides which one is used.
CommandOutput place(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  const UiWindowRecord& win = *project_of(call).assets.ui[a.index];
  const AnchorInfo& anchor =
      call.size() >= 2 ? lookup_anchor(call.arg(1)) : lookup_anchor(default_anchor(win.kind));
  const CellPos cell = anchor_position(win, anchor.id);
  return changed(call, [&](ProjectEdit& e) {
    SceneRecord& s = e.scene();
    // Old slots go first, so a window has one slot per scene. The new slot gets a new id and goes
    // to the end of the scene's list.
    std::erase_if(s.ui, [&](const UiSlot& slot) { return slot.uiId == a.id; });
    s.ui.push_back({make_id("su"), a.id, cell.c, cell.r});
    return q(a.name) + "贴在" + q(s.name) + "的" + anchor.label + "（" + num(cell.c) + "," + num(cell.r) +
           "）";
  });
}

// Needs a window that is already placed; the cell given is its top left corner.
CommandOutput move(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  const ProjectDocument& doc = project_of(call);
  const SceneRecord& scene = current_scene(doc, call);
  const int slot = slot_of(scene, a.id);
  refuse_if(slot < 0, q(a.name) + "还没放进" + q(scene.name) + "，先 ui place " + a.name);
  const CellSize size = window_size(*doc.assets.ui[a.index]);
  // Keeps the whole window on the 32×30 screen: a window of 20×4 can go to column 12 and row 26 at
  // most.
  const int c = int(js::clamp(read_number(call.arg(1)), 0, 32 - size.w));
  const int r = int(js::clamp(read_number(call.arg(2)), 0, 30 - size.h));
  return changed(call, [&](ProjectEdit& e) {
    // The slot index was found before the edit and still fits, as nothing has changed the scene's
    // list since.
    const UiSlot& old = e.currentScene().ui[std::size_t(slot)];
    if (old.c != c || old.r != r) {
      UiSlot& s = e.scene().ui[std::size_t(slot)];
      s.c = c;
      s.r = r;
    }
    return q(a.name) + "→ 屏幕 (" + num(c) + "," + num(r) + ")";
  });
}

// Takes the window out of the current scene only; its record and its slots in other scenes stay,
// unlike destroy().
CommandOutput remove(const CommandCall& call) {
  const WindowArg a = window_arg(call);
  const SceneRecord& scene = current_scene(project_of(call), call);
  const int slot = slot_of(scene, a.id);
  refuse_if(slot < 0, q(a.name) + "本来就不在" + q(scene.name) + "里");
  return changed(call, [&](ProjectEdit& e) {
    SceneRecord& s = e.scene();
    std::erase_if(s.ui, [&](const UiSlot& u) { return u.uiId == a.id; });
    return q(a.name) + "已从" + q(s.name) + "移除";
  });
}

// The minimum is checked before the name, so with one window left the refusal is the same whatever
// is typed.
CommandOutput destroy(const CommandCall& call) {
  refuse_if(project_of(call).assets.ui.size() <= 1, "至少要留一块界面，不能全删");
  const WindowArg a = window_arg(call);
  return changed(call, [&](ProjectEdit& e) {
    delete_ui_window(e.doc(), a.id);
    return "已删除界面" + q(a.name);
  });
}
}  // namespace

// Ties each command id to its usage line, help text and handler. The doubled backslash in the help
// for ui.text prints as the two characters a user types, which text() turns into a line break.
void add_window_commands(std::vector<CommandEntry>& t) {
  t.push_back({"ui.list", "ui list", "查看界面元素，以及在本场景的摆放位置", list});
  t.push_back({"ui.new", "ui new <名字> [对话框|状态栏|菜单窗|标题条]", "新建一块界面", create});
  t.push_back(
      {"ui.text", "ui text <名字|序号> <文字>", "改界面里显示的文字（写 \\n 换行，写 $A 显示变量）", text});
  t.push_back(
      {"ui.kind", "ui kind <名字|序号> <类型>", "改界面类型（对话框 / 状态栏 / 菜单窗 / 标题条）", kind});
  t.push_back({"ui.size", "ui size <名字|序号> <宽 4-32> <高 2-28>", "改界面占几格", size});
  t.push_back({"ui.pal", "ui pal <名字|序号> <1-4>", "改界面用的调色板", pal});
  t.push_back({"ui.font", "ui font <名字|序号> <字体>",
               "改界面字体（pixel / bold / slant 是 8×8 点阵，system 才能显示中文）", font});
  t.push_back({"ui.popup", "ui popup <名字|序号> <on|off>",
               "设为弹出型：平时不显示，玩家碰到触发时才出现（按动作键关闭）", popup});
  t.push_back({"ui.choice", "ui choice <名字|序号> [文字] [动作] [参数]",
               "给弹出型界面加 / 看选项（动作 = close / var / players）", choice});
  t.push_back({"ui.choice.clear", "ui choice clear <名字|序号>", "清空一块界面的所有选项", choice_clear});
  t.push_back({"ui.startmenu", "ui startmenu <名字|序号|off>", "设开场菜单：一开局先弹这块界面，选完才进游戏",
               start_menu});
  t.push_back({"ui.rename", "ui rename <名字|序号> <新名字>", "重命名界面（场景里的摆放不受影响）", rename});
  t.push_back(
      {"ui.place", "ui place <名字|序号> [锚点]", "把界面贴到当前场景的屏幕上（默认按类型选锚点）", place});
  t.push_back({"ui.move", "ui move <名字|序号> <列> <行>", "移动已放进当前场景的界面（屏幕格坐标）", move});
  t.push_back({"ui.remove", "ui remove <名字|序号>", "把界面从当前场景拿掉（资源本身保留）", remove});
  t.push_back(
      {"ui.delete", "ui delete <名字|序号>", "彻底删除一块界面（所有场景里的实例一起去掉）", destroy});
}
}  // namespace tw::commands
