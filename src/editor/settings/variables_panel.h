#pragma once
// The variables panel of the project settings page: one row per variable ("$", name, "=",
// initial value, "初始值", "✕"), the empty text, and "＋ 新建变量" (disabled at 20).
#include <QFrame>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tw::editor {
class EditorContext;

class VariablesPanel : public QFrame {
  Q_OBJECT
 public:
  explicit VariablesPanel(EditorContext& context, QWidget* parent = nullptr);
  void refresh();
  QPushButton* addButton() const { return add_; }

 private:
  void rebuild();
  void addVariable();

  EditorContext& context_;
  QVBoxLayout* rows_ = nullptr;
  QLabel* empty_ = nullptr;
  QPushButton* add_ = nullptr;
  std::vector<std::string> shown_;  // the names the rows show, in order
  QWidget* rowBox_ = nullptr;
};
}  // namespace tw::editor
