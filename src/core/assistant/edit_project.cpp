/*
 * Runs a command's change on a copy of the project and hands that copy to the context only after
 * the entity actions are rechecked and a comparison finds a difference.
 */
#include "core/assistant/edit_project.h"

#include "core/assistant/command_error.h"
#include "core/assistant/command_lookup.h"
#include "core/editing/document_identity.h"
#include "core/model/entity_action_check.h"

namespace tw {

const ProjectDocument& command_project(const CommandContext& ctx) {
  if (!ctx.getProject) throw CommandError("没有打开的工程");
  return ctx.getProject();
}

std::string edit_project(const CommandContext& ctx, const std::string& label, const ProjectChange& change) {
  const ProjectDocument& before = command_project(ctx);
  const int scene = current_scene_index(before, ctx);
  if (scene < 0) throw CommandError("工程里还没有场景");
  ProjectEdit edit(before, scene);
  std::string text = change(edit);
  recheck_entity_actions(edit.doc());
  if (!same_document(before, edit.view())) {
    if (!ctx.apply) throw CommandError("没有打开的工程");
    // The callback refers to the local edit and moves its document out, so it must run before this
    // function returns, and edit must not be read afterwards.
    ctx.apply(label, [&](ProjectDocument& doc) { doc = std::move(edit.doc()); });
  }
  if (!text.empty() && ctx.note) ctx.note(Json(text));
  return text;
}
}  // namespace tw
