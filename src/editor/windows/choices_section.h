#pragma once
// "弹出型" and, for pop-ups, the menu choices: up to three, each with a text and an action.
#include <vector>

#include "editor/windows/window_section.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace tw::editor {
class ChoicesSection : public WindowSection {
  Q_OBJECT
 public:
  ChoicesSection(EditorContext& ctx, QWidget* parent);
  void refresh(const UiWindowRecord& window, const SceneRecord* scene) override;

  struct Row {
    QWidget* box;
    QLabel* number;
    QLineEdit* text;
    QPushButton* remove;
    QComboBox* action;
    QComboBox* var;
    QSpinBox* amount;
    QComboBox* players;
  };
  QCheckBox* popupBox() const { return popup_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* fillButton() const { return fill_; }
  const std::vector<Row>& rows() const { return rows_; }
  QLabel* summary() const { return summary_; }

 private:
  Row makeRow(int i);
  // The window's choices with choice i changed by edit, as one step.
  void editChoice(int i, const QString& label, const std::function<void(ChoiceRecord&)>& edit);
  void setChoices(const QString& label, std::vector<ChoiceRecord> choices);
  std::vector<ChoiceRecord> current() const;

  QCheckBox* popup_;
  QWidget* body_;
  QVBoxLayout* rowsBox_;
  std::vector<Row> rows_;
  QPushButton *add_, *fill_;
  QLabel* summary_;
};
}  // namespace tw::editor
