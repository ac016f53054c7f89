#pragma once
// The toolbar above the viewport: size fields, tools, brush and sprite chips, layer toggles with
// the mixed-quad warning and fix, music, autoscroll, game mode and zoom.
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QPushButton;

namespace tw::editor {

class SceneEditor;

class SceneToolbar : public QWidget {
  Q_OBJECT
 public:
  SceneToolbar(SceneEditor* editor, QWidget* parent = nullptr);
  // Re-reads the editor state and the current scene.
  void refresh();
  void setZoom(double zoom);
  // From now on the fields report nothing: the editor is being destroyed, and a field that loses
  // focus on the way out must not call back into it.
  void detach() { detached_ = true; }

  QSpinBox* colsField() const { return cols_; }
  QSpinBox* rowsField() const { return rows_; }
  QToolButton* toolButton(const QString& id) const;
  QToolButton* attributeToggle() const { return attributes_; }
  QPushButton* fixButton() const { return fix_; }
  QComboBox* scrollChoice() const { return scroll_; }
  QComboBox* musicChoice() const { return music_; }
  QComboBox* modeChoice() const { return mode_; }

 private:
  // Makes the button show and run the window's action `id`; false without one (tests).
  bool useAction(QToolButton* button, const QString& id);
  SceneEditor* editor_;
  QSpinBox* cols_;
  QSpinBox* rows_;
  QToolButton* tools_[4];
  QToolButton* brushChip_;
  QToolButton* spriteChip_;
  QToolButton* grid_;
  QToolButton* windows_;
  QToolButton* attributes_;
  QPushButton* fix_;
  QComboBox* music_;
  QComboBox* scroll_;
  QDoubleSpinBox* speed_;
  QComboBox* mode_;
  QLabel* zoomLabel_;
  bool quiet() const { return refreshing_ || detached_; }
  // The size fields' values as a resize, only when the user changed one; a shrink is asked first.
  void applySize();
  bool refreshing_ = false;
  bool detached_ = false;
  bool asking_ = false;
};

}  // namespace tw::editor
