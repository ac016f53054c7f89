#pragma once
// "碰到时脚本（高级）": the script text with its live parse status, the example and formatting
// buttons, the help line and the request line of the script generator.
#include <memory>

#include "editor/entities/inspector_parts.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tw {
class HttpCall;
}

namespace tw::editor {

class ScriptSection : public InspectorSection {
 public:
  ScriptSection(EntityEditing& editing, QWidget* parent);
  ~ScriptSection() override;
  void refresh() override;
  void entitySelected() override;

  void insertExample();
  void format();
  // The generator row: asks the model for the selected entity's script; the answer lands on
  // that entity (scene and id as asked) as one undo step, or is dropped when it is gone.
  void generate();
  void cancelGeneration();
  bool generating() const { return bool(running_); }

 private:
  void typed();
  void showStatus(const std::string& script);
  void updateGenerator();
  void generatorMessage(const QString& text, bool error);
  void generated(const std::string& sceneId, const std::string& entityId, bool ok, bool cancelled,
                 const std::string& code, const std::string& error);

  QPlainTextEdit* text_;
  QPushButton* example_;
  QPushButton* format_;
  QLabel* status_;
  QLineEdit* request_;
  QPushButton* generate_;
  QPushButton* cancel_;
  QLabel* generatorHint_;
  std::shared_ptr<HttpCall> running_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// What the text field stores: line ends as LF, at most 4000 UTF-16 units.
std::string storedScript(const QString& text);

}  // namespace tw::editor
