#pragma once
// What the shell offers every editor pane: the document, the one edit path, messages and the
// current scene. Panes read the document and change it only through apply(); they never keep
// their own copy of the truth, never snapshot it and never change a record themselves (the edits
// are functions in core/ that take a document and change it). The editor session implements
// this; tests use a small fake over the same edit history.
#include <QObject>
#include <QString>
#include <functional>

#include "core/editing/change_kinds.h"
#include "core/editing/edit_history.h"
#include "core/model/document.h"

namespace tw::editor {
class ActionRegistry;

enum class ToastKind { Info, Ok, Error };

class EditorContext : public QObject {
  Q_OBJECT
 public:
  explicit EditorContext(QObject* parent = nullptr) : QObject(parent) {}
  ~EditorContext() override = default;

  virtual const ProjectDocument& document() const { return history_.document(); }

  // ---- The one edit path -------------------------------------------------------------------
  // `change` runs on a copy of the current document (records it does not touch stay shared),
  // the repairs a load would make follow (references to deleted records, entity actions), and
  // only when the result differs is it installed, as one undo step named `label` (shown as
  // "撤销：{label}"). Inside a gesture (begin … end: a stroke, a drag, one focus session of
  // typing) all applies form one step named by begin, or none when nothing changed. Returns
  // whether the document changed. silent = not reported to a running lesson. A change that
  // throws (a UserError) leaves the document as it was and the error goes to the caller.
  using DocumentChange = std::function<void(ProjectDocument&)>;
  virtual bool apply(const QString& label, const DocumentChange& change, bool silent = false);
  // Starts a gesture; nested begins are counted and only the outermost end() closes it.
  virtual void begin(const QString& label);
  virtual void end();
  bool inGesture() const { return history_.in_gesture(); }

  // Undo and redo (an open gesture is closed first). False when there is nothing to take.
  virtual bool undo();
  virtual bool redo();
  bool canUndo() const { return history_.steps().can_undo() || gestureChanged(); }
  bool canRedo() const { return history_.steps().can_redo(); }
  // The label of the step undo / redo would take; empty when there is none.
  QString undoLabel() const;
  QString redoLabel() const;
  const EditHistory& history() const { return history_; }

  virtual void note(const QString& statusMessage) = 0;
  virtual void toast(const QString& text, ToastKind kind = ToastKind::Info) = 0;
  // Adds a scene tab if missing and activates it.
  virtual void openScene(const std::string& sceneId) = 0;
  // The scene of the active tab, or empty.
  virtual std::string currentSceneId() const = 0;
  // The editor's actions (menus, buttons, shortcuts, the command language), when a window has
  // them; views put them on their buttons (QToolButton::setDefaultAction). Null in tests
  // without a window.
  virtual ActionRegistry* actions() const { return nullptr; }

 signals:
  // Emitted after every install of a document (edit, undo, redo, load): which kinds of records
  // changed, by identity. documentReplaced follows for views that refresh everything.
  void documentChanged(tw::ChangeKinds kinds);
  void documentReplaced();
  // The undo or redo stack changed (a step was recorded, taken or a history reset).
  void historyChanged();
  void currentSceneChanged();

 protected:
  enum class Cause { Edit, Undo, Redo, Reset };
  // Called after every install, before the signals. The session marks the document dirty,
  // reports edits to a running lesson and follows scene renames in its tabs.
  virtual void installed(const ProjectDocument& before, ChangeKinds kinds, Cause cause, bool silent);
  // Installs a document with a clean history (opening, a lesson restart).
  void resetHistory(ProjectDocument doc);

  EditHistory history_;

 private:
  bool gestureChanged() const;
  void announce(const std::optional<EditHistory::Installed>& done, Cause cause, bool silent);
};

}  // namespace tw::editor
