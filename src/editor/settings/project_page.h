#pragma once
// The project settings tab "工程设置": basic information with the four figures, the variables,
// the two palette sets and the table of scenes. Every change is one undo step through the
// editor context (typing in a field: one per focus session).
#include <QWidget>
#include <vector>

#include "core/model/document.h"

class QGridLayout;
class QLabel;
class QLineEdit;

namespace tw::editor {
class ColourPicker;
class EditorContext;
class VariablesPanel;

class ProjectPage : public QWidget {
  Q_OBJECT
 public:
  explicit ProjectPage(EditorContext& context, QWidget* parent = nullptr);
  // Reads the document again (at once when shown, else when next shown).
  void refresh();

 protected:
  void showEvent(QShowEvent* e) override;

 signals:
  void openSceneRequested(const QString& sceneId);

 private:
  QWidget* basicPanel();
  QWidget* palettesPanel();
  QWidget* scenesPanel();
  void refreshPalettes();
  void refreshScenes();

  EditorContext& context_;
  QLineEdit* name_ = nullptr;
  QLineEdit* note_ = nullptr;
  std::vector<QLabel*> figures_;
  VariablesPanel* variables_ = nullptr;
  struct PaletteRow {
    bool sprites;
    int index;
    QLabel* name;
    std::vector<ColourPicker*> pickers;
  };
  std::vector<PaletteRow> palettes_;
  QWidget* sceneBox_ = nullptr;
  QGridLayout* sceneGrid_ = nullptr;
  std::vector<Cow<SceneRecord>> shownScenes_;  // what the table shows, by record identity
  bool stale_ = true;
};
}  // namespace tw::editor
