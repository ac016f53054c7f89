#pragma once
// Name, look (sprite) and the actions shown while resting and moving, with the move/rest cycle.
#include "editor/entities/inspector_parts.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace tw::editor {

class LookSection : public InspectorSection {
 public:
  LookSection(EntityEditing& editing, QWidget* parent);
  void refresh() override;

 private:
  QLineEdit* name_;
  QComboBox* sprite_;
  QWidget* actions_;
  QComboBox* restAction_;
  QComboBox* moveAction_;
  QDoubleSpinBox* moveSec_;
  QDoubleSpinBox* restSec_;
  QLabel* cycleHint_;
};

}  // namespace tw::editor
