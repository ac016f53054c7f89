#include "cli/commands/headless_editor.h"

#include "cli/cli.h"
#include "core/assistant/command_error.h"
#include "core/editing/document_identity.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/model/record_deletes.h"
#include "core/util/user_error.h"

namespace tw::cli {
// The project file rewritten whole; any failure is "无法写入文件：{PATH}" and leaves the old file.
void write_project(const std::string& path, const ProjectDocument& doc) {
  try {
    write_output(path, serialize_project(doc));
  } catch (const std::exception&) {
    throw UserError("无法写入文件：" + path);
  }
}

// The command context of a headless run: the open scene is a plain id, undo and redo use a real
// history, saving writes the file, and the actions that need the editor's windows are refused.
bool HeadlessEditor::apply(const std::string& label, const std::function<void(ProjectDocument&)>& change) {
  ProjectDocument next = doc;
  change(next);
  repair_after_edit(doc, next);
  next.location = doc.location;
  if (same_document(doc, next)) return false;
  history.record(doc, label);
  doc = std::move(next);
  return true;
}

CommandContext HeadlessEditor::context() {
  CommandContext ctx;
  auto context_apply = [this](const std::string& label, const std::function<void(ProjectDocument&)>& change) {
    return apply(label, change);
  };
  ctx.getProject = [this]() -> const ProjectDocument& { return doc; };
  ctx.apply = context_apply;
  ctx.getSceneId = [this]() -> std::optional<std::string> {
    if (open_scene.empty()) return std::nullopt;
    return open_scene;
  };
  ctx.selectScene = [this](const std::string& id) { open_scene = id; };
  ctx.action = [this](const std::string& name, const Json&) {
    if (name == "run") throw CommandError("命令行里不能运行游戏，请在编辑器里点「运行」");
    if (name == "publish") throw CommandError("命令行里不能打开发布窗口，请在编辑器里点「发布」");
    if (name == "save") {
      try {
        write_project(path, doc);
      } catch (const UserError& e) {
        throw CommandError(e.what());
      }
    } else if (name == "undo") {
      if (auto back = history.undo(doc)) doc = std::move(*back);
    } else if (name == "redo") {
      if (auto again = history.redo(doc)) doc = std::move(*again);
    }
    // grid, zoom, tool and brush have no editor to change: their line is the whole effect.
  };
  return ctx;
}

}  // namespace tw::cli
