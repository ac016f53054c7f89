#pragma once
// "删除工程": confirms removing a listed project. Cannot be dismissed while the delete runs.
#include <QDialog>

#include "editor/shell/project_storage.h"

class QPushButton;

namespace tw::editor {
class StartScreen;

class DeleteDialog : public QDialog {
  Q_OBJECT
 public:
  DeleteDialog(StartScreen& screen, ProjectEntry entry, QWidget* parent = nullptr);
  void confirm();

 protected:
  void reject() override;

 private:
  StartScreen& screen_;
  ProjectEntry entry_;
  QPushButton* cancel_;
  QPushButton* ok_;
};
}  // namespace tw::editor
