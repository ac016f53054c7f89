#pragma once
#include <QDialog>

namespace tw::editor {
// "开发商说明": version and the maker's contact rows.
class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};
}  // namespace tw::editor
