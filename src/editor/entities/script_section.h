#pragma once
// "碰到时脚本（高级）": the script text with its live parse status, the example and formatting
// buttons, the help line and the request line of the script generator.
#include "editor/entities/inspector_parts.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tw::editor {

class ScriptSection : public InspectorSection {
 public:
  ScriptSection(EntityEditing& editing, QWidget* parent);
  void refresh() override;
  void entitySelected() override;

  void insertExample();
  void format();

 private:
  void typed();
  void showStatus(const std::string& script);

  QPlainTextEdit* text_;
  QPushButton* example_;
  QPushButton* format_;
  QLabel* status_;
  QLineEdit* request_;
  QPushButton* generate_;
  QLabel* generatorHint_;
};

// What the text field stores: line ends as LF, at most 4000 UTF-16 units.
std::string storedScript(const QString& text);

}  // namespace tw::editor
