/*
 * Shows one resource page at a time under a row of tabs, with the session deciding which. A click
 * on a tab only tells the session; its resourceTabChanged signal then calls showTab(), which moves
 * the tab bar, hint and page together. Pages are made on first use and kept in panes_, so
 * switching back brings up the same widget. Tab indexes equal positions in resourceTabs(), and
 * showTab() relies on that.
 */
#include "editor/shell/resource_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/shell/editor_session.h"
#include "editor/shell/failure_card.h"
#include "editor/shell/theme.h"
#include "editor/shell/view_slots.h"

namespace tw::editor {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<ResourceTabInfo>& resourceTabs() {
  static const std::vector<ResourceTabInfo> tabs = {
      {"images", "图片", "8×8 背景图块（可设阻挡）",
       "工程里的背景图块：新建、绘制、导入图片，并设置是否阻挡。"},
      {"animations", "动画", "帧序列（可设阻挡、可放进场景）",
       "图块动画：由几张图块组成的帧序列，可调帧率、设阻挡并放进场景。"},
      {"sprites", "精灵", "8×8 精灵 + 运动算法", "精灵和它们的动作帧：绘制、选运动算法和速度。"},
      {"entities", "实体", "当前场景里的角色 / 怪物",
       "当前场景里放置的角色与怪物：调运动、触碰效果和事件脚本。"},
      {"audio", "配音", "背景音乐 + 音效：曲库 / 导入 WAV / AI 生成，导出进 ROM",
       "背景音乐和音效：从曲库挑选、导入 WAV 或用 AI 生成，并可试听。"},
      {"ui", "界面", "对话框 / HUD", "对话框、状态栏、菜单和标题画面等界面窗口：编辑文字与布局。"},
  };
  return tabs;
}

ResourcePanel::ResourcePanel(EditorSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("twResourcePanel"));
  // Without this a QWidget subclass does not paint a style sheet background.
  setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(6, 4, 6, 0);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("twResourceTabs"));
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  for (const auto& t : resourceTabs()) {
    int i = tabs_->addTab(t.label);
    tabs_->setTabData(i, t.id);
    tabs_->setTabToolTip(i, t.hint);
  }
  row->addWidget(tabs_, 1);
  auto* collapse = new QToolButton(this);
  collapse->setObjectName(QStringLiteral("twCollapsePanel"));
  collapse->setText(QStringLiteral("⟩"));
  collapse->setToolTip(QStringLiteral("收起右侧栏 (Ctrl+B)"));
  // Keeps the focus where it is, so a click here does not take it from a field being edited.
  collapse->setFocusPolicy(Qt::NoFocus);
  connect(collapse, &QToolButton::clicked, this, [this] { session_.setRightPanelShown(false); });
  row->addWidget(collapse);
  v->addLayout(row);
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("twHint"));
  hint_->setWordWrap(true);
  hint_->setContentsMargins(12, 6, 12, 6);
  v->addWidget(hint_);
  stack_ = new QStackedWidget(this);
  v->addWidget(stack_, 1);
  // Connected after the tabs are added: the first addTab() makes tab 0 current and would otherwise
  // overwrite the session's choice.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    if (i >= 0) session_.setResourceTab(tabs_->tabData(i).toString());
  });
  connect(&session_, &EditorSession::resourceTabChanged, this, [this] { showTab(session_.resourceTab()); });
  showTab(session_.resourceTab());
}

QWidget* ResourcePanel::pane(const QString& id) const {
  auto it = panes_.find(id);
  return it == panes_.end() ? nullptr : it->second;
}

// An id that matches no entry only updates the tab colours; page and hint stay.
void ResourcePanel::showTab(const QString& id) {
  const auto& all = resourceTabs();
  // The tab a lesson step allows first is the one to look at.
  const QStringList& allowed = session_.allowedResourceTabs();
  for (int i = 0; i < tabs_->count(); ++i) {
    const bool first = !allowed.isEmpty() && tabs_->tabData(i).toString() == allowed.front();
    // An invalid QColor gives the tab its normal text colour back.
    tabs_->setTabTextColor(i, first ? themeColours(currentTheme()).accent : QColor());
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].id != id) continue;
    if (tabs_->currentIndex() != int(i)) {
      // Blocks currentChanged, so following the session does not send the tab back to it.
      QSignalBlocker block(tabs_);
      tabs_->setCurrentIndex(int(i));
    }
    hint_->setText(all[i].hint);
    QWidget* page = pane(id);
    if (!page) {
      const auto& factories = editorViewSlots().resourcePanes;
      auto factory = factories.find(id);
      const ResourceTabInfo info = all[i];
      if (factory != factories.end()) {
        // Copied, because GuardedView calls the factory again on a retry, long after this function
        // has ended.
        ViewFactory f = factory->second;
        EditorSession* s = &session_;
        page = new GuardedView([f, s](QWidget* parent) { return f(*s, parent); }, {}, {}, stack_);
      } else {
        // No view is registered for this tab, so its description fills the page.
        auto* label = new QLabel(info.placeholder, stack_);
        label->setObjectName(QStringLiteral("twMuted"));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(24, 24, 24, 24);
        page = label;
      }
      page->setObjectName(QStringLiteral("twPane_") + id);
      panes_[id] = page;
      stack_->addWidget(page);
    }
    stack_->setCurrentWidget(page);
    return;
  }
}

}  // namespace tw::editor
