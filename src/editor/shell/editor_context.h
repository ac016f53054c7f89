#pragma once
// What the shell offers every editor pane. Panes read the document, ask for an undo snapshot at
// the start of each user edit, and install changed copies; they never keep their own copy of
// the truth. The shell implements this; tests use a small fake.
#include <QObject>
#include <QString>
#include <functional>

#include "core/model/document.h"

namespace tw::editor {

enum class ToastKind { Info, Ok, Error };

class EditorContext : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~EditorContext() override = default;

  virtual const ProjectDocument& document() const = 0;

  // ---- The one edit path -------------------------------------------------------------------
  // Every document change goes through apply(): `change` runs on a copy of the current document
  // (records it does not touch stay shared), the repairs the loader would make follow, and only
  // when the result differs is it installed as one undo step named `label`. Inside a gesture
  // (begin ... end: a stroke, a drag, one focus session of typing) all applies form one step,
  // or none when nothing changed. Returns whether the document changed.
  // silent = not reported to a running lesson.
  using DocumentChange = std::function<void(ProjectDocument&)>;
  virtual bool apply(const QString& label, const DocumentChange& change, bool silent = false);
  // Starts a gesture; nested begins are counted and only the outermost end() closes it.
  virtual void begin(const QString& label);
  virtual void end();
  bool inGesture() const { return gestureDepth_ > 0; }
  // Installs a changed copy and marks the document dirty. silent = not reported to a lesson.
  virtual void replaceDocument(ProjectDocument doc, bool silent = false) = 0;
  // Replaces one scene by a function of it (through replaceDocument).
  virtual void replaceScene(const std::string& sceneId, const std::function<void(SceneRecord&)>& change) = 0;
  // Takes an undo snapshot of the current document. The snapshot is only committed (and the
  // redo stack only emptied) if the next replaceDocument actually changes something.
  virtual void pushUndo() = 0;
  // Drops a snapshot taken by pushUndo that no change has committed yet (a stroke that changed
  // nothing), so a later edit that takes no snapshot of its own cannot commit a stale one.
  virtual void discardPendingUndo() {}
  virtual void note(const QString& statusMessage) = 0;
  virtual void toast(const QString& text, ToastKind kind = ToastKind::Info) = 0;
  // Adds a scene tab if missing and activates it.
  virtual void openScene(const std::string& sceneId) = 0;
  // The scene of the active tab, or empty.
  virtual std::string currentSceneId() const = 0;

 protected:
  int gestureDepth_ = 0;
  QString gestureLabel_;

 signals:
  // Emitted after every install of a document (edit, undo, redo, load). Views compare the
  // Cow identities of old and new records to learn what changed.
  void documentReplaced();
  void currentSceneChanged();
};

}  // namespace tw::editor
