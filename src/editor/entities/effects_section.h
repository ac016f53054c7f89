#pragma once
// "碰到时（可多选）": the effect chips and an editor for every switched-on effect.
#include <map>
#include <string>

#include "editor/entities/inspector_parts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tw::editor {

class EffectsSection : public InspectorSection {
 public:
  EffectsSection(EntityEditing& editing, QWidget* parent);
  void refresh() override;

  // The effect a chip switches on, with its defaults (declaring "A" when there are no variables).
  void switchOn(const std::string& type);
  void switchOff(const std::string& type);
  void clearAll();

 private:
  void changeEffect(const std::string& type, const std::function<void(TriggerEffect&)>& edit);
  void varTyped(const QString& text);
  void varLeft();

  QPushButton* none_;
  std::map<std::string, QPushButton*> chips_;
  std::map<std::string, QWidget*> editors_;
  QComboBox* var_;
  QSpinBox* amount_;
  QCheckBox* varOnce_;
  QComboBox* popup_;
  QCheckBox* popupOnce_;
  QComboBox* sfx_;
  QCheckBox* sfxOnce_;
  QComboBox* spawnScene_;
  QComboBox* spawnNumber_;
  QCheckBox* spawnOnce_;
  QLabel* spawnHint_;
  QLabel* summary_;
};

// Typing in the variable field: a valid name stays, anything else is upper-cased with every
// character but A–Z, 0–9 and "_" removed, cut to 8 characters.
QString typedVariableName(const QString& text);

}  // namespace tw::editor
