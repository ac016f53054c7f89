#pragma once
// "应用于同类型实体": copies this entity's behaviour settings to the other entities of its type.
#include "editor/entities/inspector_parts.h"

class QLabel;
class QPushButton;

namespace tw::editor {

class ApplySection : public InspectorSection {
 public:
  ApplySection(EntityEditing& editing, QWidget* parent);
  void refresh() override;
  void entitySelected() override;
  void apply();

 private:
  QPushButton* button_;
  QLabel* text_;
  QString result_;
};

// Entities of the same type: the same sprite; for the blank sprite also the same name.
bool sameEntityType(const EntityRecord& a, const EntityRecord& b);
// Everything but the name, the position and the position number, copied from `from`.
void copyEntitySettings(const EntityRecord& from, EntityRecord& to);

}  // namespace tw::editor
