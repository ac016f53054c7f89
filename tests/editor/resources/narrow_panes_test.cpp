// Every pane of the resource panel fits the panel's narrowest width (340 px) and its widest
// (400 px): nothing asks for more width than that, and no visible control sticks out on the right.
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/model/builders.h"
#include "editor/entities/entity_inspector.h"
#include "editor/resources/animations_pane.h"
#include "editor/resources/images_pane.h"
#include "editor/resources/sprites_pane.h"
#include "editor/scene/entity_list.h"
#include "editor/scene/scene_editor.h"
#include "editor/shell/theme.h"
#include "editor/support/fake_context.h"
#include "editor/windows/windows_pane.h"

using namespace tw;
using namespace tw::editor;

namespace {
// A project at the edge of what the panes show: long names, full action and frame strips,
// the largest sprite canvas, and a scene crowded with entities.
ProjectDocument crowdedProject(std::string& spriteId) {
  ProjectDocument doc = create_project({});
  SpriteRecord s = new_sprite(doc, "一个名字特别特别长的精灵角色");
  PixelGrid big(32, std::string(32, '1'));
  s.pixels = big;
  s.actions.front().frames.assign(8, big);
  s.actions.front().name = "很长很长的动作名称";
  while (s.actions.size() < 7) {
    SpriteAction a = s.actions.front();
    a.id += std::to_string(s.actions.size());
    s.actions.push_back(a);
  }
  spriteId = s.id;
  doc.assets.sprites.emplace_back(s);
  std::string image = doc.assets.images.front()->id;
  AnimationRecord anim = new_animation(doc, "一段名字很长很长的动画", image);
  anim.frames.assign(16, image);
  doc.assets.animations.emplace_back(anim);
  if (!doc.scenes.empty()) {
    auto& scene = doc.scenes.front().edit();
    for (int i = 0; i < 10; ++i) {
      EntityRecord e = new_entity(doc, spriteId, i, 2);
      e.id += std::to_string(i);
      e.name = "名字很长的实体角色" + std::to_string(i);
      e.spawn = i + 10;
      scene.entities.push_back(e);
    }
  }
  return doc;
}

// The pane must not need more than `width`, and once laid out at that width every visible
// control lies inside it and every scrolled body fits its viewport.
void checkFits(QWidget* pane, int width, const char* what) {
  QWidget host;
  auto* l = new QVBoxLayout(&host);
  l->setContentsMargins(0, 0, 0, 0);
  pane->setParent(&host);
  l->addWidget(pane);
  host.setFixedSize(width, 700);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  QCoreApplication::processEvents();
  QVERIFY2(pane->minimumSizeHint().width() <= width,
           qPrintable(QStringLiteral("%1 needs %2 px").arg(what).arg(pane->minimumSizeHint().width())));
  for (QScrollArea* area : pane->findChildren<QScrollArea*>()) {
    QWidget* body = area->widget();
    if (!body || !area->isVisibleTo(&host)) continue;
    int room = area->viewport()->width();
    QVERIFY2(body->minimumSizeHint().width() <= room,
             qPrintable(QStringLiteral("%1 body needs %2 px of %3").arg(what).arg(body->minimumSizeHint().width()).arg(room)));
    QVERIFY2(body->width() <= room, qPrintable(QStringLiteral("%1 body is %2 px wide").arg(what).arg(body->width())));
  }
  for (QWidget* w : pane->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&host) || w->isWindow() || qobject_cast<QScrollBar*>(w)) continue;
    QWidget* p = w->parentWidget();
    if (!p || p->inherits("QAbstractItemView") || p->inherits("QAbstractScrollArea")) continue;
    if (p->objectName() == QLatin1String("qt_scrollarea_viewport")) continue;
    int right = w->mapTo(&host, QPoint(w->width(), 0)).x();
    QVERIFY2(right <= width + 1,
             qPrintable(QStringLiteral("%1: %2 \"%3\" ends at %4 px").arg(what, w->metaObject()->className(), w->objectName()).arg(right)));
  }
  pane->setParent(nullptr);
}
}  // namespace

class NarrowPanesTest : public QObject {
  Q_OBJECT
 private slots:
  // The window's style sheet sets the font size and paddings that decide the real widths.
  void initTestCase() { applyTheme(Theme::Light); }

  void panesFitThePanel_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrowest") << 340;
    QTest::newRow("widest") << 400;
  }

  void panesFitThePanel() {
    QFETCH(int, width);
    std::string spriteId;
    test::FakeContext ctx(crowdedProject(spriteId));
    {
      ImagesPane pane(ctx, {});
      checkFits(&pane, width, "images");
    }
    {
      AnimationsPane pane(ctx, {});
      pane.select(ctx.document().assets.animations.back()->id);
      checkFits(&pane, width, "animations");
    }
    {
      SpritesPane pane(ctx, {});
      pane.select(spriteId);
      checkFits(&pane, width, "sprites");
    }
    {
      EntityInspector pane(ctx);
      pane.setEntity(ctx.document().scenes.front()->entities.back().id);
      checkFits(&pane, width, "entity inspector");
    }
    {
      SceneEditor editor(ctx);
      EntityList list(ctx, editor);
      list.selectEntity(ctx.document().scenes.front()->entities.back().id);
      checkFits(&list, width, "entity list");
    }
    {
      // A pop-up with three choices shows every row of the windows tab.
      ProjectDocument doc = ctx.document();
      auto& w = doc.assets.ui.front().edit();
      w.name = "一个名字特别特别长的对话框界面";
      w.popup = true;
      w.choices = {{"1 PLAYER", {"players", "", 1, 1}}, {"MORE", {"var", "A", -5, 2}}, {"", {}}};
      doc.meta.edit().vars = {{"A", 1}, {"SCORE", 2}, {"COINS", 3}, {"LIVES", 4}, {"TIME", 5}};
      test::FakeContext windows(doc);
      WindowsPane pane(windows);
      pane.select(w.id);
      checkFits(&pane, width, "windows");
    }
  }
};

QTEST_MAIN(NarrowPanesTest)
#include "narrow_panes_test.moc"
