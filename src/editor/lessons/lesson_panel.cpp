/*
 * Shows the tracker's current view as a floating panel and keeps it inside the editor area. The
 * buttons only call the runner, its tracker or the session; the panel redraws in refresh() when
 * the runner reports a change or the document is replaced. Until the user drags it, place() puts
 * it at its default spot, and after that moved_ makes each update merely push it back inside. Both
 * paths end in moveInside(), which works on areaRect().
 */
#include "editor/lessons/lesson_panel.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/lessons/lesson_runner.h"
#include "editor/shell/editor_session.h"

namespace tw::editor {
namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

void setButton(QPushButton* b, const lessons::PanelButton& model) {
  b->setText(q(model.label));
  b->setToolTip(q(model.title));
  b->setEnabled(model.enabled);
  b->setVisible(model.visible);
}

constexpr int kInset = 8;
}  // namespace

// A play-test wins over the assistant panel: with both flags true the result is 78, not 46.
int lessonPanelLift(bool playTestRunning, bool assistantCollapsed) {
  return playTestRunning ? 78 : assistantCollapsed ? 46 : 246;
}

LessonPanel::LessonPanel(EditorSession& session, LessonRunner& runner, QWidget* area, QWidget* parent)
    : QFrame(parent), session_(session), runner_(runner), area_(area) {
  setObjectName(QStringLiteral("twLessonPanel"));
  setAccessibleName(QStringLiteral("向导工程教学"));
  setAttribute(Qt::WA_StyledBackground);
  setFrameShape(QFrame::StyledPanel);
  setStyleSheet(QStringLiteral(
      "#twLessonPanel { background: palette(window); border: 1px solid #7c6ee6; border-radius: 10px; }"
      "#twLessonHeader { background: #5b46c9; border-top-left-radius: 9px; border-top-right-radius: 9px; }"
      "#twLessonHeader QLabel, #twLessonHeader QToolButton { color: white; }"));
  setFixedWidth(380);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 10);
  v->setSpacing(8);

  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("twLessonHeader"));
  header_->setAttribute(Qt::WA_StyledBackground);
  header_->setToolTip(QStringLiteral("按住拖动可以移动这个窗口"));
  header_->setCursor(Qt::OpenHandCursor);
  // Dragging is handled in eventFilter(), since the header is a plain widget without mouse
  // handlers of its own.
  header_->installEventFilter(this);
  auto* h = new QHBoxLayout(header_);
  h->setContentsMargins(10, 6, 6, 6);
  number_ = new QLabel(header_);
  number_->setStyleSheet(
      QStringLiteral("background: rgba(255,255,255,0.22); border-radius: 8px; padding: 1px 7px;"));
  title_ = new QLabel(header_);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  progress_ = new QLabel(header_);
  close_ = new QToolButton(header_);
  close_->setText(QStringLiteral("✕"));
  close_->setAutoRaise(true);
  close_->setToolTip(QStringLiteral("退出学习（回到启动页）"));
  close_->setAccessibleName(QStringLiteral("退出学习（回到启动页）"));
  // Only asks to leave; what happens next is up to the session.
  connect(close_, &QToolButton::clicked, &session_, &EditorSession::requestLeave);
  h->addWidget(number_);
  h->addWidget(title_, 1);
  h->addWidget(progress_);
  h->addWidget(close_);
  v->addWidget(header_);

  auto* inner = new QVBoxLayout;
  inner->setContentsMargins(12, 0, 12, 0);
  inner->setSpacing(6);
  body_ = new QLabel(this);
  body_->setObjectName(QStringLiteral("twLessonBody"));
  body_->setWordWrap(true);
  body_->setTextFormat(Qt::RichText);
  conditions_ = new QLabel(this);
  conditions_->setObjectName(QStringLiteral("twLessonConditions"));
  conditions_->setTextFormat(Qt::RichText);
  conditions_->setWordWrap(true);
  footer_ = new QLabel(this);
  footer_->setObjectName(QStringLiteral("twMuted"));
  inner->addWidget(body_);
  inner->addWidget(conditions_);
  inner->addWidget(footer_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  prev_ = new QPushButton(this);
  next_ = new QPushButton(this);
  next_->setProperty("primary", true);
  restart_ = new QPushButton(this);
  nextLesson_ = new QPushButton(this);
  nextLesson_->setProperty("primary", true);
  exit_ = new QPushButton(this);
  for (auto* b : {prev_, next_, restart_, nextLesson_, exit_}) buttons->addWidget(b);
  buttons->addStretch(1);
  inner->addLayout(buttons);
  v->addLayout(inner);

  connect(prev_, &QPushButton::clicked, this, [this] { runner_.tracker().prev(); });
  connect(next_, &QPushButton::clicked, this, [this] { runner_.tracker().next(); });
  connect(restart_, &QPushButton::clicked, this, [this] { runner_.restart(); });
  connect(nextLesson_, &QPushButton::clicked, this, [this] { runner_.nextLesson(); });
  connect(exit_, &QPushButton::clicked, &session_, &EditorSession::requestLeave);
  connect(&runner_, &LessonRunner::changed, this, &LessonPanel::refresh);
  connect(&session_, &EditorContext::documentReplaced, this, &LessonPanel::refresh);
  // The filters let the panel follow when the area or the parent is moved, resized or shown.
  if (area_) area_->installEventFilter(this);
  if (parent) parent->installEventFilter(this);
  // The texts decide the panel's height, so they are filled in before the position is worked out
  // from it.
  refresh();
  place();
  raise();
}

