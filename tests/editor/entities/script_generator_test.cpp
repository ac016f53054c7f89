// The script row of the entity inspector against a scripted model server on 127.0.0.1: off
// until the model is configured, "生成中…" with "取消" while it runs, the script landing on the
// entity it was asked for as one undo step, dropped when that entity is gone.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "../../platform/script_http_server.h"
#include "core/model/queries.h"
#include "editor/assistant/ai_services.h"
#include "editor/entities/entity_inspector.h"
#include "editor/support/fake_context.h"

using namespace tw;
using tw::editor::EntityInspector;

namespace {
// Runs the script row against a local server that gives prepared answers. A test saves the model
// settings, opens the inspector on en_a, clicks generate, and then waits with the QTRY macros,
// which keep the event loop turning so the reply can arrive. Results are read from the document,
// the undo count and the hint label. The scene has two entities, so a script landing on the wrong
// one is noticed.
ProjectDocument document() {
  ProjectDocument doc;
  SceneRecord a;
  a.id = "sc_a";
  a.name = "第一关";
  a.tiles = TileGrid(32, 30, "sky");
  for (const char* id : {"en_a", "en_b"}) {
    EntityRecord e;
    e.id = id;
    e.name = "金币";
    a.entities.push_back(e);
  }
  doc.scenes = {a};
  doc.meta.edit().vars = {{"A", 0}};
  return doc;
}

// Returns null once the entity has been deleted. Only the first scene is searched, which is the
// only one here.
const EntityRecord* entity(const test::FakeContext& ctx, const std::string& id) {
  for (const EntityRecord& e : ctx.document().scenes[0]->entities)
    if (e.id == id) return &e;
  return nullptr;
}

// Wraps the text in the JSON shape of a chat completion: one choice with one assistant message.
QByteArray chat_answer(const std::string& content) {
  return QByteArray::fromStdString(dump_json(Json{
      {"choices", Json::array({Json{{"message", Json{{"role", "assistant"}, {"content", content}}}}})}}));
}

template <class T>
T* child(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("missing widget %s", name);
  return c;
}

// Saves into the shared settings, which the inspector reads without being handed them. They
// outlast a test, so each one calls this before it builds its inspector.
void configure(const test::ScriptServer& server, bool withKey = true) {
  AiSettings s;
  s.provider = "custom";
  s.baseUrl = (server.base() + "/v1").toStdString();
  s.model = "m-1";
  s.apiKey = withKey ? "sk-row" : "";
  tw::editor::aiServices().save(s);
}
}  // namespace

class ScriptGeneratorTest : public QObject {
  Q_OBJECT

 private slots:
  void landsOnTheEntityAskedForAsOneStep() {
    // The answer comes in a code fence. The script expected below has only the two lines inside
    // it.
    test::ScriptServer server(
        {test::answer(200, "application/json", chat_answer("```\nadd $A 1\nhide\n```"))});
    configure(server, false);
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.setEntity("en_a");
    auto* generate = child<QPushButton>(inspector, "scriptGenerate");
    auto* request = child<QLineEdit>(inspector, "scriptRequest");
    QVERIFY(!generate->isEnabled());
    // Saving the key while the inspector is open must switch the row on at once, without selecting
    // the entity again.
    configure(server);
    QVERIFY(generate->isEnabled());
    QVERIFY(request->isEnabled());

    request->setText(QStringLiteral("捡到加一分然后消失"));
    generate->click();
    QCOMPARE(generate->text(), QStringLiteral("生成中…"));
    QVERIFY(!generate->isEnabled());
    QVERIFY(!child<QPushButton>(inspector, "scriptGenerateCancel")->isHidden());
    inspector.setEntity("en_b");  // the user moves on; the answer still goes to en_a
    // Counted while the request is still running, so the one extra step can only be the script
    // being written.
    const std::size_t steps = ctx.undoSteps();
    QTRY_COMPARE(entity(ctx, "en_a")->script, std::string("add $A 1\nhide"));
    QCOMPARE(entity(ctx, "en_b")->script, std::string());
    QCOMPARE(ctx.undoSteps(), steps + 1);
    QCOMPARE(generate->text(), QStringLiteral("AI 生成脚本"));
    QVERIFY(child<QPushButton>(inspector, "scriptGenerateCancel")->isHidden());
    ctx.undo();
    QCOMPARE(entity(ctx, "en_a")->script, std::string());
    // Checks what the server really received: the typed wish must be part of the request.
    const QString user = QString::fromUtf8(server.requests()[0]);
    QVERIFY(user.contains(QStringLiteral("用户需求：捡到加一分然后消失")));
  }

