#pragma once
// "文字": the window's text, one chip per declared variable that inserts its field at the caret,
// and the offer to declare a variable the text uses but the project lacks.
#include <vector>

#include "editor/windows/window_section.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tw::editor {
class FlowLayout;

class TextSection : public WindowSection {
  Q_OBJECT
 public:
  TextSection(EditorContext& ctx, QWidget* parent);
  void refresh(const UiWindowRecord& window, const SceneRecord* scene) override;
  QPlainTextEdit* textEdit() const { return text_; }
  const std::vector<QToolButton*>& chips() const { return chips_; }
  QPushButton* declareButton() const { return declare_; }
  QLabel* missingLabel() const { return missing_; }

 private:
  void insertField(const QString& field);
  void writeText();

  QPlainTextEdit* text_;
  QWidget* chipBox_;
  FlowLayout* chipFlow_;
  std::vector<QToolButton*> chips_;
  std::vector<std::pair<std::string, int>> shownVars_;
  QLabel *noVars_, *missing_, *declareWhy_;
  QPushButton* declare_;
  std::string first_;  // the first undeclared name
};
}  // namespace tw::editor
