// The model-backed music writer, called off the interface thread as the audio panel calls it,
// against a scripted server on 127.0.0.1: the service's piece, the local one when the answer
// is unusable, and a cancel while the service is silent.
#include "editor/assistant/model_music_writer.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include "../../platform/script_http_server.h"
#include "editor/assistant/ai_services.h"

using namespace tw;

namespace {
// Checks where a piece of music came from by the source field, "model" or "local", after saving
// settings that point at a scripted server. chat_answer wraps the model's text as a chat
// completion. run calls the writer on a pool thread and keeps processing events on the calling
// thread until the result is there, because timers of that thread, such as the one that cancels,
// fire only while its events are processed.
QByteArray chat_answer(const std::string& content) {
  return QByteArray::fromStdString(dump_json(Json{
      {"choices", Json::array({Json{{"message", Json{{"role", "assistant"}, {"content", content}}}}})}}));
}

WrittenMusic run(const std::string& kind, std::shared_ptr<std::atomic<bool>> cancel = nullptr) {
  // Without a flag from the caller a fresh one stays false. The task holds its own shared pointer,
  // so the flag lives as long as the task needs it.
  if (!cancel) cancel = std::make_shared<std::atomic<bool>>(false);
  MusicWriter writer = editor::model_music_writer();
  QFuture<WrittenMusic> f =
      QtConcurrent::run([writer, kind, cancel] { return writer("森林冒险", kind, *cancel); });
  while (!f.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return f.result();
}
}  // namespace

class ModelMusicWriterTest : public QObject {
  Q_OBJECT

 private slots:
  void servicePieceOrLocal() {
    test::ScriptServer server(
        {test::answer(
             200, "application/json",
             chat_answer(
                 "{\"name\":\"林间\",\"bpm\":110,\"tracks\":{\"p1\":\"C4:4 E4:4\",\"drum\":\"K:4\"}}")),
         test::answer(200, "application/json", chat_answer("{\"tracks\":{\"p1\":\"Q\"}}"))});
    AiSettings s;
    s.provider = "custom";
    s.baseUrl = (server.base() + "/v1").toStdString();
    s.model = "m";
    s.apiKey = "sk-music";
    editor::aiServices().save(s);
    const WrittenMusic ai = run("bgm");
    QCOMPARE(QString::fromStdString(ai.source), QStringLiteral("model"));
    QCOMPARE(QString::fromStdString(ai.music.name), QStringLiteral("林间"));
    QCOMPARE(ai.music.bpm, 110.0);
    const WrittenMusic local = run("bgm");
    QCOMPARE(QString::fromStdString(local.source), QStringLiteral("local"));
    // The fallback for an unusable note must equal the local generator's output for the same
    // prompt and kind.
    QCOMPARE(local.music.tracks, generate_local("森林冒险", "bgm").tracks);
    QCOMPARE(QString::fromStdString(run("sfx").source), QStringLiteral("local"));
    // Two connections for three runs: the sound effect was made without asking the service.
    QCOMPARE(server.connections(), 2);
  }

  void cancelWhileSilent() {
    // No pieces and a stall: the client connects and then hears nothing.
    test::ScriptServer server({test::Script{{}, true}});
    AiSettings s;
    s.provider = "custom";
    s.baseUrl = (server.base() + "/v1").toStdString();
    s.model = "m";
    s.apiKey = "sk-music";
    editor::aiServices().save(s);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    QTimer::singleShot(300, [cancel] { cancel->store(true); });
    QElapsedTimer t;
    t.start();
    const WrittenMusic m = run("bgm", cancel);
    QCOMPARE(QString::fromStdString(m.source), QStringLiteral("local"));
    // The flag is set after 300 ms, so the wait must end on it long before this limit.
    QVERIFY(t.elapsed() < 5000);
  }
};

QTEST_MAIN(ModelMusicWriterTest)
#include "model_music_writer_test.moc"
