#pragma once
// The scene-editing part of the "实体" tab: place beside the spawn, click-to-place, the grid of
// the scene's entities, the blank entity, "再放一个" and delete. The selected entity is the
// scene editor's highlighted entity while the tab is showing.
#include <QWidget>
#include <string>

class QGridLayout;
class QLabel;
class QPushButton;

namespace tw::editor {

class EditorContext;
class SceneEditor;

class EntityList : public QWidget {
  Q_OBJECT
 public:
  EntityList(EditorContext& ctx, SceneEditor& editor, QWidget* parent = nullptr);
  void refresh();

  const std::string& selectedEntity() const { return selected_; }
  void selectEntity(const std::string& id);

  // The list's operations (also used by keyboard Delete and tests).
  void placeBesideSpawn(bool blank = false);
  void clickToPlace();
  void placeAnother();
  void deleteSelected();

 signals:
  void selectionChanged(QString entityId);

 protected:
  // The selection is the scene editor's highlighted entity only while this tab is showing.
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  EditorContext& ctx_;
  SceneEditor& editor_;
  QWidget* noScene_ = nullptr;
  QWidget* body_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* empty_ = nullptr;
  QWidget* grid_ = nullptr;
  QGridLayout* gridLayout_ = nullptr;
  QPushButton* blank_ = nullptr;
  QPushButton* another_ = nullptr;
  QPushButton* delete_ = nullptr;
  std::string selected_;
};

}  // namespace tw::editor
