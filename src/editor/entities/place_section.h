#pragma once
// Position in cells and the position number that makes the entity a teleport target.
#include "editor/entities/inspector_parts.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace tw::editor {

class PlaceSection : public InspectorSection {
 public:
  PlaceSection(EntityEditing& editing, QWidget* parent);
  void refresh() override;

 private:
  QSpinBox* col_;
  QSpinBox* row_;
  QLabel* sizeHint_;
  QComboBox* spawn_;
  QLabel* spawnHint_;
};

// "#a / #b" of the position numbers used in a scene, or "（还没设）".
QString usedPositionNumbers(const SceneRecord& scene, const QString& separator);

}  // namespace tw::editor
