#pragma once
// "放到画面上": the anchor buttons, the column and row of a placed window, or the button that
// places it into the current scene.
#include <array>

#include "editor/windows/window_section.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace tw::editor {
class PlacementSection : public WindowSection {
  Q_OBJECT
 public:
  PlacementSection(EditorContext& ctx, QWidget* parent);
  void refresh(const UiWindowRecord& window, const SceneRecord* scene) override;
  QPushButton* anchorButton(int i) const { return anchors_[std::size_t(i)]; }
  QPushButton* placeButton() const { return place_; }
  QPushButton* removeButton() const { return remove_; }
  QSpinBox* columnBox() const { return col_; }
  QSpinBox* rowBox() const { return row_; }

 private:
  QStackedWidget* pages_;
  std::array<QPushButton*, 9> anchors_{};
  QLabel *colLabel_, *rowLabel_, *unplaced_;
  QSpinBox *col_, *row_;
  QPushButton *remove_, *place_;
};
}  // namespace tw::editor
