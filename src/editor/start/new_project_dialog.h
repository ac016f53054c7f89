#pragma once
// "工程设置" of a new project: where it is saved and which sample level it starts with.
#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QButtonGroup;

namespace tw::editor {
class ProjectStorage;

class NewProjectDialog : public QDialog {
  Q_OBJECT
 public:
  NewProjectDialog(ProjectStorage& storage, const std::string& defaultFolder, QWidget* parent = nullptr);
  void setLocation(const QString& text);
  QString location() const;
  void setMode(const std::string& mode);
  std::string mode() const { return mode_; }
  void setPreview(std::function<QString(const QString& location)> preview);

 private:
  void refresh();
  ProjectStorage& storage_;
  std::string mode_ = "topdown";
  QLineEdit* location_;
  QLabel* preview_;
  QButtonGroup* modes_;
  std::function<QString(const QString&)> previewFn_;
};
}  // namespace tw::editor
