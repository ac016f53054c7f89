// Shows a file in the desktop's file manager. Never goes through a shell: the file manager is
// asked over D-Bus, or a program is started with the path as its own argument.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <atomic>

#include "host/host_paths.h"
#include "host/native_host.h"

namespace tw::host {
namespace {
void start_detached(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (!process.startDetached()) throw HostError("打开文件夹失败: " + process.errorString().toStdString());
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// The freedesktop file-manager interface selects the file in its folder.
// A connection of its own for each request, so the session bus named by the environment now is
// the one asked (a bus that was down earlier is not remembered).
bool ask_file_manager(const QString& absolute) {
  static std::atomic<int> serial = 0;
  const QString name = QStringLiteral("tilwick-reveal-%1").arg(++serial);
  struct Disconnect {
    QString name;
    ~Disconnect() { QDBusConnection::disconnectFromBus(name); }
  } disconnect{name};
  const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  QDBusConnection bus = address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                                          : QDBusConnection::connectToBus(address, name);
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QString::fromLatin1(QUrl::fromLocalFile(absolute).toEncoded())} << QString();
  QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
  return reply.type() == QDBusMessage::ReplyMessage;
}
#endif
}  // namespace

void reveal_file(const std::string& raw_path) {
  std::string path = stripped_path(raw_path);
  std::error_code error;
  if (!std::filesystem::exists(fs_path(path), error)) throw HostError("文件不存在：" + path);
  const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
#if defined(Q_OS_WIN)
  start_detached(QStringLiteral("explorer.exe"),
                 {QStringLiteral("/select,") + QDir::toNativeSeparators(absolute)});
#elif defined(Q_OS_MACOS)
  start_detached(QStringLiteral("open"), {QStringLiteral("-R"), absolute});
#else
  if (ask_file_manager(absolute)) return;
  // No file manager answers: open the containing folder instead.
  start_detached(QStringLiteral("xdg-open"), {QFileInfo(absolute).absolutePath()});
#endif
}
}  // namespace tw::host
