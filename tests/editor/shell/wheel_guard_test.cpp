// The mouse wheel in the real editor window (offscreen): over a drop-down, spin box or slider
// that does not have the focus it scrolls the surrounding area and leaves the value alone; once
// the field has the focus the wheel changes it. Widgets made after the window opened (a dialog)
// are covered as well.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/model/builders.h"
#include "core/util/clock.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/standard_views.h"
#include "editor/support/window_fixture.h"
#include "shell_fakes.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

namespace {
// One notch down (towards the end of the list or page) over the middle of `w`.
void wheelDown(QWidget* w) {
  const QPoint p = w->rect().center();
  QWheelEvent wheel(p, w->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &wheel);
}

QScrollArea* enclosingScrollArea(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
  return nullptr;
}
}  // namespace

class WheelGuardTest : public QObject, public WindowFixture {
  Q_OBJECT
  // Every visible field of `T` in the open pane whose scroll area can scroll down.
  template <class T>
  QList<T*> scrollableFields() {
    QList<T*> out;
    for (T* f : window_->findChildren<T*>()) {
      QScrollArea* area = enclosingScrollArea(f);
      if (!f->isVisible() || !area) continue;
      QScrollBar* bar = area->verticalScrollBar();
      bar->setValue(bar->minimum());
      if (bar->maximum() > bar->minimum()) out << f;
    }
    return out;
  }

 private slots:
  void initTestCase() { installStandardViews(); }
  void init() {
    QVERIFY(showWindow({1280, 700}));
    window_->openDocument(OpenRequest{create_project({}), {}});
    QVERIFY(window_->editorView());
  }
  void cleanup() { closeWindow(); }

  // The toolbar's game mode: one notch used to switch the whole project's mode.
  void toolbarModeKeepsItsValue() {
    auto* mode = window_->findChild<QComboBox*>(QStringLiteral("modeChoice"));
    QVERIFY(mode && mode->isVisible());
    const std::string before = session().document().meta->mode;
    const int index = mode->currentIndex();
    wheelDown(mode);
    wheelDown(mode);
    QCOMPARE(mode->currentIndex(), index);
    QCOMPARE(session().document().meta->mode, before);
    QVERIFY(!session().canUndo());
  }

  // The sprite inspector: speed and range spin boxes and the size drop-downs sit in the pane's
  // scroll area; the wheel scrolls it.
  void inspectorFieldsScrollThePane() {
    session().setResourceTab(QStringLiteral("sprites"));
    QTest::qWait(20);
    const QList<QDoubleSpinBox*> spins = scrollableFields<QDoubleSpinBox>();
    const QList<QComboBox*> combos = scrollableFields<QComboBox>();
    QVERIFY2(!spins.isEmpty(), "no spin box in a scrolling pane");
    QVERIFY2(!combos.isEmpty(), "no drop-down in a scrolling pane");
    for (QDoubleSpinBox* spin : spins) {
      QScrollBar* bar = enclosingScrollArea(spin)->verticalScrollBar();
      bar->setValue(bar->minimum());
      const double value = spin->value();
      wheelDown(spin);
      QCOMPARE(spin->value(), value);
      QVERIFY2(bar->value() > bar->minimum(), "the pane did not scroll");
    }
    for (QComboBox* combo : combos) {
      QScrollBar* bar = enclosingScrollArea(combo)->verticalScrollBar();
      bar->setValue(bar->minimum());
      const int index = combo->currentIndex();
      wheelDown(combo);
      QCOMPARE(combo->currentIndex(), index);
      QVERIFY2(bar->value() > bar->minimum(), "the pane did not scroll");
    }
    QVERIFY(!session().canUndo());
  }

  // A wheel turn does not give the field the focus, and once the user focused it the wheel
  // changes it as usual.
  void aFocusedFieldTakesTheWheel() {
    session().setResourceTab(QStringLiteral("sprites"));
    QTest::qWait(20);
    const QList<QDoubleSpinBox*> spins = scrollableFields<QDoubleSpinBox>();
    QVERIFY(!spins.isEmpty());
    QDoubleSpinBox* spin = spins.front();
    QCOMPARE(spin->focusPolicy(), Qt::StrongFocus);
    spin->setValue(1.0);
    spin->setFocus(Qt::MouseFocusReason);
    QVERIFY(spin->hasFocus());
    wheelDown(spin);
    QVERIFY(spin->value() < 1.0);
  }

  // A dialog made later, with its own scroll area: covered without any set-up of its own.
  void widgetsMadeLaterAreCovered() {
    QDialog dialog(window_.get());
    auto* layout = new QVBoxLayout(&dialog);
    auto* area = new QScrollArea(&dialog);
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    auto* spin = new QSpinBox(content);
    spin->setValue(5);
    auto* combo = new QComboBox(content);
    combo->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    v->addWidget(spin);
    v->addWidget(combo);
    v->addSpacing(2000);
    area->setWidget(content);
    layout->addWidget(area);
    dialog.resize(300, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QScrollBar* bar = area->verticalScrollBar();
    wheelDown(spin);
    QCOMPARE(spin->value(), 5);
    const int afterSpin = bar->value();
    QVERIFY(afterSpin > 0);
    wheelDown(combo);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(bar->value() > afterSpin);
  }
};

QTEST_MAIN(WheelGuardTest)
#include "wheel_guard_test.moc"
