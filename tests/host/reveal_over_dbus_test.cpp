// reveal_file asks the desktop's file manager over a real D-Bus session bus: a private
// dbus-daemon and a stand-in file manager in a child process that records what it was asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <thread>

#include "host/native_host.h"
#include "support/child_process.h"
#include "temp_home.h"

using namespace tw::test;

namespace {
class StandInFileManager final : public QDBusVirtualObject {
 public:
  explicit StandInFileManager(QString log) : log_(std::move(log)) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QLatin1String("ShowItems")) return false;
    QFile out(log_);
    out.open(QIODevice::WriteOnly);
    const auto args = message.arguments();
    out.write(
        (args.value(0).toStringList().join(QLatin1Char('|')) + QLatin1Char('#') + args.value(1).toString())
            .toUtf8());
    out.close();
    connection.send(message.createReply());
    return true;
  }

 private:
  QString log_;
};

[[noreturn]] void run_stand_in(const std::string& address, const fs::path& log, const fs::path& ready) {
  int argc = 1;
  char name[] = "file-manager";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QDBusConnection bus =
      QDBusConnection::connectToBus(QString::fromStdString(address), QStringLiteral("stand-in"));
  StandInFileManager manager(QString::fromStdString(log.string()));
  bool ok = bus.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager) &&
            bus.registerService(QStringLiteral("org.freedesktop.FileManager1"));
  write_file(ready, ok ? "ok" : "failed");
  app.exec();
  _exit(0);
}

// The stand-in runs in a fresh copy of this program (started with the variables below set),
// before the tests would start: a forked copy would inherit D-Bus state from earlier tests.
const bool stand_in_started = [] {
  const char* address = std::getenv("TW_STAND_IN_BUS");
  if (address) run_stand_in(address, std::getenv("TW_STAND_IN_LOG"), std::getenv("TW_STAND_IN_READY"));
  return false;
}();

TEST(RevealOverDBus, TheFileManagerIsAskedToShowTheFile) {
  if (access("/usr/bin/dbus-daemon", X_OK) != 0) GTEST_SKIP() << "no dbus-daemon";
  TempHome home;
  const fs::path socket = home.root() / "bus";
  const std::string address = "unix:path=" + socket.string();
  // Both helpers are stopped on every way out of this test.
  ChildProcess daemon(
      {"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address});
  ASSERT_TRUE(wait_until([&] { return fs::exists(socket) || !daemon.running(); }));
  ASSERT_TRUE(daemon.running()) << "dbus-daemon did not start";
  const fs::path log = home.root() / "asked.txt", ready = home.root() / "ready.txt";
  ChildProcess manager({"/proc/self/exe"}, {},
                       {"TW_STAND_IN_BUS=" + address, "TW_STAND_IN_LOG=" + log.string(),
                        "TW_STAND_IN_READY=" + ready.string()});
  ASSERT_TRUE(wait_until([&] { return !read_file(ready).empty() || !manager.running(); }));
  EXPECT_EQ(read_file(ready), "ok");

  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  fs::path file = home.root() / u8("作品 #1") / "g.nes";
  write_file(file, "x");
  std::string error;
  try {
    tw::host::reveal_file(file.string());
  } catch (const tw::host::HostError& e) {
    error = e.what();
  }
  if (error.empty()) wait_until([&] { return !read_file(log).empty(); });
  manager.stop();
  daemon.stop(SIGTERM);
  EXPECT_EQ(error, "");
  EXPECT_EQ(read_file(log), "file://" + home.root().string() + "/%E4%BD%9C%E5%93%81%20%231/g.nes#");
}
}  // namespace
