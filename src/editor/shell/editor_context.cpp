/*
 * Wraps the edit history and tells the views about its results. Edits, undo and redo all pass
 * through announce(), which stays silent when nothing was installed; otherwise the installed()
 * hook runs first and the signals follow. Loading a document takes the same order through
 * resetHistory().
 */
#include "editor/shell/editor_context.h"

namespace tw::editor {

bool EditorContext::apply(const QString& label, const DocumentChange& change, bool silent) {
  auto done = history_.apply(label.toStdString(), change);
  announce(done, Cause::Edit, silent);
  return done.has_value();
}

void EditorContext::begin(const QString& label) {
  history_.begin(label.toStdString());
}

void EditorContext::end() {
  // Just the history signal is needed, as each apply inside the gesture has already announced its
  // document change.
  if (history_.end()) emit historyChanged();
}

bool EditorContext::undo() {
  auto done = history_.undo();
  announce(done, Cause::Undo, true);
  return done.has_value();
}

bool EditorContext::redo() {
  auto done = history_.redo();
  announce(done, Cause::Redo, true);
  return done.has_value();
}

QString EditorContext::undoLabel() const {
  // While a gesture has changes, undo would take that gesture back, so its label wins over the
  // last recorded step.
  if (gestureChanged()) return QString::fromStdString(history_.gesture_label());
  return QString::fromStdString(history_.steps().undo_label());
}

QString EditorContext::redoLabel() const {
  return QString::fromStdString(history_.steps().redo_label());
}

bool EditorContext::gestureChanged() const {
  // Undo during a gesture that already changed something takes that gesture back.
  return history_.in_gesture() && history_.gesture_changed();
}

void EditorContext::announce(const std::optional<EditHistory::Installed>& done, Cause cause, bool silent) {
  if (!done) return;
  // The hook comes before the signals so that a subclass has updated its own state when views
  // react.
  installed(done->before, done->kinds, cause, silent);
  emit documentChanged(done->kinds);
  emit documentReplaced();
  emit historyChanged();
}

void EditorContext::installed(const ProjectDocument&, ChangeKinds, Cause, bool) {}

void EditorContext::resetHistory(ProjectDocument doc) {
  // Copied before the reset replaces the document, because the hook needs the previous one to
  // compare with.
  ProjectDocument before = history_.document();
  history_.reset(std::move(doc));
  installed(before, ChangeKinds::all(), Cause::Reset, true);
  emit documentChanged(ChangeKinds::all());
  emit documentReplaced();
  emit historyChanged();
}

}  // namespace tw::editor
