#pragma once
// The "创建工程" page: name, save location, path preview, mode (in the settings dialog), and
// the pixel stage beside the form.
#include <QWidget>
#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tw::editor {
class ProjectStorage;
class StartScreen;

class CreatePage : public QWidget {
  Q_OBJECT
 public:
  CreatePage(StartScreen& screen, ProjectStorage& storage, QWidget* parent = nullptr);

  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* locationEdit() const { return location_; }
  QPushButton* createButton() const { return create_; }
  const std::string& mode() const { return mode_; }
  // The mode the new project's first level is built for, shown and chosen on the page itself.
  void setMode(const std::string& mode);
  // "工程文件：" + the path a new project would get.
  QString previewText() const;
  void openSettingsDialog();

 private:
  void refresh();
  StartScreen& screen_;
  ProjectStorage& storage_;
  std::string mode_ = "topdown";
  QLineEdit* name_;
  QLineEdit* location_;
  QLabel* preview_;
  QButtonGroup* modes_;
  QLabel* modeHint_;
  QPushButton* create_;
};
}  // namespace tw::editor
