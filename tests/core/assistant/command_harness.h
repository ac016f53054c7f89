#pragma once
// A project open in a pretend editor for command tests: a fixed clock, a real undo history, an
// open scene that can differ from activeSceneId, and the actions recorded instead of performed.
#include <optional>
#include <string>
#include <vector>

#include "core/editing/command_context.h"
#include "core/editing/undo_history.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"

namespace tw::test {
struct CommandHarness {
  ProjectDocument doc;
  UndoHistory history;
  std::string open_scene;  // empty: no scene tab
  std::vector<std::string> actions;
  std::vector<std::string> notes;

  CommandContext context() {
    CommandContext ctx;
    ctx.getProject = [this]() -> const ProjectDocument& { return doc; };
    ctx.setProject = [this](ProjectDocument next) {
      if (history.install(doc, next)) doc = std::move(next);
    };
    ctx.pushUndo = [this] { history.begin_edit(doc); };
    ctx.getSceneId = [this]() -> std::optional<std::string> {
      if (open_scene.empty()) return std::nullopt;
      return open_scene;
    };
    ctx.selectScene = [this](const std::string& id) { open_scene = id; };
    ctx.note = [this](const Json& text) { notes.push_back(text.is_string() ? text.get<std::string>() : ""); };
    ctx.action = [this](const std::string& name, const Json& arg) {
      actions.push_back(arg.is_null() ? name
                                      : name + " " + (arg.is_string() ? arg.get<std::string>() : arg.dump()));
      if (name == "undo") {
        if (auto back = history.undo(doc)) doc = std::move(*back);
      } else if (name == "redo") {
        if (auto again = history.redo(doc)) doc = std::move(*again);
      }
    };
    return ctx;
  }
};
}  // namespace tw::test
