// The publish dialog on real storage: a temporary home, the native host's file commands, a
// SQLite key-value store, only the save dialog scripted. A build that works and one that
// fails, both exports (the bytes are the build's), the style kept between dialogs, the cover
// seam, and a hostile project name that stays inside Downloads without the host.
#include "editor/publish/publish_dialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <deque>

#include "core/model/builders.h"
#include "core/publish/cartridge_data.h"
#include "core/storage/file_dialogs.h"
#include "core/storage/storage_service.h"
#include "editor/publish/cover_generator.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/service_storage.h"
#include "editor/shell/shell_fakes.h"
#include "editor/support/scripted_dialogs.h"
#include "host/native_host_bridge.h"
#include "platform/download_folder.h"
#include "platform/rgba_png.h"
#include "platform/sqlite_kv_store.h"

using namespace tw;
using namespace tw::editor;
using testing::readFile;
using testing::ScriptedDialogs;

namespace {
// Calls done inside start(), before it returns, with whatever bytes and error the test set
// beforehand. That is why coverSeam can check the toast straight after generateCover() without
// waiting. Both strings keep their values between calls, so a test must clear error before it
// plays a success.
class FakeCover final : public CoverGenerator {
 public:
  std::string bytes, error;
  int cancels = 0;
  bool ready() const override { return true; }
  void start(const ProjectDocument&, const std::string&, Done done) override { done(bytes, error); }
  void cancel() override { ++cancels; }
};

// Records each toast from the moment it is constructed, so it has to be created before the action
// whose message is checked.
struct Toasts {
  QStringList texts;
  explicit Toasts(EditorSession& s) {
    // The lambda keeps a pointer to this object, so the object must not be copied or moved, and
    // must live as long as the session sends toasts.
    QObject::connect(&s, &EditorSession::toastRequested, [this](const QString& t, ToastKind) { texts << t; });
  }
};
}  // namespace

