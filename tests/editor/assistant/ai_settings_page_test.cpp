// The "AI 大模型" settings in their dialog, on a real SQLite file and against a real HTTP server
// on 127.0.0.1: the status lines before and after both tests, switching services and back,
// "显示", the no-keyring note, saving without the key in the store, and closing the dialog
// ending a stalled test.
#include "editor/assistant/ai_settings_page.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "editor/assistant/ai_services.h"
#include "editor/assistant/ai_settings_dialog.h"
#include "editor/shell/service_storage.h"
#include "platform/script_http_server.h"
#include "platform/sqlite_kv_store.h"

using namespace tw;
using namespace tw::editor;

namespace {
const char* kKey = "sk-page-5ecret";

// The text goes into the JSON without escaping, so it must hold no quotes or backslashes. The 9
// tokens return in the status line.
QByteArray reply(const char* text) {
  return QByteArray(R"({"choices":[{"message":{"content":")") + text + R"("}}],"usage":{"total_tokens":9}})";
}

// Replaces the content through key events, as a user would; setText would not emit textEdited. The
// Backspace clears the selection, so an empty text empties the field.
void type(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}
}  // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every test starts with an
// empty database, no keys and no toasts. The pages take no services as an argument; they work with
// whatever installAiServices() last set.
class AiSettingsPageTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Each object is built on the ones above it: the preferences on the store, the services on the
  // preferences and the keys. They are created in this order and released in reverse.
  std::unique_ptr<platform::SqliteKvStore> store_;
  std::unique_ptr<StorePreferences> prefs_;
  SessionCredentialStore keys_;
  std::unique_ptr<AiServices> services_;
  QStringList toasts_;

  QString dbPath() const { return dir_.filePath(QStringLiteral("kv.sqlite")); }

 private slots:
  void init() {
    store_ = std::make_unique<platform::SqliteKvStore>(dbPath().toStdString());
    prefs_ = std::make_unique<StorePreferences>(*store_);
    keys_ = SessionCredentialStore();
    services_ = std::make_unique<AiServices>(*prefs_, keys_);
    // The keys count as loaded from the start here; keysArrivingLaterFillTheDraft covers the other
    // case.
    services_->setKeysReady();
    installAiServices(services_.get());
    toasts_.clear();
  }
  // The installed pointer is cleared before its object goes. The file is removed after the store
  // has closed it, because dir_ lasts for all tests and the next init() opens the same path.
  void cleanup() {
    installAiServices(nullptr);
    services_.reset();
    prefs_.reset();
    store_.reset();
    QFile::remove(dbPath());
  }

  // The server hands out its three answers in order: the first to the connection test, the other
  // two to the two image tests. Adding a request in between would shift them.
  void statusLinesAndBothTests() {
    test::ScriptServer server({test::answer(200, "application/json", reply(" 可用 ")),
                               test::answer(200, "application/json", reply("红色")),
                               test::answer(400, "application/json", R"({"error":"invalid image"})")});
    AiSettingsDialog dialog([this](const QString& t) { toasts_ << t; });
    dialog.show();
    AiSettingsPage* page = dialog.page();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("AI 大模型设置"));
    QCOMPARE(dialog.width(), 640);
    QCOMPARE(page->status()->text(), QStringLiteral("尚未填写密钥"));
    QVERIFY(!page->connectionButton()->isEnabled());
    QVERIFY(!page->visionButton()->isEnabled());
    QVERIFY(page->keyringNote()->isVisible());  // session keys only here

    type(page->baseUrlField(), QString::fromUtf8(server.base() + "/v1/"));
    // The key is typed with spaces around it, and the draft must hold it without them.
    type(page->keyField(), QStringLiteral("  %1 ").arg(QString::fromUtf8(kKey)));
    QCOMPARE(page->draft().apiKey, std::string(kKey));
    QCOMPARE(page->status()->text(), QStringLiteral("已配置，可测试连通性"));
    QCOMPARE(page->keyField()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(page->revealButton(), Qt::LeftButton);
    QCOMPARE(page->keyField()->echoMode(), QLineEdit::Normal);
    QCOMPARE(page->revealButton()->text(), QStringLiteral("隐藏"));

    // The texts of a running test are checked straight after the click. QTRY_VERIFY then runs the
    // event loop, which lets the answer arrive and the texts change.
    QTest::mouseClick(page->connectionButton(), Qt::LeftButton);
    QCOMPARE(page->connectionButton()->text(), QStringLiteral("连接中…"));
    QCOMPARE(page->status()->text(), QStringLiteral("正在连接模型…"));
    QVERIFY(!page->visionButton()->isEnabled());  // one test at a time
    QTRY_VERIFY(!page->testing());
    // The line holds the measured milliseconds, so only its beginning and its end can be compared.
    // The spaces around the model's reply are gone.
    QVERIFY2(page->status()->text().startsWith(QStringLiteral("连接成功 · ")),
             qPrintable(page->status()->text()));
    QVERIFY(page->status()->text().endsWith(QStringLiteral("ms · 模型回复「可用」 · 9 tokens")));
    QCOMPARE(page->connectionButton()->text(), QStringLiteral("测试连接"));

    QTest::mouseClick(page->visionButton(), Qt::LeftButton);
    QCOMPARE(page->visionButton()->text(), QStringLiteral("测试中…"));
    QCOMPARE(page->status()->text(), QStringLiteral("正在发一张红色小图过去…"));
    QTRY_VERIFY(!page->testing());
    QVERIFY2(page->status()->text().startsWith(QStringLiteral("能读图 · ")),
             qPrintable(page->status()->text()));
    QVERIFY(page->status()->text().endsWith(QStringLiteral("ms · 它看到「红色」")));
    QVERIFY(!page->status()->property("error").toBool());

    // The third answer is the 400: its code and body appear in the message, and the "error"
    // property marks the line as a failure.
    QTest::mouseClick(page->visionButton(), Qt::LeftButton);
    QTRY_VERIFY(!page->testing());
    QCOMPARE(page->status()->text(), QStringLiteral("这个模型不接受图片输入（请求失败（400）：{\"error\":"
                                                    "\"invalid image\"}）——换成带「看图」标记的服务商"));
    QVERIFY(page->status()->property("error").toBool());
    // The image test sent the picture as an image part.
    QVERIFY(server.requests()[1].contains("\"image_url\":{\"url\":\"data:image/png;base64,"));
  }

