// Commands that drive the editor itself through the context's actions; none changes the document.
#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"

namespace tw::commands {
namespace {

// Without an action callback this does nothing, and the calling command still returns its usual
// line. Commands that must refuse in that case go through needs_editor.
void act(const CommandCall& call, const std::string& name, const Json& arg = nullptr) {
  if (call.ctx.action) call.ctx.action(name, arg);
}

// Running and publishing need the editor's windows; without an editor nothing would happen.
CommandOutput needs_editor(const CommandCall& call, const char* action, const char* refusal,
                           const char* output) {
  // Must precede the call below, since the callback may be unset.
  refuse_if(!call.ctx.action, refusal);
  call.ctx.action(action, nullptr);
  return {output};
}

CommandOutput run(const CommandCall& call) {
  return needs_editor(call, "run", "命令行里不能运行游戏，请在编辑器里点「运行」", "正在启动游戏…");
}
CommandOutput publish(const CommandCall& call) {
  return needs_editor(call, "publish", "命令行里不能打开发布窗口，请在编辑器里点「发布」",
                      "正在编译 NES ROM…");
}

CommandOutput save(const CommandCall& call) {
  act(call, "save");
  return {"已触发保存"};
}
CommandOutput undo(const CommandCall& call) {
  act(call, "undo");
  return {"已撤销"};
}
CommandOutput redo(const CommandCall& call) {
  act(call, "redo");
  return {"已重做"};
}

CommandOutput grid(const CommandCall& call) {
  // A missing or unknown word throws here, before any action is sent, so the grid keeps its state.
  const bool on = switch_value(call.arg(0));
  act(call, "grid", on);
  return {on ? "网格已显示" : "网格已隐藏"};
}

CommandOutput zoom(const CommandCall& call) {
  const std::string how = call.args.empty() ? "fit" : call.arg(0);
  // The comparison is exact, so "In" is refused; with no argument the zoom is "fit".
  refuse_if(how != "in" && how != "out" && how != "fit", "用法：zoom in|out|fit");
  act(call, "zoom", how);
  return {"画布缩放：" + how};
}

CommandOutput tool(const CommandCall& call) {
  // No argument selects the pencil; other ids are checked before the action is sent.
  const std::string id = call.args.empty() ? "pencil" : call.arg(0);
  refuse_if(id != "pencil" && id != "fill" && id != "pick" && id != "entity",
            "用法：tool pencil|fill|pick|entity");
  act(call, "tool", id);
  return {"已切换工具：" + id};
}

CommandOutput brush(const CommandCall& call) {
  // Joining the arguments allows names with spaces, and an empty name is refused by the lookup.
  // The action receives only the id, while the reply shows the name.
  const TileRef tile = lookup_tile(project_of(call), join_args(call.args));
  act(call, "brush", tile.id);
  return {"画笔 → " + tile.name};
}
}  // namespace

void add_editor_commands(std::vector<CommandEntry>& t) {
  // These names have no dot, so resolve_command reaches them after the joined forms: "zoom in" is
  // first looked up as zoom.in, then as zoom with "in" as its argument.
  t.push_back({"run", "run", "运行整个游戏", run});
  t.push_back({"publish", "publish", "编译并打开 NES 发布窗口", publish});
  t.push_back({"save", "save", "保存工程", save});
  t.push_back({"undo", "undo", "撤销上一步", undo});
  t.push_back({"redo", "redo", "重做", redo});
  t.push_back({"grid", "grid <on|off>", "显示 / 隐藏网格", grid});
  t.push_back({"zoom", "zoom <in|out|fit>", "缩放画布", zoom});
  t.push_back({"tool", "tool <pencil|fill|pick|entity>", "切换绘制工具", tool});
  t.push_back({"brush", "brush <图块|动画>", "把某图块设为画笔", brush});
}
}  // namespace tw::commands
