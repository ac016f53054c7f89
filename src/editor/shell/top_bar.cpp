/*
 * Builds the top bar and keeps it in step with the session. Clicks go out through the action
 * registry by action id; nothing is changed directly on the session. State comes back through the
 * registry's refreshed signal, on which refresh() reads the session and registry again and updates
 * the name, dot, buttons and tooltips.
 */
#include "editor/shell/top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "editor/shell/action_registry.h"
#include "editor/shell/brand_mark.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"

namespace tw::editor {

TopBar::TopBar(EditorSession& session, ActionRegistry& actions, QWidget* parent)
    : QWidget(parent), session_(session), actions_(actions) {
  setObjectName(QStringLiteral("twTopBar"));
  // A plain QWidget subclass paints a style sheet background only with this attribute.
  setAttribute(Qt::WA_StyledBackground);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(12, 6, 12, 6);
  h->setSpacing(6);
  auto* mark = new QLabel(this);
  mark->setPixmap(brandMark(22));
  h->addWidget(mark);
  auto* product = new QLabel(QStringLiteral("Tilwick · 像素游戏工坊"), this);
  product->setObjectName(QStringLiteral("twProduct"));
  h->addWidget(product);
  auto* sep = new QLabel(QStringLiteral("/"), this);
  sep->setObjectName(QStringLiteral("twMuted"));
  h->addWidget(sep);
  name_ = new QLabel(this);
  name_->setObjectName(QStringLiteral("twProjectName"));
  // Together with the Preferred policy this lets a long name be squeezed down to 40 pixels; the
  // tooltip set in refresh() still gives it in full.
  name_->setMinimumWidth(40);
  name_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  dot_ = new QLabel(QStringLiteral("●"), this);
  dot_->setObjectName(QStringLiteral("twDirtyDot"));
  dot_->setToolTip(QStringLiteral("有未保存的修改"));
  // The unsaved dot follows the name; the free space comes after both.
  h->addWidget(name_);
  h->addWidget(dot_);
  // The stretch takes up the spare width and so pushes the buttons to the right edge.
  h->addStretch(1);
  h->addSpacing(12);
  undo_ = button(QStringLiteral("↶"), QStringLiteral("撤销 (Ctrl+Z)"), QStringLiteral("edit.undo"));
  redo_ = button(QStringLiteral("↷"), QStringLiteral("重做 (Ctrl+Y)"), QStringLiteral("edit.redo"));
  save_ = button(QStringLiteral("保存"), QStringLiteral("保存工程 (Ctrl+S)"), QStringLiteral("file.save"));
  run_ =
      button(QStringLiteral("▶ 运行"), QStringLiteral("运行整个游戏 (F5)"), QStringLiteral("run.play"), true);
  publish_ = button(QStringLiteral("发布"), QStringLiteral("编译并发布为 .nes 文件"),
                    QStringLiteral("file.publish"));
  back_ = button(QStringLiteral("返回"), QStringLiteral("返回启动页"), QStringLiteral("file.return"));
  for (auto* b : {undo_, redo_, save_, run_, publish_, back_}) h->addWidget(b);
  connect(&actions_, &ActionRegistry::refreshed, this, &TopBar::refresh);
  // Must come last, since refresh() dereferences the labels and buttons created above.
  refresh();
}

// Creates a button wired to one action, without placing it; the constructor adds the buttons to
// the layout in display order.
QToolButton* TopBar::button(const QString& text, const QString& tip, const QString& actionId, bool primary) {
  auto* b = new QToolButton(this);
  b->setText(text);
  b->setToolTip(tip);
  // Works on a copy because replace() changes the string in place: "edit.undo" gives the object
  // name "twTop_edit_undo".
  b->setObjectName(QStringLiteral("twTop_") + QString(actionId).replace('.', '_'));
  b->setProperty("primary", primary);
  b->setCursor(Qt::PointingHandCursor);
  // Clicking the bar leaves the keyboard focus where the user was working.
  b->setFocusPolicy(Qt::NoFocus);
  connect(b, &QToolButton::clicked, this, [this, actionId] { actions_.trigger(actionId); });
  return b;
}

// Safe to repeat at any time after construction, as it derives everything from current state. The
// document's meta must be set. Run, publish and return keep their enabled state here.
void TopBar::refresh() {
  const QString name = QString::fromStdString(session_.document().meta->name);
  name_->setText(name);
  name_->setToolTip(name);
  dot_->setVisible(session_.dirty());
  undo_->setEnabled(actions_.isEnabled(QStringLiteral("edit.undo")));
  redo_->setEnabled(actions_.isEnabled(QStringLiteral("edit.redo")));
  // Replaces the constructor's fixed tooltip with one that includes the label of the step to be
  // undone.
  undo_->setToolTip(undoText(QStringLiteral("撤销"), session_.undoLabel()) + QStringLiteral(" (Ctrl+Z)"));
  redo_->setToolTip(undoText(QStringLiteral("重做"), session_.redoLabel()) + QStringLiteral(" (Ctrl+Y)"));
  save_->setText(session_.saving() ? QStringLiteral("保存中…") : QStringLiteral("保存"));
  // Depends only on a save being in progress, so a project without changes can still be saved.
  save_->setEnabled(!session_.saving());
  // A lesson step that points at the run button rings it.
  const bool target = session_.lessonTarget() == QLatin1String("run");
  // Touches the style sheet only when the state flips, because setting it makes Qt restyle the
  // button and refresh() may run often. Before the first change the property is unset and reads as
  // false.
  if (run_->property("lessonTarget").toBool() != target) {
    run_->setProperty("lessonTarget", target);
    run_->setStyleSheet(target
                            ? QStringLiteral("QToolButton { border: 2px solid #ffb000; border-radius: 6px; }")
                            : QString());
  }
}

}  // namespace tw::editor