void LessonPanel::refresh() {
  const lessons::LessonPanelView v = runner_.tracker().view();
  number_->setText(q(v.number));
  title_->setText(q(v.title));
  progress_->setText(q(v.progress));
  QString spoken;
  if (v.done) {
    // The label renders rich text, so title and text are escaped and "a < b" shows as written. The
    // two-argument arg() fills both places in one pass, so a "%2" inside the title is left alone.
    body_->setText(
        QStringLiteral("<b>%1</b><br>%2").arg(q(v.doneTitle).toHtmlEscaped(), q(v.doneText).toHtmlEscaped()));
    conditions_->clear();
    // Hidden as well as cleared, so that the layout gives it no room below the done text.
    conditions_->hide();
    spoken = q(v.doneTitle);
  } else {
    body_->setText(
        QStringLiteral("<b>%1</b><br>%2").arg(q(v.stepTitle).toHtmlEscaped(), q(v.stepText).toHtmlEscaped()));
    QStringList lines;
    for (const auto& c : v.conditions)
      lines << (c.ok ? QStringLiteral("<span style='color:#2e9e5b'>✓</span> ") : QStringLiteral("○ ")) +
                   q(c.label).toHtmlEscaped() +
                   (c.hint.empty() ? QString() : QStringLiteral("（%1）").arg(q(c.hint)));
    conditions_->setText(lines.join(QStringLiteral("<br>")));
    conditions_->show();
    spoken = q(v.progress) + QStringLiteral("：") + q(v.stepTitle);
  }
  footer_->setText(q(v.footer));
  setButton(prev_, v.prev);
  setButton(next_, v.next);
  setButton(restart_, v.restart);
  setButton(nextLesson_, v.nextLesson);
  setButton(exit_, v.exit);
  // The new texts may need another height, and both place() and moveInside() below read height(),
  // so the resize comes first.
  adjustSize();
  // Announced politely: the description changes, and assistive tools read it when idle.
  if (spoken != announced_) {
    announced_ = spoken;
    // Set before the event goes out, so a tool that reacts to it reads the new description.
    setAccessibleDescription(spoken);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (!moved_)
    place();
  else
    moveInside(pos());
}

// The editor area: the page's columns, from the page's top down to the status bar (so the
// assistant panel under the page counts as part of it).
QRect LessonPanel::areaRect() const {
  QWidget* parent = parentWidget();
  if (!parent) return {};
  // geometry() is relative to the area's parent and compares with the panel's position only if
  // both share that parent; otherwise the whole parent counts as the area.
  if (!area_ || area_->parentWidget() != parent) return parent->rect();
  QRect r = area_->geometry();
  int bottom = parent->height();
  if (auto* status = parent->findChild<QWidget*>(QStringLiteral("twStatusBar"), Qt::FindDirectChildrenOnly))
    bottom = status->geometry().top();
  // QRect::bottom() is the last row inside the rectangle, hence the -1. With an area ending at row
  // 539 and a status bar starting at 776, the bottom becomes 775. The area is only ever extended,
  // not shortened.
  if (bottom > r.bottom()) r.setBottom(bottom - 1);
  return r;
}

// Does not look at moved_ itself; refresh(), the two setters and eventFilter() test it before
// calling.
void LessonPanel::place() {
  const QRect a = areaRect();
  if (a.isEmpty()) return;
  const int lift = lessonPanelLift(playTest_, assistantCollapsed_);
  // With an area ending at 1199 by 775, a height of 200 and a lift of 46, the corner is at x =
  // 1199 - 380 - 16 = 803 and y = 775 - 46 - 200 = 529.
  moveInside(QPoint(a.right() - width() - 16, a.bottom() - lift - height()));
}

void LessonPanel::moveInside(QPoint p) {
  const QRect a = areaRect();
  if (a.isEmpty()) return;
  // std::clamp needs its upper limit to be no smaller than its lower one. In an area 300 px wide
  // starting at 0, the right limit would be 299 - 8 - 380 = -89; max() raises it to 8, so the left
  // edge stays visible and the panel sticks out on the right.
  const int maxX = std::max(a.left() + kInset, a.right() - kInset - width());
  const int maxY = std::max(a.top() + kInset, a.bottom() - kInset - height());
  move(std::clamp(p.x(), a.left() + kInset, maxX), std::clamp(p.y(), a.top() + kInset, maxY));
}

void LessonPanel::setPlayTestRunning(bool on) {
  playTest_ = on;
  if (!moved_) place();
}

void LessonPanel::setAssistantCollapsed(bool on) {
  assistantCollapsed_ = on;
  if (!moved_) place();
}

bool LessonPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_) {
    // Other kinds of event reach the header too, so m may be read only in the mouse cases.
    auto* m = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (m->button() == Qt::LeftButton) {
          dragging_ = true;
          // The distance from the panel's corner to the cursor, kept for the whole drag. Pressed
          // at global x 500 with the panel at 300 it is 200, so a cursor at 520 puts the panel at
          // 320.
          grab_ = m->globalPosition().toPoint() - pos();
          header_->setCursor(Qt::ClosedHandCursor);
          return true;
        }
        break;
      case QEvent::MouseMove:
        if (dragging_) {
          // Set on movement, not on the press, so a mere click on the header leaves automatic
          // placing on. Nothing here sets it back.
          moved_ = true;
          moveInside(m->globalPosition().toPoint() - grab_);
          return true;
        }
        break;
      case QEvent::MouseButtonRelease:
        if (dragging_) {
          dragging_ = false;
          header_->setCursor(Qt::OpenHandCursor);
          return true;
        }
        break;
      default:
        break;
    }
  } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
             event->type() == QEvent::Show) {
    if (moved_)
      moveInside(pos());
    else
      place();
    // Puts the panel above its siblings again after the change.
    raise();
  }
  // Events of the area and the parent are only watched, so they go on to their own widgets.
  return QFrame::eventFilter(watched, event);
}
}  // namespace tw::editor
