#include "editor/shell/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace tw::editor {
namespace {

// The field a wheel event over `o` would change: a combo box, spin box or slider (not a scroll
// bar), or the line edit inside one of them.
QWidget* guardedField(QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  for (int depth = 0; w && depth < 2; ++depth, w = w->parentWidget()) {
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) return w;
    if (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w)) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool isGuardedType(QObject* o) {
  return qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o) ||
         (qobject_cast<QAbstractSlider*>(o) && !qobject_cast<QScrollBar*>(o));
}

// Whether the bar can still move in the wheel's direction (wheel up = towards the minimum).
bool canScroll(const QScrollBar* bar, int delta) {
  if (!bar || !bar->isVisibleTo(bar->parentWidget()) || bar->maximum() <= bar->minimum()) return false;
  return delta > 0 ? bar->value() > bar->minimum() : bar->value() < bar->maximum();
}

// Hands the wheel to the nearest enclosing scroll area that can still scroll that way.
void scrollSurroundings(QWidget* field, const QWheelEvent* wheel) {
  const QPoint angle = wheel->angleDelta();
  const bool sideways = std::abs(angle.x()) > std::abs(angle.y());
  const int delta = sideways ? angle.x() : angle.y();
  for (QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    if (area && canScroll(sideways ? area->horizontalScrollBar() : area->verticalScrollBar(), delta)) {
      QWidget* vp = area->viewport();
      const QPointF global = wheel->globalPosition();
      QWheelEvent copy(vp->mapFromGlobal(global), global, wheel->pixelDelta(), angle, wheel->buttons(),
                       wheel->modifiers(), wheel->phase(), wheel->inverted(),
                       Qt::MouseEventSynthesizedByApplication);
      QCoreApplication::sendEvent(vp, &copy);
      return;
    }
    if (w->isWindow()) return;
  }
}

class WheelGuard final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      // A wheel turn must not give these the focus either (Qt's default for them does).
      if (isGuardedType(watched)) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
      }
      return false;
    }
    if (event->type() != QEvent::Wheel) return false;
    QWidget* field = guardedField(watched);
    if (!field || field->hasFocus()) return false;
    scrollSurroundings(field, static_cast<QWheelEvent*>(event));
    return true;  // the field keeps its value
  }
};

}  // namespace

void installWheelGuard() {
  static WheelGuard* guard = nullptr;
  if (guard || !qApp) return;
  guard = new WheelGuard(qApp);
  qApp->installEventFilter(guard);
}

}  // namespace tw::editor
