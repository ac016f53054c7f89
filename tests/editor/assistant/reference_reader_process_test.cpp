// Reading reference files in a child process: a real read through tilwick-cli, a stuck reader
// killed at its deadline, the chip's "✕" killing a read, a reader that dies.
#include "editor/assistant/reference_reader_process.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "editor/assistant/reference_reading_chip.h"

using namespace tw;
using namespace tw::editor;

class ReferenceReaderProcessTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  QString fixture(const char* name) {
    return QStringLiteral(TW_TEST_DATA "/platform/fixtures/reference/") + QString::fromUtf8(name);
  }
  // How long a wait may take on a loaded machine before it counts as failed.
  static constexpr int kPatience = 120000;

  // A program that never answers.
  QString stuckProgram() {
    static int n = 0;
    const QString path = dir_.filePath(QStringLiteral("stuck%1.sh").arg(++n));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nexec sleep 30\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // The processes this test started that are still running (a zombie is not): the reader's
  // child is ours, so whether it was started and whether it was killed needs no timing.
  static int liveChildren() {
    int n = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
      if (!stat.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromLatin1(stat.readAll());
      // "pid (name) state ppid …": the name may hold spaces, so the fields after the last ")".
      const QStringList fields = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
      if (fields.size() > 1 && fields[1] == self && fields[0] != QLatin1String("Z")) ++n;
    }
    return n;
  }

 private slots:
  void readsThroughTheCommandLineTool() {
    ReferenceReaderProcess reader;
    QSignalSpy read(&reader, &ReferenceReaderProcess::fileRead);
    QSignalSpy busy(&reader, &ReferenceReaderProcess::busyChanged);
    reader.read({fixture("sheet.ods"), fixture("scan.pdf")});
    QVERIFY(reader.busy());
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, kPatience);
    const auto sheet = read[0][0].value<ReferenceFile>();
    QVERIFY(sheet.ok);
    QCOMPARE(sheet.kind, ReferenceKind::Sheet);
    QVERIFY(QString::fromStdString(sheet.text).startsWith(QStringLiteral("## 工作表：角色（4 行 × 5 列）")));
    const auto scan = read[1][0].value<ReferenceFile>();
    QVERIFY(!scan.ok);
    QCOMPARE(QString::fromStdString(scan.error),
             QStringLiteral("scan.pdf 里没有读到文字（多半是扫描件 / 图片版 PDF）。"));
    QCOMPARE(busy.count(), 2);
    QVERIFY(!reader.busy());
  }

  void aStuckReaderIsKilledAtItsDeadline() {
    ReferenceReaderProcess reader;
    reader.setProgram(stuckProgram());
    reader.setDeadlineMs(300);
    QSignalSpy read(&reader, &ReferenceReaderProcess::fileRead);
    QCOMPARE(liveChildren(), 0);
    reader.read({fixture("sheet.xlsx")});
    QCOMPARE(liveChildren(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, kPatience);
    QCOMPARE(QString::fromStdString(read[0][0].value<ReferenceFile>().error),
             QStringLiteral("sheet.xlsx 解析超时（表格太大或文件损坏），另存成 CSV 再试会快很多。"));
    QTRY_COMPARE_WITH_TIMEOUT(liveChildren(), 0, kPatience);
    QVERIFY(!reader.busy());
  }

  void theChipStopsTheRead() {
    ReferenceReaderProcess reader;
    reader.setProgram(stuckProgram());
    ReferenceReadingChip chip(reader);
    QVERIFY(!chip.isVisibleTo(nullptr) || chip.isHidden());
    QSignalSpy read(&reader, &ReferenceReaderProcess::fileRead);
    reader.read({fixture("doc-1.pdf"), fixture("sheet.ods")});
    QVERIFY(!chip.isHidden());
    QCOMPARE(liveChildren(), 1);
    QTest::mouseClick(chip.stopButton(), Qt::LeftButton);
    QVERIFY(chip.isHidden());
    QVERIFY(!reader.busy());
    QTRY_COMPARE_WITH_TIMEOUT(liveChildren(), 0, kPatience);
    QTest::qWait(100);
    QCOMPARE(read.count(), 0);    // the cancelled file and the waiting one are dropped
    QCOMPARE(liveChildren(), 0);  // and the waiting one was never started
  }

  void aReaderThatDiesIsAFailure() {
    ReferenceReaderProcess reader;
    reader.setProgram(QStringLiteral("/bin/false"));
    QSignalSpy read(&reader, &ReferenceReaderProcess::fileRead);
    reader.read({fixture("doc-1.pdf")});
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, kPatience);
    QCOMPARE(QString::fromStdString(read[0][0].value<ReferenceFile>().error),
             QStringLiteral("doc-1.pdf 读取失败：读取程序意外退出"));
    reader.setProgram(dir_.filePath(QStringLiteral("missing")));
    reader.read({fixture("doc-1.pdf")});
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, kPatience);
    QVERIFY(!reader.busy());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qRegisterMetaType<tw::ReferenceFile>();
  ReferenceReaderProcessTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "reference_reader_process_test.moc"
