#pragma once
// "碰到时消失": how the entity disappears after a touch, with the action it plays first.
#include "editor/entities/inspector_parts.h"

class QComboBox;
class QLabel;

namespace tw::editor {

class VanishSection : public InspectorSection {
 public:
  VanishSection(EntityEditing& editing, QWidget* parent);
  void refresh() override;

 private:
  QComboBox* mode_;
  QComboBox* action_;
  QLabel* actionLabel_;
  QLabel* hint_;
};

}  // namespace tw::editor
