/*
 * Declares the section's widgets and two builder helpers, which tie a control to a ShootSettings
 * field through a member pointer instead of a handler written for that field.
 */
#pragma once
// The entity's gun: switch, bullet look with a preview, firing mode and numbers, sound.
#include "editor/entities/inspector_parts.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace tw::editor {

class GunSection : public InspectorSection {
 public:
  GunSection(EntityEditing& editing, QWidget* parent);
  void refresh() override;

 private:
  void changeGun(const std::function<void(ShootSettings&)>& edit);
  // Both helpers parent the box to details_, so that widget must exist before they are called.
  QSpinBox* intBox(const char* name, int lo, int hi, int ShootSettings::*field);
  QCheckBox* flagBox(const QString& label, const char* name, bool ShootSettings::*field);

  QCheckBox* on_;
  QLabel* preview_;
  QWidget* details_;
  QComboBox* look_;
  QComboBox* mode_;
  QSpinBox* interval_;
  QSpinBox* burst_;
  QDoubleSpinBox* speed_;
  QSpinBox* life_;
  QSpinBox* dx_;
  QSpinBox* dy_;
  QCheckBox* gravity_;
  QCheckBox* hurt_;
  QComboBox* sfx_;
};

}  // namespace tw::editor
