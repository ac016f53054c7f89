#pragma once
// The editor without a window, for the subcommands that run editor commands on a project file
// (cmd, ai ask): the open scene is a plain id, undo and redo use a real history, the "save"
// action writes the file, and the actions that need the editor's windows are refused.
#include <string>

#include "core/editing/command_context.h"
#include "core/editing/undo_history.h"
#include "core/model/document.h"

namespace tw::cli {
// The project file rewritten whole; any failure is "无法写入文件：{PATH}" and leaves the old file.
void write_project(const std::string& path, const ProjectDocument& doc);

struct HeadlessEditor {
  ProjectDocument doc;
  UndoHistory history;
  std::string open_scene;
  std::string path;

  // The editor's edit path without a window: one labelled step per changing command.
  bool apply(const std::string& label, const std::function<void(ProjectDocument&)>& change);
  // The command context over this editor (it must outlive the context).
  CommandContext context();
};
}  // namespace tw::cli
