/*
 * Passes a section's edit to the context, except while refresh() fills the widgets and their
 * signals fire.
 */
#include "editor/windows/window_section.h"

#include "editor/shell/editor_context.h"

namespace tw::editor {
void WindowSection::change(const QString& label,
                           const std::function<ProjectDocument(const ProjectDocument&)>& edit) {
  if (updating_) return;
  ctx_.apply(label, [&](ProjectDocument& d) { d = edit(d); });
}
}  // namespace tw::editor
