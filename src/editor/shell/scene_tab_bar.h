#pragma once
// The row of open tabs above the page: scene tabs ("🗺") and the project tab ("⚙").
#include <QTabBar>

namespace tw::editor {
class EditorSession;

class SceneTabBar : public QTabBar {
  Q_OBJECT
 public:
  SceneTabBar(EditorSession& session, QWidget* parent = nullptr);
  void refresh();
  QString tabId(int index) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  EditorSession& session_;
  bool updating_ = false;
};
}  // namespace tw::editor
