// The project settings page in a real editor session: typing is one undo step per focus session,
// settings changes are undo steps of their own, the variables panel and the scene table.
#include "editor/settings/project_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "core/model/builders.h"
#include "core/model/project_settings.h"
#include "editor/resources/colour_picker.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/shell_fakes.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

// Runs the project settings page on an EditorSession and checks how its edits land in the undo
// history. Edits come in two ways, typed or clicked in the page's widgets and applied straight to
// the session, and both end up as steps that the tests walk back one by one. Every test makes its
// own session and, where it needs one, a page declared after it, so the page is destroyed first.
class ProjectPageTest : public QObject {
  Q_OBJECT
  FileStorage storage_;
  // Handed to each session, so it lives in the test object, which outlives the sessions local to
  // the tests.
  MemoryPreferences prefs_;
  ManualTimer timer_;

  std::unique_ptr<EditorSession> session(ProjectDocument doc = create_project()) {
    return std::make_unique<EditorSession>(OpenRequest{std::move(doc), {}}, storage_, prefs_, &timer_);
  }

 private slots:
  void typingIsOneUndoStepAndDoesNotSwallowEarlierEdits() {
    auto s = session();
    ProjectPage page(*s);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // An earlier edit of its own.
    s->apply(QStringLiteral("新建变量"), [](ProjectDocument& d) { d.meta.edit().vars.emplace_back("A", 1); });
    auto* name = page.findChild<QLineEdit*>(QStringLiteral("twProjectName"));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Hero"));
    QCOMPARE(s->document().meta->name, std::string("Hero"));
    auto* note = page.findChild<QLineEdit*>(QStringLiteral("twProjectNote"));
    note->setFocus();  // ends the name's focus session
    QTest::keyClicks(note, QStringLiteral("run"));
    QCOMPARE(s->document().meta->note, std::string("run"));
    // Taking the focus off the note ends its focus session, so the next undo removes the whole of
    // "run" and leaves the name alone.
    page.setFocus();
    s->undo();
    QCOMPARE(s->document().meta->note, std::string());
    QCOMPARE(s->document().meta->name, std::string("Hero"));
    s->undo();  // the whole typed name at once
    QCOMPARE(s->document().meta->name, std::string("未命名工程"));
    // The field has to follow the undo too, not only the document.
    QCOMPARE(name->text(), QStringLiteral("未命名工程"));
    QCOMPARE(s->document().meta->vars.size(), std::size_t(1));  // the earlier edit stays
    s->undo();
    QVERIFY(s->document().meta->vars.empty());
  }

  void shellMetaAndPaletteChangesAreUndoSteps() {
    auto s = session();
    s->apply(QStringLiteral("改名"), [](ProjectDocument& d) { d.meta.edit().name = "一"; });
    s->apply(QStringLiteral("备注"), [](ProjectDocument& d) { d.meta.edit().note = "二"; });
    // Sets colour 0 of background palette 2, yet the loop below expects it in every background
    // palette, because they share that colour.
    s->apply(QStringLiteral("调色板"), [](ProjectDocument& d) { set_palette_colour(d, false, 2, 0, 0x21); });
    for (const auto& p : s->document().palettes->bg) QCOMPARE(p[0], 0x21);
    s->undo();
    // One undo takes back the colour alone; the note and the name are steps of their own.
    QVERIFY(s->document().palettes->bg[0][0] != 0x21);
    QCOMPARE(s->document().meta->note, std::string("二"));
    s->undo();
    QCOMPARE(s->document().meta->note, std::string());
    QCOMPARE(s->document().meta->name, std::string("一"));
  }

  void variablesPanelAddsRenamesAndStopsAtTwenty() {
    ProjectDocument doc = create_project();
    // The gap between B and D is deliberate: the new variable must take the first free letter, C,
    // and not E.
    doc.meta.edit().vars = {{"A", 0}, {"B", 5}, {"D", 0}};
    auto s = session(doc);
    ProjectPage page(*s);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* add = page.findChild<QPushButton*>(QStringLiteral("twNewVariable"));
    add->click();
    QCOMPARE(s->document().meta->vars.back().first, std::string("C"));
    // Lets pending events run before the row's field is looked up by name.
    QCoreApplication::processEvents();
    auto* nameB = page.findChild<QLineEdit*>(QStringLiteral("twVarName1"));
    QVERIFY(nameB);
    nameB->setFocus();
    nameB->selectAll();
    QTest::keyClicks(nameB, QStringLiteral("A"));  // taken: ignored
    QTest::keyClick(nameB, Qt::Key_Return);
    QCOMPARE(s->document().meta->vars[1].first, std::string("B"));
    QCOMPARE(nameB->text(), QStringLiteral("B"));
    nameB->selectAll();
    QTest::keyClicks(nameB, QStringLiteral("$coins"));
    QTest::keyClick(nameB, Qt::Key_Return);
    // The leading $ is dropped from the typed name, and the variable keeps its place and its value
    // 5 through the rename.
    QCOMPARE(s->document().meta->vars[1], (std::pair<std::string, int>{"coins", 5}));
    QCoreApplication::processEvents();
    auto* value = page.findChild<QSpinBox*>(QStringLiteral("twVarValue1"));
    QVERIFY(value);
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("42"));
    // Leaving the spin box closes its edit, so the undo below goes from 42 straight to 5 without
    // stopping at 4.
    page.setFocus();
    QCOMPARE(s->document().meta->vars[1].second, 42);
    s->undo();  // typing "42" was one step
    QCOMPARE(s->document().meta->vars[1].second, 5);
    while (s->document().meta->vars.size() < 20) add->click();
    // Twenty variables is the limit. The button goes off there and comes back as soon as a delete
    // leaves 19.
    QVERIFY(!add->isEnabled());
    QCoreApplication::processEvents();
    auto* del = page.findChild<QPushButton*>(QStringLiteral("twVarDelete0"));
    QCOMPARE(del->toolTip(), QStringLiteral("删除 $A（界面文字里的 $A 会原样留着）"));
    del->click();
    QCOMPARE(s->document().meta->vars.size(), std::size_t(19));
    QVERIFY(add->isEnabled());
  }

  void palettesAndSceneTable() {
    ProjectDocument doc = create_project();
    // A new project already has one scene, so 15 more make the 16 that the label and the open
    // buttons must show.
    for (int i = 0; i < 15; ++i)
      doc.scenes.push_back(new_scene(doc, "关卡 " + std::to_string(i + 2), "large"));
    auto s = session(doc);
    ProjectPage page(*s);
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("twFigure0"))->text(), QStringLiteral("16 个"));
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("twFigure1"))->text(), QStringLiteral("58,560"));
    auto* backdrop = page.findChild<ColourPicker*>(QStringLiteral("twColour_bg_3_0"));
    // Sends the picker's signal directly, as if a colour had been chosen. It belongs to palette 3,
    // but the colour is shared, so palette 0's picker must show it as well.
    emit backdrop->colourChosen(0x2c);
    for (const auto& p : s->document().palettes->bg) QCOMPARE(p[0], 0x2c);
    QCOMPARE(page.findChild<ColourPicker*>(QStringLiteral("twColour_bg_0_0"))->colour(), 0x2c);
    const auto opens = page.findChildren<QPushButton*>(QStringLiteral("twOpenScene"));
    QCOMPARE(opens.size(), 16);
    // The buttons are expected in document order, so the fourth one opens scenes[3].
    opens[3]->click();
    QCOMPARE(s->currentSceneId(), s->document().scenes[3]->id);
  }
};

QTEST_MAIN(ProjectPageTest)
#include "project_page_test.moc"
