#pragma once
// What the open editor lends to the command language and the assistant: one object for the
// editor's whole life. Every member may be called at any time; "action" performs a named
// editor action ("run", "publish", "save", "undo", "redo", "grid", "zoom", "tool", "brush").
#include <functional>
#include <optional>
#include <string>

#include "core/model/document.h"
#include "core/util/json.h"

namespace tw {
struct CommandContext {
  std::function<const ProjectDocument&()> getProject;
  // The editor's edit path: `change` runs on a copy, one undo step named `label` when it
  // changed something; returns whether it did.
  std::function<bool(const std::string& label, const std::function<void(ProjectDocument&)>& change)> apply;
  std::function<std::optional<std::string>()> getSceneId;
  std::function<void(const std::string&)> selectScene;
  // A non-text argument gives an empty message.
  std::function<void(const Json&)> note;
  // kind: "info", "ok" or "error".
  std::function<void(const std::string& text, const std::string& kind)> toast;
  std::function<void(const std::string& name, const Json& arg)> action;
};
}  // namespace tw
