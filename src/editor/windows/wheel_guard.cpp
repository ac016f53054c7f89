/*
 * Puts one shared event filter on spin boxes and combo boxes, which stops wheel events for a
 * widget without focus so that its value stays put. guardWheel() walks the children present at the
 * time of the call, so it has to run after they are created.
 */
#include "editor/windows/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tw::editor {
namespace {
class WheelGuard final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Wheel) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && !w->hasFocus()) {
        event->ignore();  // passes on to the scroll area
        return true;
      }
    }
    return false;
  }
};

void guard(QWidget* w, QObject* filter) {
  // Makes repeated calls on the same tree harmless.
  if (w->property("twWheelGuard").toBool()) return;
  w->setProperty("twWheelGuard", true);
  // StrongFocus leaves out focus by wheel, so a wheel turn cannot itself grant the focus that the
  // filter tests.
  w->setFocusPolicy(Qt::StrongFocus);
  w->installEventFilter(filter);
}
}  // namespace

void guardWheel(QWidget* root) {
  static WheelGuard* filter = new WheelGuard;  // shared, lives as long as the program
  if (qobject_cast<QAbstractSpinBox*>(root) || qobject_cast<QComboBox*>(root)) guard(root, filter);
  for (auto* w : root->findChildren<QAbstractSpinBox*>()) guard(w, filter);
  for (auto* w : root->findChildren<QComboBox*>()) guard(w, filter);
}
}  // namespace tw::editor