  void cancelledOrGoneChangesNothing() {
    test::ScriptServer server({test::Script{{}, true}});
    configure(server);
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.setEntity("en_a");
    child<QLineEdit>(inspector, "scriptRequest")->setText(QStringLiteral("开门"));
    child<QPushButton>(inspector, "scriptGenerate")->click();
    // Waits until the request has reached the server, so that cancelling hits a running request
    // and not one still to be sent.
    QTRY_COMPARE(server.requests().size(), std::size_t(1));
    child<QPushButton>(inspector, "scriptGenerateCancel")->click();
    QTRY_COMPARE(child<QLabel>(inspector, "scriptGeneratorHint")->text(), QStringLiteral("已取消。"));
    QVERIFY(child<QPushButton>(inspector, "scriptGenerate")->isEnabled());

    server.set_scripts({test::answer(200, "application/json", chat_answer("stop"))});
    const std::size_t steps = ctx.undoSteps();
    // The wish typed earlier is still in the field, so it needn't be entered again.
    child<QPushButton>(inspector, "scriptGenerate")->click();
    // Removes en_a as a normal undoable edit. No events run between the click and this call, so
    // the reply can't be handled before the entity is gone.
    ctx.apply(QStringLiteral("删除实体"), [](ProjectDocument& d) {
      auto& es = d.scenes[0].edit().entities;
      es.erase(es.begin());
    });
    QVERIFY(!child<QPushButton>(inspector, "scriptGenerateCancel")->isHidden());
    // The cancel button disappears when the request ends, which makes it the signal that the
    // answer has been dealt with.
    QTRY_VERIFY(child<QPushButton>(inspector, "scriptGenerateCancel")->isHidden());
    QCOMPARE(child<QLabel>(inspector, "scriptGeneratorHint")->text(),
             QStringLiteral("脚本写好时那个实体已经不在了，没有写入。"));
    QCOMPARE(ctx.undoSteps(), steps + 1);  // only the delete
  }

  void errorsShownUnderTheRow() {
    // The reply is a plain sentence and not a script, so it must end in a hint and never reach the
    // entity.
    test::ScriptServer server({test::answer(200, "application/json", chat_answer("我不会写这个。"))});
    configure(server);
    test::FakeContext ctx(document());
    EntityInspector inspector(ctx);
    inspector.setEntity("en_a");
    // An empty wish is turned down at once with a hint. The server's single answer is left for the
    // second click.
    child<QPushButton>(inspector, "scriptGenerate")->click();  // nothing typed
    QCOMPARE(child<QLabel>(inspector, "scriptGeneratorHint")->text(),
             QStringLiteral("先写一句需求，例如「集齐 3 个金币后开门」"));
    child<QLineEdit>(inspector, "scriptRequest")->setText(QStringLiteral("开门"));
    child<QPushButton>(inspector, "scriptGenerate")->click();
    QTRY_COMPARE(child<QLabel>(inspector, "scriptGeneratorHint")->text(),
                 QStringLiteral("AI 没有返回脚本，换个说法再试一次"));
    QCOMPARE(entity(ctx, "en_a")->script, std::string());
  }
};

QTEST_MAIN(ScriptGeneratorTest)
#include "script_generator_test.moc"
