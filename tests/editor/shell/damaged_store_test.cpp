// A key-value store file that is not a database: with project files the editor still starts and
// saves; with projects in the store the damaged file is moved aside, never deleted.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/model/builders.h"
#include "editor/shell/app_services.h"
#include "editor/shell/project_storage.h"
#include "platform/sqlite_kv_store.h"

using namespace tw;
using namespace tw::editor;

// Both tests share one temporary home and one file of garbage at the store path, and Qt Test runs
// them in the order they are declared. The file-mode test goes first because it needs the garbage
// still in place, while the key-value test moves it away and ends with a working store at the same
// path.
class DamagedStoreTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    // These must be set before default_kv_store_path() is asked. The check below then stops the
    // run before the garbage could overwrite a store outside the temporary home.
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
    storePath_ = QString::fromStdString(platform::default_kv_store_path());
    QVERIFY(storePath_.startsWith(home_.path()));
    // QFile::open does not create missing folders, and the temporary home starts empty.
    QDir().mkpath(QFileInfo(storePath_).absolutePath());
    QFile garbage(storePath_);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, 'g'));
  }

  void fileModeStartsAndSaves() {
    std::unique_ptr<AppServices> services = AppServices::create(false);
    QVERIFY(
        QString::fromStdString(services->storeProblem()).contains(QStringLiteral("file is not a database")));
    services->prefs().set("tilw:theme", "dark");
    QCOMPARE(services->prefs().get("tilw:theme").value_or(""), std::string("dark"));

    CreateOptions options;
    options.name = "坏存储也能存";
    // The callback writes to these locals by reference, so the test has to wait for it;
    // QTRY_VERIFY runs the event loop until it arrives or the wait times out.
    bool saved = false;
    SaveOutcome outcome;
    services->storage().storeNewProject(create_project(options), (home_.path() + "/projects").toStdString(),
                                        [&](SaveOutcome o) {
                                          outcome = std::move(o);
                                          saved = true;
                                        });
    QTRY_VERIFY(saved);
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QVERIFY(QFile::exists(QString::fromStdString(outcome.path)));
    // The damaged file is left exactly as it was.
    QFile store(storePath_);
    QVERIFY(store.open(QIODevice::ReadOnly));
    QCOMPARE(store.readAll(), QByteArray(8192, 'g'));
  }

  void keyValueModeReportsTheStoreAndMovesItAsideOnRequest() {
    std::string path;
    try {
      AppServices::create(true);
      QFAIL("a damaged store opened in key-value mode");
    } catch (const DamagedStore& e) {
      QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("file is not a database")));
      path = e.path();
    }
    QCOMPARE(QString::fromStdString(path), storePath_);
    const QString aside = QString::fromStdString(platform::set_store_aside(path));
    QVERIFY(aside.startsWith(storePath_ + ".damaged-"));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray(8192, 'g'));
    // The damaged file no longer occupies the store path, so the same call that threw above now
    // succeeds and has no problem to report.
    std::unique_ptr<AppServices> services = AppServices::create(true);
    QCOMPARE(services->storeProblem(), std::string());
  }

 private:
  QTemporaryDir home_;
  QString storePath_;
};

QTEST_MAIN(DamagedStoreTest)
#include "damaged_store_test.moc"
