/*
 * Shows Qt's file dialogs on the interface thread, whichever thread asks, and hands the chosen
 * path back as an optional string. open() and save() build the dialog call in a lambda,
 * onInterfaceThread() runs it and waits, and chosen() turns the result into the return value.
 */
#include "editor/dialogs/qt_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <QThread>

namespace tw::editor {
namespace {
// Runs fn on the interface thread and waits for it.
template <class Fn>
QString onInterfaceThread(Fn fn) {
  QString result;
  // A blocking queued call to the current thread would deadlock, so there fn runs directly.
  if (!qApp || QThread::currentThread() == qApp->thread()) {
    result = fn();
  } else {
    // Capturing by reference works because this call returns only after the lambda has run.
    QMetaObject::invokeMethod(
        qApp, [&] { result = fn(); }, Qt::BlockingQueuedConnection);
  }
  return result;
}

std::optional<std::string> chosen(const QString& path) {
  // Qt returns an empty path when the user cancels.
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}
}  // namespace

QString dialogFilterText(const std::vector<DialogFilter>& filters) {
  QStringList lines;
  for (const auto& filter : filters) {
    QStringList patterns;
    // A filter "Images" with png and jpg becomes "Images (*.png *.jpg)".
    for (const auto& ext : filter.extensions) patterns << QStringLiteral("*.") + QString::fromStdString(ext);
    lines << QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.name),
                                           patterns.join(QLatin1Char(' ')));
  }
  return lines.join(QStringLiteral(";;"));
}

std::optional<std::string> QtFileDialogs::open(const OpenDialogOptions& options) {
  return chosen(onInterfaceThread([&] {
    const QString title = QString::fromStdString(options.title);
    if (options.directory) return QFileDialog::getExistingDirectory(parent_, title);
    return QFileDialog::getOpenFileName(parent_, title, QString(), dialogFilterText(options.filters));
  }));
}

std::optional<std::string> QtFileDialogs::save(const SaveDialogOptions& options) {
  return chosen(onInterfaceThread([&] {
    return QFileDialog::getSaveFileName(parent_, QString::fromStdString(options.title),
                                        QString::fromStdString(options.defaultPath),
                                        dialogFilterText(options.filters));
  }));
}
}  // namespace tw::editor
