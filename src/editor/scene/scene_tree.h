#pragma once
// The left column: the project's scenes with open, new, inline rename, move up/down, set start,
// delete (with confirmation) and the project-settings leaf.
#include <QWidget>
#include <string>

class QLabel;
class QVBoxLayout;
class QToolButton;

namespace tw::editor {

class EditorContext;

// Appends a new one-screen scene named "新场景" (or "新场景 2", …) and opens its tab; not an undo step.
void add_default_scene(EditorContext& ctx);

class SceneTree : public QWidget {
  Q_OBJECT
 public:
  explicit SceneTree(EditorContext& ctx, QWidget* parent = nullptr);
  void refresh();

  // The operations of the tree, also used by tests and the command language.
  void newScene();
  void renameScene(const std::string& id, const QString& text);
  void moveScene(const std::string& id, int delta);
  void setStartScene(const std::string& id);
  // Asks for confirmation unless confirmed is set; returns whether the scene was removed.
  bool deleteScene(const std::string& id, bool confirmed = false);
  // Starts inline renaming of a scene row.
  void beginRename(const std::string& id);

 signals:
  void projectSettingsRequested();
  void sceneDeleted(QString id);

 private:
  QWidget* makeRow(int index);
  EditorContext& ctx_;
  QLabel* root_ = nullptr;
  QToolButton* fold_ = nullptr;
  QLabel* count_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QLabel* tileCount_ = nullptr;
  std::string renaming_;
  bool folded_ = false;
};

}  // namespace tw::editor
