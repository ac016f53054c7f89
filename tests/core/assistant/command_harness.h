#pragma once
// A project open in a pretend editor for command tests: a fixed clock, a real undo history, an
// open scene that can differ from activeSceneId, and the actions recorded instead of performed.
#include <optional>
#include <string>
#include <vector>

#include "core/editing/command_context.h"
#include "core/editing/document_identity.h"
#include "core/editing/undo_history.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "core/model/record_deletes.h"

namespace tw::test {
struct CommandHarness {
  ProjectDocument doc;
  UndoHistory history;
  std::string open_scene;  // empty: no scene tab
  std::vector<std::string> actions;
  std::vector<std::string> notes;
  std::vector<std::string> labels;  // of every recorded step

  // The editor's edit path: one labelled step per change, none when nothing changed.
  bool apply(const std::string& label, const std::function<void(ProjectDocument&)>& change) {
    ProjectDocument next = doc;
    change(next);
    repair_after_edit(doc, next);
    if (same_document(doc, next)) return false;
    history.record(doc, label);
    labels.push_back(label);
    doc = std::move(next);
    return true;
  }

  CommandContext context() {
    CommandContext ctx;
    ctx.getProject = [this]() -> const ProjectDocument& { return doc; };
    ctx.apply = [this](const std::string& label, const std::function<void(ProjectDocument&)>& change) {
      return apply(label, change);
    };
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
