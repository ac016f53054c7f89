#pragma once
// The right-hand panel: six resource tabs with their hints and panes, and the collapse button.
#include <QWidget>
#include <map>

class QTabBar;
class QLabel;
class QStackedWidget;

namespace tw::editor {
class EditorSession;

struct ResourceTabInfo {
  QString id, label, hint, placeholder;
};
const std::vector<ResourceTabInfo>& resourceTabs();

class ResourcePanel : public QWidget {
  Q_OBJECT
 public:
  ResourcePanel(EditorSession& session, QWidget* parent = nullptr);
  QTabBar* tabBar() const { return tabs_; }
  QWidget* pane(const QString& id) const;

 private:
  void showTab(const QString& id);
  EditorSession& session_;
  QTabBar* tabs_;
  QLabel* hint_;
  QStackedWidget* stack_;
  std::map<QString, QWidget*> panes_;
};
}  // namespace tw::editor
