// The publish dialog's cover generator against a real HTTP server on 127.0.0.1: a picture
// arrives as its bytes, a refusal before sending still answers later, and an answer for a
// cancelled or replaced request is dropped.
#include "editor/assistant/model_cover_generator.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "core/model/builders.h"
#include "editor/assistant/ai_services.h"
#include "editor/shell/service_storage.h"
#include "platform/script_http_server.h"
#include "platform/sqlite_kv_store.h"

using namespace tw;
using namespace tw::editor;

namespace {
// Runs the cover generator against a scripted local server and counts its callbacks. png makes a
// real encoded picture, b64_answer wraps it in the JSON of an image answer, and Answer collects
// what a callback delivers. init builds store, preferences and services on top of each other and
// installs the services, which the generator has to find by itself since it is created without
// arguments; cleanup takes them down in reverse order.
QByteArray png(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(0x3050E0);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}
// Base64 contains no quotes or backslashes, so the text can be put between JSON quotes without
// escaping.
QByteArray b64_answer(const QByteArray& picture) {
  return "{\"data\":[{\"b64_json\":\"" + picture.toBase64() + "\"}]}";
}
// Calls are counted, not just noted, so that a second callback or an unwanted one shows.
struct Answer {
  int calls = 0;
  std::string bytes, error;
};
}  // namespace

class ModelCoverGeneratorTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<platform::SqliteKvStore> store_;
  std::unique_ptr<StorePreferences> prefs_;
  SessionCredentialStore keys_;
  std::unique_ptr<AiServices> services_;

  void configure(const QByteArray& base, const std::string& imageModel) {
    AiSettings s;
    s.provider = "custom";
    s.baseUrl = (base + "/v1").toStdString();
    s.model = "m-1";
    s.apiKey = "sk-cover-5ecret";
    s.imageModel = imageModel;
    services_->save(s);
  }

 private slots:
  void init() {
    // dir_ lives as long as the test object and the file name stays the same, so each test reopens
    // the file the one before it used; the key store is replaced by an empty one.
    store_ =
        std::make_unique<platform::SqliteKvStore>(dir_.filePath(QStringLiteral("kv.sqlite")).toStdString());
    prefs_ = std::make_unique<StorePreferences>(*store_);
    keys_ = SessionCredentialStore();
    services_ = std::make_unique<AiServices>(*prefs_, keys_);
    services_->setKeysReady();
    installAiServices(services_.get());
  }
  void cleanup() {
    installAiServices(nullptr);
    services_.reset();
    prefs_.reset();
    store_.reset();
  }

  void aPictureArrivesAsItsBytes() {
    const QByteArray picture = png(64, 48);
    test::ScriptServer server({test::answer(200, "application/json", b64_answer(picture))});
    auto generator = model_cover_generator();
    // The generator is made before the settings are saved and still becomes ready afterwards, so
    // it must not rely on settings read at its creation.
    QVERIFY(!generator->ready());
    configure(server.base(), "gpt-image-1");
    QVERIFY(generator->ready());
    Answer got;
    generator->start(create_project(), "", [&](std::string bytes, std::string error) {
      ++got.calls;
      got.bytes = std::move(bytes);
      got.error = std::move(error);
    });
    QTRY_COMPARE(got.calls, 1);
    QCOMPARE(QString::fromStdString(got.error), QString());
    QCOMPARE(QByteArray::fromStdString(got.bytes), picture);
    QVERIFY(!server.requests().empty());
    QVERIFY(server.requests()[0].startsWith("POST /v1/images/generations HTTP/1.1\r\n"));
  }

  void aRefusalBeforeSendingAnswersAfterStartReturns() {
    test::ScriptServer server({test::answer(200, "application/json", b64_answer(png(8, 8)))});
    configure(server.base(), "");  // no cover model
    auto generator = model_cover_generator();
    Answer got;
    generator->start(create_project(), "", [&](std::string, std::string error) {
      ++got.calls;
      got.error = std::move(error);
    });
    // The callback must not run inside start: the count is still 0 here and becomes 1 once the
    // event loop turns.
    QCOMPARE(got.calls, 0);
    QTRY_COMPARE(got.calls, 1);
    QVERIFY(!got.error.empty());
    QCOMPARE(server.connections(), 0);
  }

  void cancelledAndReplacedRequestsAreDropped() {
    const QByteArray first = png(16, 16), second = png(32, 32);
    test::ScriptServer server({test::answer(200, "application/json", b64_answer(first)),
                               test::answer(200, "application/json", b64_answer(second))});
    configure(server.base(), "gpt-image-1");
    auto generator = model_cover_generator();
    Answer cancelled, older, newer;
    generator->start(create_project(), "", [&](std::string, std::string) { ++cancelled.calls; });
    generator->cancel();
    generator->start(create_project(), "", [&](std::string, std::string) { ++older.calls; });
    generator->start(create_project(), "", [&](std::string bytes, std::string) {
      ++newer.calls;
      newer.bytes = std::move(bytes);
    });
    QTRY_COMPARE(newer.calls, 1);
    // Leaves time for late answers to the two dropped requests, which would otherwise go unseen by
    // the zero checks.
    QTest::qWait(200);
    QCOMPARE(cancelled.calls, 0);
    QCOMPARE(older.calls, 0);
    QCOMPARE(newer.calls, 1);
    // Only the presence of a picture is checked, not which of the two, so the result does not hang
    // on how many dropped requests reached the server.
    QVERIFY(!newer.bytes.empty());
  }
};

QTEST_MAIN(ModelCoverGeneratorTest)
#include "model_cover_generator_test.moc"
