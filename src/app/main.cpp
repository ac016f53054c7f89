// The desktop editor: one window that shows the start screen, or the editor for the project
// named on the command line (a double-clicked "*.tilwproj.json").
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "editor/assistant/ai_services.h"
#include "editor/assistant/model_cover_generator.h"
#include "editor/assistant/model_music_writer.h"
#include "editor/lessons/core_lesson_catalogue.h"
#include "editor/shell/app_services.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/main_window.h"
#include "editor/shell/project_storage.h"
#include "editor/shell/standard_views.h"
#include "editor/shell/theme.h"
#include "editor/shell/toast_overlay.h"
#include "platform/keychain_credential_store.h"
#include "platform/sqlite_kv_store.h"

using namespace tw::editor;

namespace {
// TILWICK_EXIT_AFTER_PAINT=1: print the milliseconds from start to the first painted window and
// quit (start-up measurements).
class FirstPaintProbe : public QObject {
 public:
  // Keeps a reference to the clock, not a copy, so the timer must outlive the probe; main declares
  // it before everything else.
  explicit FirstPaintProbe(const QElapsedTimer& clock) : clock_(clock) {}
  // Installed on the application, this filter sees the events of all its widgets, and the first
  // Paint of any of them counts. It hands the event to the base class, so painting goes on
  // undisturbed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      // A filter runs before the paint event is delivered. The zero timer puts the measurement off
      // until control is back in the event loop, when that paint has been handled.
      QTimer::singleShot(0, [this] {
        // Nanoseconds to milliseconds: 250,000,000 ns prints as 250.0.
        std::printf("first paint %.1f ms\n", double(clock_.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const QElapsedTimer& clock_;
  // Set before the timer is queued, so later paints cannot print a second line.
  bool done_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer started;
  // Started before QApplication is built, so its construction is part of the measured time.
  started.start();
  QApplication app(argc, argv);
  // Qt builds its standard per-application paths from these two names, so they are set before the
  // services are created.
  QApplication::setApplicationName(QStringLiteral("Tilwick"));
  QApplication::setOrganizationName(QStringLiteral("Tilwick"));
  QApplication::setDesktopFileName(QStringLiteral("tilwick"));
  QIcon icon;
  for (int size : {32, 128, 256})
    icon.addFile(QStringLiteral(":/icons/tilwick-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);

  // Qt's own texts (dialog buttons, file dialogs) in Chinese.
  QTranslator qtTexts;
  // The locale is fixed, whatever the system language. If no translation is found, load returns
  // false and Qt's texts stay as they are. installTranslator does not take ownership, so qtTexts
  // lives in main until the end.
  if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  bool keyValue = false;
  QString projectPath;
  const QStringList args = QApplication::arguments();
  // Index 0 is the program. The first word without a leading "--" becomes the project and later
  // ones are ignored, as are unknown "--" words: "a.json --x b.json" opens a.json.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--kv-storage"))
      keyValue = true;
    else if (!args[i].startsWith(QLatin1String("--")) && projectPath.isEmpty())
      projectPath = args[i];
  }

  std::unique_ptr<AppServices> services;
  try {
    // Two levels, because an exception thrown inside a catch block is not seen by its sibling
    // handlers. If moving the store aside or the second create fails, the outer catch still
    // reports it.
    try {
      services = AppServices::create(keyValue);
    } catch (const DamagedStore& damaged) {
      // The projects live in the store: it is never deleted, only moved aside on request.
      const auto answer = QMessageBox::warning(
          nullptr, QStringLiteral("本机存储已损坏"),
          QStringLiteral("%1\n\n%2\n\n要把它改名移到一旁（文件会保留），用一个新的空存储启动吗？")
              .arg(QString::fromUtf8(damaged.what()), QString::fromStdString(damaged.path())),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
      // No is the default button, so only a deliberate Yes goes on; any other answer leaves the
      // store where it is and ends with status 1.
      if (answer != QMessageBox::Yes) return 1;
      const std::string aside = tw::platform::set_store_aside(damaged.path());
      services = AppServices::create(keyValue);
    }
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Tilwick 工坊启动失败"), QString::fromUtf8(e.what()));
    return 1;
  }
  // The theme is in place before anything is drawn.
  const auto stored = services->prefs().get("tilw:theme");
  applyTheme(startTheme(QString::fromStdString(stored.value_or("")), QApplication::palette()));
  installStandardViews();

  // The assistant's keys arrive from the keyring in the background; the window never waits.
  tw::platform::KeychainCredentialStore keyring("tilwick-ai",
                                                tw::platform::KeychainCredentialStore::Mode::Asynchronous);
  // Locals are destroyed in reverse order: the window goes first, then ai, then the keyring, and
  // the services last. Keep this order of declarations when adding to it.
  AiServices ai(services->prefs(), keyring);
  installAiServices(&ai);
  tw::install_music_writer(tw::editor::model_music_writer());
  tw::editor::setCoverGenerator(tw::editor::model_cover_generator());
  {
    std::vector<std::string> providers;
    for (const auto& p : tw::provider_presets()) providers.push_back(p.id);
    // The callback holds ai by reference, which stays valid until main returns.
    keyring.preload(providers, [&ai] { ai.setKeysReady(); });
  }

  CoreLessonCatalogue lessons;
  MainWindow window(services->storage(), services->prefs(), &lessons);
  // The window needs the storage from the services, so they exist first and learn their dialog
  // parent only now.
  services->setDialogParent(&window);
  FirstPaintProbe probe(started);
  // Only the presence of the variable is tested, so a value of 0 switches the probe on too. It has
  // to be installed before show() to catch the first paint.
  if (qEnvironmentVariableIsSet("TILWICK_EXIT_AFTER_PAINT")) app.installEventFilter(&probe);
  window.show();
  if (!services->storeProblem().empty()) {
    window.toasts()->showToast(
        QStringLiteral("本次的设置不会保存：%1").arg(QString::fromStdString(services->storeProblem())),
        tw::editor::ToastKind::Error);
  }

  if (!projectPath.isEmpty()) {
    // A relative argument is resolved against the current directory: "game.json" started in
    // /work/art becomes "/work/art/game.json".
    const std::string key = QFileInfo(projectPath).absoluteFilePath().toStdString();
    // projectPath is captured by copy and the window by reference, so the callback works whether
    // it runs at once or later from the event loop.
    services->storage().openProjectEntry(key, [&window, projectPath](OpenOutcome outcome) {
      if (outcome.project) {
        window.openDocument(OpenRequest{std::move(*outcome.project), {}});
      } else {
        window.toasts()->showToast(
            QStringLiteral("打开「%1」失败：%2")
                .arg(QFileInfo(projectPath).fileName(), QString::fromStdString(outcome.error)),
            tw::editor::ToastKind::Error);
      }
    });
  }
  const int status = app.exec();
  tw::editor::setCoverGenerator(nullptr);  // its network client goes before the application
  return status;
}
