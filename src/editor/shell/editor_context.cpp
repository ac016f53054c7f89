#include "editor/shell/editor_context.h"

#include "core/editing/document_identity.h"
#include "core/model/entity_action_check.h"

namespace tw::editor {

bool EditorContext::apply(const QString& label, const DocumentChange& change, bool silent) {
  ProjectDocument next = document();
  change(next);
  recheck_entity_actions(next);
  if (same_document(document(), next)) return false;
  if (!inGesture()) {
    gestureLabel_ = label;
    pushUndo();
  }
  replaceDocument(std::move(next), silent);
  return true;
}

void EditorContext::begin(const QString& label) {
  if (gestureDepth_++ == 0) {
    gestureLabel_ = label;
    pushUndo();
  }
}

void EditorContext::end() {
  if (gestureDepth_ == 0) return;
  if (--gestureDepth_ == 0) discardPendingUndo();
}

}  // namespace tw::editor
