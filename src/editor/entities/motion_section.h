#pragma once
// Motion type with speed and range, the blocking and danger switches, and hit points.
#include "editor/entities/inspector_parts.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace tw::editor {

class MotionSection : public InspectorSection {
 public:
  MotionSection(EntityEditing& editing, QWidget* parent);
  void refresh() override;

 private:
  QComboBox* type_;
  QLabel* typeHint_;
  QDoubleSpinBox* speed_;
  QDoubleSpinBox* range_;
  QCheckBox* solid_;
  QCheckBox* danger_;
  QLabel* heartsHint_;
  QSpinBox* hp_;
};

}  // namespace tw::editor
