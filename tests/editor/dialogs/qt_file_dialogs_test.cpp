// The storage service's dialogs as real Qt file dialogs, answered by a user, also when the
// service asks from a worker thread.
#include "editor/dialogs/qt_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <optional>
#include <thread>

using namespace tw;
using namespace tw::editor;

// Plays the user against real modal file dialogs. A dialog blocks its caller until it is answered,
// so a test that opens one arms a timer first, and that timer fires inside the dialog's own event
// loop. The answer then comes back as the return value of save or open.
class QtFileDialogsTest : public QObject {
  Q_OBJECT

 private:
  // Answers the next file dialog that opens: with a file, or by cancelling (empty).
  static void answerNextDialog(const QString& file) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, file] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // Polls every 20 ms until a file dialog is the active modal widget, so the timer can be
      // armed before the dialog exists.
      if (!dialog) return;
      timer->stop();
      timer->deleteLater();
      if (file.isEmpty()) {
        dialog->reject();
      } else {
        dialog->selectFile(file);
        // QFileDialog makes accept() protected, so the call goes through QDialog, where it is
        // public.
        static_cast<QDialog*>(dialog)->accept();
      }
    });
    timer->start(20);
  }

 private slots:
  void filterTextNamesEveryExtension() {
    QCOMPARE(dialogFilterText({{"Tilwick 工程", {"json"}}, {"图片", {"png", "webp"}}}),
             QStringLiteral("Tilwick 工程 (*.json);;图片 (*.png *.webp)"));
  }

  void saveFromAWorkerThreadIsShownOnTheInterfaceThread() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("游戏.nes"));
    QtFileDialogs dialogs;
    std::optional<std::string> result;
    std::atomic<bool> done = false;
    answerNextDialog(target);
    std::thread worker([&] {
      SaveDialogOptions options;
      options.title = "导出文件";
      options.defaultPath = target.toStdString();
      options.filters = {{"NES ROM", {"nes"}}};
      result = dialogs.save(options);
      done = true;
    });
    // Waits while running events. Joining first would block the thread that the answering timer
    // lives on.
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 60000);
    worker.join();
    QVERIFY(result.has_value());
    QCOMPARE(QString::fromStdString(*result), target);
  }

  void cancellingGivesNothing() {
    QtFileDialogs dialogs;
    answerNextDialog(QString());
    OpenDialogOptions options;
    options.title = "打开工程";
    options.filters = {{"Tilwick 工程", {"json"}}};
    QVERIFY(!dialogs.open(options).has_value());
  }
};

QTEST_MAIN(QtFileDialogsTest)
#include "qt_file_dialogs_test.moc"
