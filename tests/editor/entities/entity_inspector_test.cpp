// The entity inspector offscreen: what a user sees and which undo steps each edit takes.
#include "editor/entities/entity_inspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

#include "editor/entities/effects_section.h"
#include "editor/entities/script_section.h"
#include "editor/support/fake_context.h"

using namespace tw;
using tw::editor::EntityInspector;

namespace {
// Drives the inspector against a document held by a FakeContext. A test selects an entity by id,
// works the child widgets found by object name, then reads back the record, the label texts and
// the undo history. The fixtures fix the ids, sprite sharing and position numbers that the
// expected values rest on, so a change to them shifts results in several tests. A sprite needs at
// least one action here, because the first one becomes its default.
SpriteRecord makeSprite(const std::string& id, const std::string& name, bool solid, int actions) {
  SpriteRecord s;
  s.id = id;
  s.name = name;
  s.solid = solid;
  s.pixels = PixelGrid(8, std::string("..1221.."));
  // Ids count from 0 and names from 1, so "act_sp_bat2" is the action shown as "动作3".
  for (int i = 0; i < actions; ++i)
    s.actions.push_back({"act_" + id + std::to_string(i), "动作" + std::to_string(i + 1), 6, {s.pixels}});
  s.actionId = s.actions.front().id;
  return s;
}

// Entities start out not solid, so a later test can see the flag change when the rock sprite is
// chosen. The position number stays 0 unless given.
EntityRecord makeEntity(const std::string& id, const std::string& sprite, int c, int r, int spawn = 0) {
  EntityRecord e;
  e.id = id;
  e.name = "小怪";
  e.spriteId = sprite;
  e.c = c;
  e.r = r;
  e.spawn = spawn;
  e.solid = false;
  return e;
}

// Builds a new document on each call, so a test can also call it again to get the untouched values
// for comparison.
ProjectDocument document() {
  ProjectDocument doc;
  SpriteRecord blank = makeSprite("blank", "空白", false, 1);
  // Replaces only the sprite's own pixels. The frame inside its action was made earlier from the
  // patterned grid.
  blank.pixels = PixelGrid(8, std::string(8, '.'));
  SpriteRecord bat = makeSprite("sp_bat", "蝙蝠", false, 3);
  bat.behavior = "flyer";
  doc.assets.sprites = {blank, bat, makeSprite("sp_rock", "石头", true, 1)};
  UiWindowRecord hud;
  hud.id = "ui_hud";
  hud.name = "状态栏";
  UiWindowRecord box;
  box.id = "ui_box";
  box.name = "对话框";
  // The pop-up window is second in the list, so a default that simply took the first window would
  // pick "ui_hud" and fail the effects test.
  box.popup = true;
  doc.assets.ui = {hud, box};
  AudioRecord coin;
  coin.id = "au_coin";
  coin.name = "金币";
  coin.kind = "sfx";
  coin.tracks.p1 = "C5:1 E5:1";
  doc.assets.audio = {coin};
  SceneRecord a;
  a.id = "sc_a";
  a.name = "第一关";
  // 32 columns, which is why the column field must stop at 31.
  a.tiles = TileGrid(32, 30, "sky");
  // Three entities share the bat and one uses the rock. That gives "apply to same type" a group of
  // three and a group of one. Only en_b has a position number in this scene.
  a.entities = {makeEntity("en_a", "sp_bat", 3, 4), makeEntity("en_b", "sp_bat", 6, 4, 2),
                makeEntity("en_c", "sp_bat", 9, 4), makeEntity("en_d", "sp_rock", 12, 4)};
  SceneRecord b;
  b.id = "sc_b";
  b.name = "第二关";
  b.tiles = TileGrid(32, 30, "sky");
  // The only position number in the second scene is 5, different from the 2 in the first, so a
  // test can tell which scene a number was taken from.
  b.entities = {makeEntity("en_x", "sp_rock", 1, 1, 5)};
  doc.scenes = {a, b};
  return doc;
}

// Searches all scenes and returns a reference into the document as it stands now, so look the
// entity up again after an edit instead of relying on an old reference.
const EntityRecord& entity(const test::FakeContext& ctx, const std::string& id) {
  for (const auto& s : ctx.document().scenes)
    for (const EntityRecord& e : s->entities)
      if (e.id == id) return e;
  // An unknown id gives a shared empty record, so a wrong id shows up as a failed comparison and
  // not as a crash.
  static EntityRecord none;
  return none;
}

template <class T>
T* child(QWidget& w, const char* name) {
  // The search covers nested children and needs both the type and the object name to match. A miss
  // ends the whole run, so callers can use the pointer without a null check.
  T* c = w.findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("missing widget %s", name);
  return c;
}

// Picks an entry by its stored data, not its visible text. Qt emits activated only for a user's
// choice, not for setCurrentIndex, so it is emitted by hand afterwards. A value that isn't in the
// list fails the test but returns only from this helper.
void choose(QComboBox* combo, const QString& value) {
  int i = combo->findData(value);
  QVERIFY2(i >= 0, qPrintable(value));
  combo->setCurrentIndex(i);
  emit combo->activated(i);
}
}  // namespace

class EntityInspectorTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheSelectedEntity() {
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    QCOMPARE(child<QLabel>(inspector, "inspectorHeader")->text(), QStringLiteral("实体属性"));
    inspector.setEntity("en_b");
    QCOMPARE(child<QLabel>(inspector, "inspectorHeader")->text(), QStringLiteral("实体属性 · en_b"));
    QCOMPARE(child<QLineEdit>(inspector, "entityName")->text(), QStringLiteral("小怪"));
    QCOMPARE(child<QSpinBox>(inspector, "entityCol")->value(), 6);
    QCOMPARE(child<QSpinBox>(inspector, "entityCol")->maximum(), 31);
    QCOMPARE(child<QComboBox>(inspector, "entitySpawn")->currentText(), QStringLiteral("#2"));
    QVERIFY(
        child<QComboBox>(inspector, "entitySprite")->currentText().startsWith(QStringLiteral("蝙蝠 · 飞行")));
    QCOMPARE(child<QLabel>(inspector, "effectSummary")->text(),
             QStringLiteral("只是摆在那里，碰到什么都不发生"));
    QVERIFY(!child<QPushButton>(inspector, "scriptGenerate")->isEnabled());
    QCOMPARE(child<QPushButton>(inspector, "scriptGenerate")->toolTip(),
             QStringLiteral("先在右侧 AI 面板配置模型与 API Key"));
    QVERIFY(!child<QLineEdit>(inspector, "scriptRequest")->isEnabled());
    // An id that matches no entity puts the header back to its text without a selection.
    inspector.setEntity("en_none");
    QCOMPARE(child<QLabel>(inspector, "inspectorHeader")->text(), QStringLiteral("实体属性"));
  }

  void typingTheNameIsOneUndoStep() {
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.show();
    // Keyboard focus needs a window that is really on screen, so the typing tests show the
    // inspector and wait for it before they set focus.
    QVERIFY(QTest::qWaitForWindowExposed(&inspector));
    inspector.setEntity("en_a");
    auto* name = child<QLineEdit>(inspector, "entityName");
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Boss"));
    // The record already holds the full name while the field still has focus, so typing reaches
    // the document without waiting for the field to be left.
    QCOMPARE(entity(ctx, "en_a").name, std::string("Boss"));
    QCOMPARE(ctx.undoLabel(), QStringLiteral("实体名称"));
    // Leaving the field closes the typing session. Four keystrokes still count as one step.
    name->clearFocus();
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);
    // other fields take one step each
    child<QCheckBox>(inspector, "entityDanger")->click();
    QVERIFY(entity(ctx, "en_a").danger);
    QCOMPARE(int(ctx.history().steps().undo_size()), 2);
    QVERIFY(ctx.undo());
    // The first undo takes back the checkbox, the second the whole name, which must then equal the
    // one in a fresh document.
    QVERIFY(ctx.undo());
    QCOMPARE(entity(ctx, "en_a").name, document().scenes[0]->entities[0].name);
  }

  void scriptFieldTypingIsOneStepAndShowsItsStatus() {
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inspector));
    inspector.setEntity("en_a");
    auto* text = child<QPlainTextEdit>(inspector, "scriptText");
    auto* status = child<QLabel>(inspector, "scriptStatus");
    auto* format = child<QPushButton>(inspector, "scriptFormat");
    QCOMPARE(status->text(), QStringLiteral("空脚本"));
    QVERIFY(!format->isEnabled());
    text->setFocus();
    QTRY_VERIFY(text->hasFocus());
    // The closing brace is left out on purpose. Unfinished text is still stored in the record,
    // while the status names the error, formatting is off and the "bad" property is set.
    QTest::keyClicks(text, QStringLiteral("if $A>=3{toast \"ok\""));
    QCOMPARE(ctx.undoLabel(), QStringLiteral("编辑脚本"));
    QCOMPARE(entity(ctx, "en_a").script, std::string("if $A>=3{toast \"ok\""));
    QCOMPARE(status->text(), QStringLiteral("第 1 行：少了结尾的「}」"));
    QVERIFY(!format->isEnabled());
    QVERIFY(text->property("bad").toBool());
    QTest::keyClicks(text, QStringLiteral("}"));
    // Only the outer "if" is counted; the "toast" inside its block is not.
    QCOMPARE(status->text(), QStringLiteral("1 条顶层指令"));
    QVERIFY(format->isEnabled());
    text->clearFocus();  // the typing session ends: one step
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);

    // Formatting is a step of its own on top of the typing, so one undo brings back the text
    // exactly as typed.
    format->click();
    QCOMPARE(entity(ctx, "en_a").script, std::string("if ($A >= 3) {\n  toast \"ok\"\n}"));
    QCOMPARE(text->toPlainText(), QStringLiteral("if ($A >= 3) {\n  toast \"ok\"\n}"));
    QCOMPARE(int(ctx.history().steps().undo_size()), 2);
    QVERIFY(ctx.undo());
    QCOMPARE(entity(ctx, "en_a").script, std::string("if $A>=3{toast \"ok\"}"));
  }

  void insertExampleSetsOrAppends() {
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.setEntity("en_a");
    const std::string example =
        "# 碰到时执行；$A 是工程变量\nadd $A 1\nif $A >= 3 {\n  toast \"集齐 3 个了\"\n}";
    child<QPushButton>(inspector, "scriptExample")->click();
    QCOMPARE(entity(ctx, "en_a").script, example);
    // The two counted commands are "add" and "if". The comment line and the nested "toast" don't
    // count.
    QCOMPARE(child<QLabel>(inspector, "scriptStatus")->text(), QStringLiteral("2 条顶层指令"));
    child<QPushButton>(inspector, "scriptExample")->click();
    // With a script already there, the example is added after a line break and nothing is
    // overwritten. Each click is one undo step.
    QCOMPARE(entity(ctx, "en_a").script, example + "\n" + example);
    QCOMPARE(int(ctx.history().steps().undo_size()), 2);
  }

  void effectsSwitchOnWithTheirDefaults() {
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.setEntity("en_a");
    // Switching this effect on also declares its variable when the project has none. Both changes
    // share one undo step, so a single undo takes back the pair.
    child<QPushButton>(inspector, "effectChip_var")->click();
    // no variables yet: "A" is declared with 0
    QCOMPARE(ctx.document().meta->vars.size(), std::size_t(1));
    QCOMPARE(ctx.document().meta->vars[0].first, std::string("A"));
    QCOMPARE(ctx.document().meta->vars[0].second, 0);
    const auto& fx = entity(ctx, "en_a").effects;
    QCOMPARE(fx.size(), std::size_t(1));
    QCOMPARE(fx[0].var, std::string("A"));
    QCOMPARE(fx[0].amount, 1);
    QVERIFY(fx[0].once);
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);
    QCOMPARE(child<QLabel>(inspector, "effectSummary")->text(),
             QStringLiteral("A +1 · 捡走消失 · 界面文字里写 $A 就会跟着变"));
    QVERIFY(!child<QPushButton>(inspector, "effectChip_none")->isChecked());

    // Effects are stored in the order they were switched on: variable 0, pop-up 1, jump 2, sound
    // 3. The index checks below depend on this click order.
    child<QPushButton>(inspector, "effectChip_popup")->click();
    child<QPushButton>(inspector, "effectChip_spawn")->click();
    child<QPushButton>(inspector, "effectChip_sfx")->click();
    const auto& all = entity(ctx, "en_a").effects;
    QCOMPARE(all.size(), std::size_t(4));
    QCOMPARE(all[1].uiId, std::string("ui_box"));  // the first pop-up window
    QCOMPARE(all[2].spawn, 2);                     // the number another entity uses here
    QVERIFY(!all[2].once);
    QCOMPARE(all[3].audioId, std::string("au_coin"));
    QCOMPARE(child<QComboBox>(inspector, "effectSpawnNumber")->currentText(),
             QStringLiteral("#2（该关卡已有）"));

    // another scene: the number follows the numbers used there
    choose(child<QComboBox>(inspector, "effectSpawnScene"), QStringLiteral("sc_b"));
    // The old number 2 is not used in sc_b, so it is replaced by 5, the number en_x has there.
    QCOMPARE(entity(ctx, "en_a").effects[2].spawn, 5);
    QCOMPARE(entity(ctx, "en_a").effects[2].sceneId, std::string("sc_b"));
    QVERIFY(child<QLabel>(inspector, "effectSummary")
                ->text()
                .contains(QStringLiteral("跳转到位置 #5（其它关卡） · 每次碰到都跳")));

    // a window that is not a pop-up gets the reminder
    choose(child<QComboBox>(inspector, "effectPopup"), QStringLiteral("ui_hud"));
    QVERIFY(child<QLabel>(inspector, "effectSummary")
                ->text()
                .endsWith(QStringLiteral(" · 这块界面还不是弹出型，到「界面」页勾上")));

    child<QPushButton>(inspector, "effectChip_popup")->click();  // off again
    // Clicking an active chip removes just that effect, so four become three.
    QCOMPARE(entity(ctx, "en_a").effects.size(), std::size_t(3));
    // The "none" chip clears everything that is left and shows as checked only when the list is
    // empty.
    child<QPushButton>(inspector, "effectChip_none")->click();
    QVERIFY(entity(ctx, "en_a").effects.empty());
    QVERIFY(child<QPushButton>(inspector, "effectChip_none")->isChecked());
  }

  void variableFieldCleansTypingAndDeclaresOnLeave() {
    QCOMPARE(tw::editor::typedVariableName(QStringLiteral("coins")), QStringLiteral("coins"));
    // A name that is already valid keeps its case, as "coins" does. Otherwise the unusable
    // characters are dropped and the rest is put in capitals: the space and the dash go, leaving
    // "9LIVESX".
    QCOMPARE(tw::editor::typedVariableName(QStringLiteral("9 lives-x")), QStringLiteral("9LIVESX"));
    // The "$" is dropped, and "GOLD_COINS_1" is then cut to its first eight characters.
    QCOMPARE(tw::editor::typedVariableName(QStringLiteral("$gold_coins_1")), QStringLiteral("GOLD_COI"));
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.show();
    inspector.setEntity("en_a");
    // This declares "A", so one variable exists before the typing starts.
    child<QPushButton>(inspector, "effectChip_var")->click();
    auto* var = child<QComboBox>(inspector, "effectVar");
    var->lineEdit()->setFocus();
    var->lineEdit()->selectAll();
    QTest::keyClicks(var->lineEdit(), QStringLiteral("key"));
    QCOMPARE(entity(ctx, "en_a").effects[0].var, std::string("key"));
    // Stands in for leaving the field. The effect follows every key, but the name is declared only
    // now: the list ends up with "A" and "key", without the half-typed "k" and "ke".
    emit var->lineEdit()->editingFinished();
    const auto& vars = ctx.document().meta->vars;
    QCOMPARE(vars.size(), std::size_t(2));
    QCOMPARE(vars[1].first, std::string("key"));
  }

  void spriteAndMotionChoicesBringTheirSettings() {
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.setEntity("en_a");
    // Gives the entity one of the bat's own actions. It would mean nothing on another sprite, so
    // choosing the rock must clear it.
    ctx.setUp([](ProjectDocument& d) { d.scenes[0].edit().entities[0].actionId = "act_sp_bat1"; });
    choose(child<QComboBox>(inspector, "entitySprite"), QStringLiteral("sp_rock"));
    QCOMPARE(entity(ctx, "en_a").spriteId, std::string("sp_rock"));
    QVERIFY(entity(ctx, "en_a").solid);  // the rock blocks
    QVERIFY(entity(ctx, "en_a").actionId.empty());
    choose(child<QComboBox>(inspector, "entityBehavior"), QStringLiteral("orbit"));
    QCOMPARE(entity(ctx, "en_a").behavior, std::string("orbit"));
    // Choosing a motion also writes that motion's own speed and range, so no separate edit is
    // needed.
    QCOMPARE(entity(ctx, "en_a").speed, 0.9);
    QCOMPARE(entity(ctx, "en_a").range, 2.0);
    choose(child<QComboBox>(inspector, "entitySprite"), QStringLiteral("blank"));
    // The inspector is never shown in this test, so isVisible() would be false for every child.
    // isVisibleTo() asks whether the field would appear if the inspector were shown.
    QVERIFY(!child<QComboBox>(inspector, "entityRestAction")->isVisibleTo(&inspector));
  }

  void applyToEntitiesOfTheSameType() {
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.setEntity("en_d");
    auto* button = child<QPushButton>(inspector, "applySameType");
    // en_d is the only entity with the rock sprite, so there is nothing to copy to.
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->toolTip(), QStringLiteral("场景里还没有第二只同类型实体"));
    QCOMPARE(child<QLabel>(inspector, "applyText")->text(),
             QStringLiteral("同类型 = 用同一只精灵的实体；当前场景里只有这一个。"));

    inspector.setEntity("en_a");
    // The button counts the whole group including the selected entity, three in all, while the
    // tooltip counts the two others that will change.
    QCOMPARE(button->text(), QStringLiteral("应用于同类型实体（3 个）"));
    QCOMPARE(button->toolTip(),
             QStringLiteral("把上面的设置复制给另外 2 只同类型实体（名称、位置和位置编号各留各的）"));
    choose(child<QComboBox>(inspector, "entityBehavior"), QStringLiteral("chaser"));
    child<QPushButton>(inspector, "effectChip_var")->click();
    child<QPushButton>(inspector, "scriptExample")->click();
    // Taken after the three edits to en_a, so the difference measures only the copying. Both
    // targets change in one undo step.
    int before = int(ctx.history().steps().undo_size());
    button->click();
    QCOMPARE(int(ctx.history().steps().undo_size()), before + 1);
    QCOMPARE(child<QLabel>(inspector, "applyText")->text(), QStringLiteral("已应用到 2 个同类型实体"));
    const EntityRecord& b = entity(ctx, "en_b");
    QCOMPARE(b.behavior, std::string("chaser"));
    QCOMPARE(b.effects.size(), std::size_t(1));
    QCOMPARE(b.script, entity(ctx, "en_a").script);
    QCOMPARE(b.c, 6);                                               // position stays
    QCOMPARE(b.spawn, 2);                                           // position number stays
    QCOMPARE(entity(ctx, "en_d").behavior, std::string("static"));  // another sprite
    // Selecting another entity replaces the result message with the usual explanation.
    inspector.setEntity("en_b");
    QVERIFY(child<QLabel>(inspector, "applyText")
                ->text()
                .startsWith(QStringLiteral("同类型 = 用同一只精灵的实体；只复制")));
  }

  void cycleAndGunFields() {
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.setEntity("en_a");
    // setValue() emits the same change signal as a user's edit, so these fields need neither focus
    // nor a visible window.
    child<QDoubleSpinBox>(inspector, "entityMoveSec")->setValue(3);
    child<QDoubleSpinBox>(inspector, "entityRestSec")->setValue(1);
    choose(child<QComboBox>(inspector, "entityMoveAction"), QStringLiteral("act_sp_bat2"));
    QCOMPARE(entity(ctx, "en_a").moveSec, 3.0);
    QVERIFY(inspector.findChildren<QLabel*>().size() > 0);
    // The summary sentence is looked for by its text among all labels. It names the chosen action
    // for moving, and the sprite's default for resting because none was picked.
    bool found = false;
    for (QLabel* l : inspector.findChildren<QLabel*>())
      found = found || l->text() == QStringLiteral("运动 3 秒播「动作3」，静止 1 秒播「精灵默认动作」");
    QVERIFY(found);
    auto* gun = child<QCheckBox>(inspector, "gunOn");
    // The gun's settings stay hidden until it is switched on.
    QVERIFY(!child<QComboBox>(inspector, "gunLook")->isVisibleTo(&inspector));
    gun->click();
    QVERIFY(entity(ctx, "en_a").shoot.on);
    QVERIFY(child<QComboBox>(inspector, "gunLook")->isVisibleTo(&inspector));
    QCOMPARE(child<QComboBox>(inspector, "gunLook")->currentText(), QStringLiteral("内置子弹"));
    child<QSpinBox>(inspector, "gunInterval")->setValue(30);
    QCOMPARE(entity(ctx, "en_a").shoot.interval, 30);
  }

  void screenshot() {
    QString dir = qEnvironmentVariable("TW_SHOT_DIR");
    // Runs only when an output folder is given, so a normal run leaves no pictures behind.
    if (dir.isEmpty()) QSKIP("set TW_SHOT_DIR to write a screenshot");
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.resize(380, 2200);
    inspector.setEntity("en_a");
    child<QPushButton>(inspector, "effectChip_var")->click();
    child<QPushButton>(inspector, "effectChip_spawn")->click();
    child<QCheckBox>(inspector, "gunOn")->click();
    // The block is left unclosed so that the picture shows the script field in its error state.
    ctx.setUp([](ProjectDocument& d) {
      d.scenes[0].edit().entities[0].script = "add $A 1\nif $A >= 3 {\n  toast \"x\"\n";
    });
    inspector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inspector));
    // Grabs the widget inside the scroll area, so the picture holds the full content and not just
    // the part in view.
    QWidget* content = inspector.findChild<QScrollArea*>()->widget();
    QVERIFY(content->grab().save(dir + "/entity_inspector.png"));
    inspector.resize(420, 640);
    // Lets the pending resize and layout events run before the second picture is taken at window
    // size.
    QCoreApplication::processEvents();
    QVERIFY(inspector.grab().save(dir + "/entity_inspector_window.png"));
  }
};

QTEST_MAIN(EntityInspectorTest)
#include "entity_inspector_test.moc"
