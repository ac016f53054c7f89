// How the right panel's controls look under each theme's style sheet, drawn offscreen: palette
// cards follow the theme, spin boxes show both arrows, a checkbox stands out from the dark
// panel, and the entity list keeps a left margin like the inspector below it.
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include "core/model/builders.h"
#include "editor/resources/palette_picker.h"
#include "editor/scene/entity_list.h"
#include "editor/scene/scene_editor.h"
#include "editor/shell/theme.h"
#include "editor/support/fake_context.h"

using namespace tw;
using namespace tw::editor;

namespace {
// The share of pixels in `area` of `img` that differ clearly from `ground`.
double inkShare(const QImage& img, QRect area, QColor ground) {
  int ink = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x, ++all) {
      const QColor c = img.pixelColor(x, y);
      const int d = std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                    std::abs(c.blue() - ground.blue());
      ink += d > 90;
    }
  return all ? double(ink) / all : 0;
}

QImage shot(QWidget* w) {
  w->show();
  QTest::qWait(10);
  return w->grab().toImage();
}
}  // namespace

class PanelLookTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { applyTheme(Theme::Light); }

  // An unused palette card is drawn on the theme's panel colour, not a fixed dark grey.
  void paletteCardsFollowTheTheme() {
    for (Theme theme : {Theme::Light, Theme::Dark}) {
      applyTheme(theme);
      PaletteCard card(1, nullptr);
      card.resize(300, 44);
      card.setPalette({15, 7, 23, 40}, false, {0, 1, 2, 3});
      const QImage img = shot(&card);
      const QColor inside = img.pixelColor(card.width() - 8, card.height() / 2);
      QCOMPARE(inside.name(), themeColours(theme).panelAlt.name());
    }
  }

  // Both spin box arrows are drawn: ink in the upper and the lower half of the button column.
  void spinBoxesShowBothArrows() {
    for (Theme theme : {Theme::Light, Theme::Dark}) {
      applyTheme(theme);
      QWidget host;
      auto* spin = new QSpinBox(&host);
      spin->setGeometry(0, 0, 120, 30);
      const QImage img = shot(&host);
      const QColor ground = themeColours(theme).panelAlt;
      const QRect up(spin->width() - 14, 4, 10, 10), down(spin->width() - 14, 16, 10, 10);
      QVERIFY2(inkShare(img, up, ground) > 0.05, "no up arrow");
      QVERIFY2(inkShare(img, down, ground) > 0.05, "no down arrow");
    }
  }

  // An unticked checkbox has a visible frame on the dark panel.
  void checkboxIsVisibleInTheDarkTheme() {
    applyTheme(Theme::Dark);
    QWidget host;
    host.setAttribute(Qt::WA_StyledBackground);
    host.setStyleSheet(QStringLiteral("background: %1;").arg(themeColours(Theme::Dark).panel.name()));
    auto* box = new QCheckBox(QStringLiteral("不可通行（碰撞）"), &host);
    box->setGeometry(0, 0, 200, 24);
    const QImage img = shot(&host);
    const QRect indicator(0, 2, 18, 20);
    QVERIFY2(inkShare(img, indicator, themeColours(Theme::Dark).panel) > 0.08, "the box is not visible");
  }

  // The entity list's buttons start inside a margin, as the inspector's fields do.
  void entityListHasALeftMargin() {
    test::FakeContext ctx(create_project({}));
    SceneEditor editor(ctx);
    EntityList list(ctx, editor);
    list.resize(360, 500);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    auto* beside = list.findChild<QPushButton*>(QStringLiteral("placeBesideSpawn"));
    QVERIFY(beside && beside->isVisible());
    QVERIFY(beside->mapTo(&list, QPoint(0, 0)).x() >= 8);
  }
};

QTEST_MAIN(PanelLookTest)
#include "panel_look_test.moc"
