#pragma once
// Building blocks of the entity inspector: section frames, labelled rows, hints and choice lists.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QVBoxLayout;

namespace tw {
struct EntityRecord;
struct SceneRecord;
struct ShootSettings;
struct SpriteRecord;
struct TriggerEffect;
}  // namespace tw

namespace tw::editor {

class EntityEditing;

inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
  return s.toStdString();
}

// One numbered part of the inspector: its widgets refresh from the document.
class InspectorSection : public QWidget {
 public:
  InspectorSection(EntityEditing& editing, QWidget* parent) : QWidget(parent), ed_(editing) {}
  virtual void refresh() = 0;
  // Another entity was selected: transient texts (results, errors) are cleared.
  virtual void entitySelected() {}

 protected:
  EntityEditing& ed_;
  bool updating_ = false;  // true while refresh() writes into the widgets
};

// A titled block with a form layout.
QFormLayout* titledForm(const QString& title, QWidget* owner, QVBoxLayout* into);
QLabel* hintLabel(QWidget* parent);
QLabel* titleLabel(const QString& text, QWidget* parent);

using Choices = std::vector<std::pair<QString, QString>>;  // (text, value)
// Replaces the items (only when they differ) and selects the value (the first item when absent).
void setChoices(QComboBox* combo, const Choices& choices, const QString& value);
QString choiceValue(const QComboBox* combo);
void setChecked(QCheckBox* box, bool on);

}  // namespace tw::editor