// Builds one storage stack in a temporary home and shares it between the slots. Each slot makes
// its own session and dialog; the dialog builds the ROM while it is being constructed, so success,
// log and footer can be read at once. Exports finish later: settle() is needed after a .nes export
// and the cartFinished signal after a cartridge picture. Preferences live in the shared store, so
// a style chosen in one dialog is still there for the next.
class PublishDialogTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  // Members are destroyed in reverse order, so the preferences, storages and services go before
  // the store, host and dialogs they were given pointers or references to.
  std::unique_ptr<platform::SqliteKvStore> store_;
  std::unique_ptr<host::NativeHostBridge> host_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<platform::DownloadFolder> downloads_;
  std::unique_ptr<StorageService> service_, noHost_;
  std::unique_ptr<ServiceStorage> storage_, noHostStorage_;
  std::unique_ptr<StorePreferences> prefs_;
  testing::ManualTimer timer_;

  QString path(const char* name) const { return home_.filePath(QString::fromUtf8(name)); }
  std::unique_ptr<EditorSession> session(ProjectDocument doc, ProjectStorage& storage) {
    return std::make_unique<EditorSession>(OpenRequest{std::move(doc), {}}, storage, *prefs_, &timer_);
  }
  // First the storage finishes its work, then the event loop delivers what was queued for this
  // thread. Without the second part the toast of a finished export might not have arrived yet.
  void settle(ServiceStorage& s) {
    s.waitForIdle();
    QCoreApplication::processEvents();
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    store_ = std::make_unique<platform::SqliteKvStore>(path("store.sqlite3").toStdString());
    host_ = std::make_unique<host::NativeHostBridge>();
    downloads_ = std::make_unique<platform::DownloadFolder>(path("Downloads").toStdString());
    service_ = std::make_unique<StorageService>(
        StorageBackends{host_.get(), store_.get(), &dialogs_, downloads_.get(), nullptr});
    // Same store, dialogs and download folder as above, but a null host, so an export has to go
    // through the download folder.
    noHost_ = std::make_unique<StorageService>(
        StorageBackends{nullptr, store_.get(), &dialogs_, downloads_.get(), nullptr});
    storage_ = std::make_unique<ServiceStorage>(*service_);
    noHostStorage_ = std::make_unique<ServiceStorage>(*noHost_);
    prefs_ = std::make_unique<StorePreferences>(*store_);
  }

  void successExportsBothAndKeepsTheStyle() {
    ProjectDocument doc = create_project();
    doc.meta.edit().name = "跳跳乐";
    auto s = session(doc, *storage_);
    Toasts toasts(*s);
    PublishDialog dialog(*s);
    QVERIFY(dialog.succeeded());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("发布 · NES ROM"));
    // 32784 is the 16-byte iNES header plus 32768 bytes of content.
    QCOMPARE(dialog.footerText(), QStringLiteral("32784 字节 · iNES（Mapper 0）"));
    QVERIFY(dialog.logLines().first().startsWith(QStringLiteral("01  iNES 头：")));
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("publishNes"))->isEnabled());
    auto* cart = dialog.findChild<QPushButton*>(QStringLiteral("publishCart"));
    QVERIFY(cart->isEnabled());
    // A copy of the built bytes, which both exports are compared with further down.
    const std::vector<std::uint8_t> rom = dialog.result()->bytes;

    // .nes through the save dialog.
    dialogs_.answers = {path("out.nes").toStdString()};
    dialog.exportNes();
    settle(*storage_);
    // The suggested name comes from the project, while the scripted answer is out.nes. The status,
    // link and file below must follow the answer and not the suggestion.
    QCOMPARE(dialogs_.lastDefault, std::string("跳跳乐.nes"));
    QCOMPARE(readFile(path("out.nes")), std::string(rom.begin(), rom.end()));
    QCOMPARE(toasts.texts.last(), QStringLiteral("NES 已导出"));
    QCOMPARE(s->statusMessage(), QStringLiteral("已导出 out.nes"));
    QCOMPARE(dialog.exportedName(), QStringLiteral("out.nes"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("publishExportLink"))->toolTip(), path("out.nes"));

    // The cartridge picture in the chosen style, drawn on a worker.
    dialog.findChild<QAbstractButton*>(QStringLiteral("cartStyle_gold"))->click();
    QCOMPARE(dialog.chosenStyle(), std::string("gold"));
    // The choice is stored on the click itself, with no export needed.
    QCOMPARE(prefs_->get("tw.cartStyle").value_or(""), std::string("gold"));
    dialogs_.answers = {path("cart.png").toStdString()};
    // The spy has to exist before the export starts, or the signal could be missed.
    QSignalSpy finished(&dialog, &PublishDialog::cartFinished);
    dialog.exportCartridge();
    // Still true here because the event loop has not run since the export began, so the worker's
    // result cannot have been handled.
    QVERIFY(dialog.cartWorking());
    QCOMPARE(cart->text(), QStringLiteral("生成卡带图…"));
    QVERIFY(!cart->isEnabled());
    // Runs the event loop until the signal comes, for 20 seconds at most.
    QVERIFY(finished.wait(20000));
    QCOMPARE(dialogs_.lastDefault, std::string("跳跳乐-卡带图.png"));
    QCOMPARE(cart->text(), QStringLiteral("导出卡带图"));
    QCOMPARE(toasts.texts.last(), QStringLiteral("卡带图已导出"));
    const RgbaPicture picture = platform::decode_rgba_exact(readFile(path("cart.png")), "cart.png");
    // Reads the ROM back out of the saved picture's pixels, so any change to the pixels on the way
    // through the PNG would show up here.
    QCOMPARE(read_cartridge(picture.rgba.data(), picture.width, picture.height).rom, rom);

    // A new dialog shows the style chosen last.
    PublishDialog again(*s);
    // Nothing was clicked in this dialog, so the style comes from the stored preference.
    QCOMPARE(again.chosenStyle(), std::string("gold"));

    // A failed save of the .nes: the host's message in the toast.
    QVERIFY(QDir().mkpath(path("taken.nes")));  // a folder where the file should go
    dialogs_.answers = {path("taken.nes").toStdString()};
    again.exportNes();
    settle(*storage_);
    // Only the beginning is compared, because the rest is the host's own message.
    QVERIFY2(toasts.texts.last().startsWith(QStringLiteral("NES 导出失败：")),
             qPrintable(toasts.texts.last()));
  }

  // A log line longer than the dialog is wide wraps onto further lines, whole, not cut with "…".
  void longLogLinesWrap() {
    ProjectDocument doc = create_project();
    auto s = session(doc, *storage_);
    PublishDialog dialog(*s);
    dialog.resize(640, 680);
    dialog.show();
    // Line breaks depend on the real width, so the layout is read only after the window has been
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* log = dialog.findChild<QTextEdit*>(QStringLiteral("publishLog"));
    QVERIFY(log);
    const QTextBlock first = log->document()->firstBlock();
    // The block holds the whole log line, so the extra lines counted below come from wrapping and
    // not from line breaks put into the text.
    QCOMPARE(first.text(), dialog.logLines().first());
    QVERIFY(first.text().endsWith(QStringLiteral("flags6 = 0x01")));
    QVERIFY(first.layout()->lineCount() > 1);
    // The document width is fractional and the viewport's is whole, so one pixel is allowed for
    // rounding.
    QVERIFY(log->document()->size().width() <= log->viewport()->width() + 1);
  }

  void failureShowsTheMessageAndDisablesExports() {
    ProjectDocument doc = create_project();
    // A project without scenes is enough to make the build fail, and the reason becomes the only
    // log line.
    doc.scenes.clear();
    auto s = session(doc, *storage_);
    PublishDialog dialog(*s);
    QVERIFY(!dialog.succeeded());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("发布失败"));
    QCOMPARE(dialog.logLines(), QStringList{QStringLiteral("01  工程里没有场景，无法发布")});
    QCOMPARE(dialog.footerText(), QStringLiteral("请按日志修正后重试"));
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("publishNes"))->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("publishCart"))->isEnabled());
  }

  void hostileNameStaysInsideDownloads() {
    ProjectDocument doc = create_project();
    doc.meta.edit().name = "../../evil";
    auto s = session(doc, *noHostStorage_);
    Toasts toasts(*s);
    PublishDialog dialog(*s);
    dialog.exportNes();
    settle(*noHostStorage_);
    QCOMPARE(toasts.texts.last(), QStringLiteral("NES 已导出"));
    // The file name is cleaned twice (publish, then the downloads writer): one file, in Downloads.
    const QStringList files = QDir(path("Downloads")).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed too, so a cleaned name that began with a dot would still be counted.
    QCOMPARE(files.size(), 1);
    QVERIFY(files[0].endsWith(QStringLiteral("_evil.nes")));
    // Where the name would land if joined to Downloads unchanged: the first ../ leads to the home
    // folder, the second to its parent.
    QVERIFY(!QFile::exists(home_.filePath(QStringLiteral("../evil.nes"))));
    // The same name joined to the home folder would climb one level further, to the parent's
    // parent.
    QVERIFY(!QFile::exists(QDir(home_.path() + "/../..").filePath(QStringLiteral("evil.nes"))));
    QCOMPARE(readFile(path("Downloads") + QLatin1Char('/') + files[0]),
             std::string(dialog.result()->bytes.begin(), dialog.result()->bytes.end()));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("publishExportLink"))->toolTip(),
             QStringLiteral("浏览器预览无法打开文件夹"));
    // Without a host no folder can be opened, so the call answers with a toast that says where the
    // file went.
    dialog.openExportedFile();
    QCOMPARE(toasts.texts.last(), QStringLiteral("浏览器预览无法打开文件夹，文件已下载到浏览器的下载目录"));
  }

  void coverSeam() {
    auto s = session(create_project(), *storage_);
    Toasts toasts(*s);
    PublishDialog dialog(*s);
    // The generator is shared by the whole program, so the slot starts from none and removes its
    // fake again at the end.
    setCoverGenerator(nullptr);
    dialog.generateCover();
    QCOMPARE(toasts.texts.last(), QStringLiteral("先配置 AI 大模型（系统设置 → AI 大模型）"));

    auto fake = std::make_shared<FakeCover>();
    fake->error = "服务不可用";
    setCoverGenerator(fake);
    dialog.generateCover();
    QCOMPARE(toasts.texts.last(), QStringLiteral("封面生成失败：服务不可用"));
    QVERIFY(!dialog.hasCover());
    // The toast sits under the dialog: the cover section says it as well, until the next try.
    auto* hint = dialog.findChild<QLabel*>(QStringLiteral("publishCoverHint"));
    QCOMPARE(hint->text(), QStringLiteral("封面生成失败：服务不可用"));
    QVERIFY(hint->property("error").toBool());

    // 4 x 4 pixels with 4 bytes each make the 64 bytes, all at 255.
    RgbaPicture red{4, 4, std::vector<std::uint8_t>(64, 255)};
    fake->error.clear();
    fake->bytes = platform::encode_rgba_png(red);
    dialog.generateCover();
    QCOMPARE(toasts.texts.last(), QStringLiteral("封面已生成，导出卡带图会使用它"));
    QVERIFY(dialog.hasCover());
    QCOMPARE(hint->text(), QStringLiteral("已用于卡带图；不满意可以重新生成。"));
    QVERIFY(!hint->property("error").toBool());
    // The dialog is never shown in this slot, so isVisible() would be false; isVisibleTo() asks
    // whether the button would appear along with the dialog.
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("publishCoverRestore"))->isVisibleTo(&dialog));

    // A cover that does not decode stops the picture with the cover's message.
    dialog.setCoverBytes("not a picture");
    QSignalSpy finished(&dialog, &PublishDialog::cartFinished);
    dialog.exportCartridge();
    // The signal also comes when the picture fails, so the wait ends in both cases.
    QVERIFY(finished.wait(20000));
    QCOMPARE(toasts.texts.last(), QStringLiteral("卡带图导出失败：AI 封面图解码失败，重新生成一次"));
    dialog.dropCover();
    QVERIFY(!dialog.hasCover());
    // Removes the fake so that later dialogs do not reach it.
    setCoverGenerator(nullptr);
  }
};

QTEST_MAIN(PublishDialogTest)
#include "publish_dialog_test.moc"
