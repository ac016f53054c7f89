// var.* : the project's variables and their initial values.
#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/model/variables.h"
#include "core/model/window_text.h"

namespace tw::commands {
namespace {

// Names of the windows whose text shows the variable, joined by "、".
std::string windows_showing(const ProjectDocument& doc, const std::string& var) {
  std::string names;
  for (const auto& w : doc.assets.ui)
    for (const auto& field : list_fields(w->text))
      if (field == var) {
        // The break keeps a window from being named twice when its text shows the variable more
        // than once.
        names += (names.empty() ? "" : "、") + w->name;
        break;
      }
  return names;
}

CommandOutput list(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const auto& vars = doc.meta->vars;
  if (vars.empty())
    return {"还没有变量（var set A 0 建一个）",
            "用法：界面写 COIN $A（补零写 $A:3 → 000），实体用 entity effect <序号> var A 1 让玩家碰到时 +1"};
  CommandOutput out;
  int n = 0;
  // Two passes: all values come first as a numbered list, then the windows that show them, so the
  // numbering is not interrupted.
  for (const auto& [name, value] : vars) out.push_back(num(++n) + ". $" + name + " = " + num(value));
  for (const auto& [name, value] : vars) {
    const std::string shown = windows_showing(doc, name);
    if (!shown.empty()) out.push_back("   $" + name + " 显示在：" + shown);
  }
  return out;
}

// Creates or changes a variable. The checks run from name to value to limit, and the name is used
// in its normalised form from here on, in replies too.
CommandOutput set(const CommandCall& call) {
  const std::string name = normalise_variable_name(call.arg(0));
  refuse_if(name.empty(), "变量名要字母开头、最多 8 个字符（可带数字下划线），收到" + q(call.arg(0)));
  refuse_if(call.size() < 2, "用法：var set " + name + " 0");
  const auto value = js::parse_number(call.arg(1));
  refuse_if(!value, q(name) + "的初始值要是个整数，收到" + q(call.arg(1)));
  const ProjectDocument& doc = project_of(call);
  // Taken before the edit, because afterwards the variable exists either way and the reply could
  // not tell new from changed.
  const bool is_new = !variable_value(doc, name);
  // The limit concerns new names only, so a project that is full can still change the variables it
  // has.
  refuse_if(is_new && int(doc.meta->vars.size()) >= kMaxVariables, kVariablesFull);
  // The clamped value is what gets compared and reported. Typing a number beyond the limit is
  // therefore no change when the variable already holds that limit.
  const int stored = clamp_variable_value(*value);
  return changed(call, [&](ProjectEdit& e) {
    if (variable_value(e.view(), name) != stored) set_variable(e.doc(), name, *value);
    return is_new ? "已新建变量 $" + name + " = " + num(stored) + "（界面文字里写 $" + name + " 就显示它）"
                  : "$" + name + " 初始值 → " + num(stored);
  });
}

// Refuses a name that is malformed or not in the project.
CommandOutput remove(const CommandCall& call) {
  const std::string name = normalise_variable_name(call.arg(0));
  refuse_if(name.empty(), "用法：var delete A");
  const ProjectDocument& doc = project_of(call);
  refuse_if(!variable_value(doc, name), "没有叫" + q(name) + "的变量，用 var list 看看");
  // The windows are looked up before the deletion and reported after it. They do not block the
  // command; the warning only says where the name is still written.
  const std::string shown = windows_showing(doc, name);
  CommandOutput out = changed(call, [&](ProjectEdit& e) {
    delete_variable(e.doc(), name);
    return "已删除变量 $" + name;
  });
  if (!shown.empty()) out.push_back("⚠ " + shown + " 里还写着 $" + name + "，会原样显示");
  return out;
}
}  // namespace

void add_variable_commands(std::vector<CommandEntry>& t) {
  t.push_back({"var.list", "var list", "列出变量与初始值（界面文字里写 $名字 显示当前值）", list});
  t.push_back({"var.set", "var set <名字> <初始值>", "新建 / 修改变量（整数，写 $A:3 可补零显示）", set});
  t.push_back(
      {"var.delete", "var delete <名字>", "删除变量（文字里的 $名字 会原样留着，方便你改回去）", remove});
}
}  // namespace tw::commands
