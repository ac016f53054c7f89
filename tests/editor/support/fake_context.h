#pragma once
// An EditorContext without a window: holds the document, the real undo history and the last
// messages, so pane tests can check what a user would see.
#include <QStringList>

#include "core/editing/undo_history.h"
#include "core/model/queries.h"
#include "editor/shell/editor_context.h"

namespace tw::test {

class FakeContext : public tw::editor::EditorContext {
 public:
  explicit FakeContext(ProjectDocument doc) : doc_(std::move(doc)) {
    if (!doc_.scenes.empty()) scene_ = doc_.scenes.front()->id;
  }
  const ProjectDocument& document() const override { return doc_; }
  void replaceDocument(ProjectDocument doc, bool = false) override {
    history.install(doc_, doc);
    doc_ = std::move(doc);
    ++replaced;
    emit documentReplaced();
  }
  void replaceScene(const std::string& id, const std::function<void(SceneRecord&)>& change) override {
    ProjectDocument next = doc_;
    for (auto& s : next.scenes)
      if (s->id == id) change(s.edit());
    replaceDocument(std::move(next));
  }
  void pushUndo() override { history.begin_edit(doc_); }
  void discardPendingUndo() override { history.discard_pending(); }
  void note(const QString& message) override { notes << message; }
  void toast(const QString& text, tw::editor::ToastKind) override { toasts << text; }
  void openScene(const std::string& id) override {
    scene_ = id;
    emit currentSceneChanged();
  }
  std::string currentSceneId() const override { return scene_; }

  bool undo() {
    auto d = history.undo(doc_);
    if (!d) return false;
    doc_ = std::move(*d);
    emit documentReplaced();
    return true;
  }

  UndoHistory history;
  QStringList notes, toasts;
  int replaced = 0;

 private:
  ProjectDocument doc_;
  std::string scene_;
};

}  // namespace tw::test
