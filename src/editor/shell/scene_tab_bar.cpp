/*
 * Shows the session's open tabs and turns clicks and keys into activateTab and closeTab calls. The
 * session owns the tab state: its tabsChanged signal leads back to refresh, which rebuilds the
 * whole bar. The id kept in each tab's data links a position in the bar to a tab in the session.
 */
#include "editor/shell/scene_tab_bar.h"

#include <QKeyEvent>

#include "editor/shell/editor_session.h"

namespace tw::editor {

SceneTabBar::SceneTabBar(EditorSession& session, QWidget* parent) : QTabBar(parent), session_(session) {
  setObjectName(QStringLiteral("twSceneTabs"));
  setTabsClosable(true);
  setMovable(false);
  setExpanding(false);
  setDrawBase(false);
  setElideMode(Qt::ElideRight);
  setUsesScrollButtons(true);
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QTabBar::currentChanged, this, [this](int i) {
    if (!updating_ && i >= 0) session_.activateTab(tabId(i).toStdString());
  });
  connect(this, &QTabBar::tabCloseRequested, this,
          [this](int i) { session_.closeTab(tabId(i).toStdString()); });
  connect(&session_, &EditorSession::tabsChanged, this, &SceneTabBar::refresh);
  refresh();
}

QString SceneTabBar::tabId(int index) const {
  return tabData(index).toString();
}

void SceneTabBar::refresh() {
  // Removing, adding and selecting tabs can all emit currentChanged. The flag keeps those signals
  // from reaching the session as activations, so it has to stay set until the final selection is
  // made.
  updating_ = true;
  while (count() > 0) removeTab(0);
  const auto& tabs = session_.tabs();
  int active = -1;
  for (const auto& tab : tabs.tabs()) {
    const QString icon = tab.isProject() ? QStringLiteral("⚙ ") : QStringLiteral("🗺 ");
    int i = addTab(icon + QString::fromStdString(tab.label));
    setTabData(i, QString::fromStdString(tab.id));
    setTabToolTip(i, QString::fromStdString(tab.label));
    if (tab.id == tabs.active()) active = i;
  }
  for (int i = 0; i < count(); ++i) {
    const bool closable = tabs.can_close(tabId(i).toStdString());
    if (QWidget* button = tabButton(i, QTabBar::RightSide)) button->setVisible(closable);
  }
  setCurrentIndex(active);
  updating_ = false;
}

void SceneTabBar::keyPressEvent(QKeyEvent* event) {
  // Pressing a key on the tab that is already current changes no index, so currentChanged stays
  // silent and the session is called directly.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    if (currentIndex() >= 0) session_.activateTab(tabId(currentIndex()).toStdString());
    return;
  }
  QTabBar::keyPressEvent(event);
}

}  // namespace tw::editor
