#pragma once
// An EditorContext without a window: the real edit path and history over a document, plus the
// last messages, so pane tests can check what a user would see.
#include <QStringList>

#include "core/model/queries.h"
#include "editor/shell/editor_context.h"

namespace tw::test {

class FakeContext : public tw::editor::EditorContext {
 public:
  explicit FakeContext(ProjectDocument doc) {
    if (!doc.scenes.empty()) scene_ = doc.scenes.front()->id;
    resetHistory(std::move(doc));
    connect(this, &EditorContext::documentReplaced, this, [this] { ++replaced; });
    replaced = 0;
  }
  void note(const QString& message) override { notes << message; }
  void toast(const QString& text, tw::editor::ToastKind) override { toasts << text; }
  void openScene(const std::string& id) override {
    scene_ = id;
    emit currentSceneChanged();
  }
  std::string currentSceneId() const override { return scene_; }

  // Test set-up: installs a changed document without an undo step of its own.
  void setUp(const std::function<void(ProjectDocument&)>& change) {
    ProjectDocument next = document();
    change(next);
    resetHistory(std::move(next));
  }
  std::size_t undoSteps() const { return history().steps().undo_size(); }

  QStringList notes, toasts;
  int replaced = 0;

 private:
  std::string scene_;
};

}  // namespace tw::test