  // The key is typed for deepseek, the service selected at the start. Switching to qwen shows that
  // service's address and model with an empty key, and switching back must restore the unsaved key
  // from the draft.
  void switchingServicesKeepsEachKeyAndSavesWithoutIt() {
    AiSettingsDialog dialog([this](const QString& t) { toasts_ << t; });
    dialog.show();
    AiSettingsPage* page = dialog.page();
    type(page->keyField(), QString::fromUtf8(kKey));
    page->chooseProvider("qwen");
    QCOMPARE(page->baseUrlField()->text(),
             QStringLiteral("https://dashscope.aliyuncs.com/compatible-mode/v1"));
    QCOMPARE(page->modelField()->text(), QStringLiteral("qwen3-vl-plus"));
    QCOMPARE(page->keyField()->text(), QString());
    QVERIFY(page->visionBox()->isChecked());
    QTest::mouseClick(page->visionBox(), Qt::LeftButton);  // set by hand: off
    // An optional keeps a choice made by hand apart from no choice. The false belongs to qwen
    // alone, so deepseek still has no value.
    QCOMPARE(page->draft().vision, std::optional<bool>(false));
    page->chooseProvider("deepseek");
    QCOMPARE(page->keyField()->text(), QString::fromUtf8(kKey));
    QVERIFY(!page->draft().vision.has_value());

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("twAiSave")), Qt::LeftButton);
    QCOMPARE(page->status()->text(),
             QStringLiteral("已保存；API Key 只保留到程序关闭（本机没有系统密钥库）"));
    QCOMPARE(toasts_, QStringList{QStringLiteral("模型已更新：deepseek-chat")});
    QCOMPARE(keys_.read("deepseek"), std::optional<std::string>(kKey));
    QCOMPARE(services_->load().apiKey, std::string(kKey));
    // The database is closed before its file is read as raw bytes.
    store_.reset();
    prefs_.reset();
    QFile db(dbPath());
    QVERIFY(db.open(QIODevice::ReadOnly));
    const QByteArray bytes = db.readAll();
    // Finding the model's name proves that the settings did reach the file; without this, the
    // missing key on the next line would prove nothing.
    QVERIFY(bytes.contains("deepseek-chat"));
    QVERIFY(!bytes.contains(kKey));
    store_ = std::make_unique<platform::SqliteKvStore>(dbPath().toStdString());
    prefs_ = std::make_unique<StorePreferences>(*store_);
  }

  void keysArrivingLaterFillTheDraft() {
    // The page is built before the keyring has answered: it shows no key and does not wait.
    SessionCredentialStore keyring;
    // These services stand in for the fixture's and are not marked ready. The page is declared
    // after them and so is destroyed first.
    AiServices slow(*prefs_, keyring);
    installAiServices(&slow);
    AiSettingsPage page;
    QCOMPARE(page.keyField()->text(), QString());
    QCOMPARE(page.status()->text(), QStringLiteral("尚未填写密钥"));
    // The key is written before setKeysReady(), so it is already there when the page refreshes its
    // field and status.
    keyring.write("deepseek", kKey);  // the keyring's answer
    slow.setKeysReady();
    QCOMPARE(page.keyField()->text(), QString::fromUtf8(kKey));
    QCOMPARE(page.status()->text(), QStringLiteral("已配置，可测试连通性"));
    // The fixture's services are put back before the local ones go out of scope.
    installAiServices(services_.get());
  }

  void closingTheDialogEndsAStalledTest() {
    // The script has no answer and stalls, so the test can end only by being cancelled.
    test::ScriptServer server({test::Script{{}, true}});
    auto* dialog = new AiSettingsDialog({});
    dialog->show();
    AiSettingsPage* page = dialog->page();
    type(page->baseUrlField(), QString::fromUtf8(server.base()));
    type(page->keyField(), QString::fromUtf8(kKey));
    QTest::mouseClick(page->connectionButton(), Qt::LeftButton);
    // Waits until the request has reached the server, so that closing interrupts a test that is
    // really under way.
    QTRY_COMPARE(server.connections(), 1);
    QVERIFY(page->testing());
    // The dialog is closed but not yet deleted, so its page can still be examined. The checks do
    // not wait: reject() itself must end the test and bring back the status line from before it,
    // with no failure shown.
    dialog->reject();
    QVERIFY(!page->testing());
    QCOMPARE(page->connectionButton()->text(), QStringLiteral("测试连接"));
    QCOMPARE(page->status()->text(), QStringLiteral("已配置，可测试连通性"));
    delete dialog;
  }
};

// Supplies main() with a QApplication, which the widgets need. The class has Q_OBJECT inside a
// .cpp file, so moc's output has to be included below it.
QTEST_MAIN(AiSettingsPageTest)
#include "ai_settings_page_test.moc"
