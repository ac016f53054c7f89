#pragma once
// Small helpers the command families share.
#include <string>
#include <string_view>

#include "core/assistant/command_error.h"
#include "core/assistant/command_lookup.h"
#include "core/assistant/command_table.h"
#include "core/assistant/command_text.h"
#include "core/assistant/edit_project.h"
#include "core/util/jsnum.h"

namespace tw::commands {
// 「text」
inline std::string q(std::string_view text) {
  return "「" + std::string(text) + "」";
}
inline std::string num(double v) {
  return js::format_number(v);
}
inline std::string num(int v) {
  return std::to_string(v);
}
inline void refuse_if(bool condition, const std::string& message) {
  if (condition) throw CommandError(message);
}
inline const ProjectDocument& project_of(const CommandCall& call) {
  return command_project(call.ctx);
}
inline const SceneRecord& current_scene(const ProjectDocument& doc, const CommandCall& call) {
  return *doc.scenes[lookup_scene(doc, call.ctx, "")];
}
// One changing command: the text the change returned is the first output line.
inline CommandOutput changed(const CommandCall& call, const ProjectChange& change) {
  return {edit_project(call.ctx, call.name, change)};
}
}  // namespace tw::commands
