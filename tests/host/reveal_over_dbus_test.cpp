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

void wait_for(const std::function<bool()>& done) {
  for (int i = 0; i < 250 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST(RevealOverDBus, TheFileManagerIsAskedToShowTheFile) {
  if (access("/usr/bin/dbus-daemon", X_OK) != 0) GTEST_SKIP() << "no dbus-daemon";
  TempHome home;
  const fs::path socket = home.root() / "bus";
  const std::string address = "unix:path=" + socket.string();
  pid_t daemon = fork();
  ASSERT_GE(daemon, 0);
  if (daemon == 0) {
    std::string listen = "--address=" + address;
    execl("/usr/bin/dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", listen.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  wait_for([&] { return fs::exists(socket); });
  const fs::path log = home.root() / "asked.txt", ready = home.root() / "ready.txt";
  pid_t manager = fork();
  ASSERT_GE(manager, 0);
  if (manager == 0) {
    setenv("TW_STAND_IN_BUS", address.c_str(), 1);
    setenv("TW_STAND_IN_LOG", log.c_str(), 1);
    setenv("TW_STAND_IN_READY", ready.c_str(), 1);
    execl("/proc/self/exe", "file-manager", static_cast<char*>(nullptr));
    _exit(127);
  }
  wait_for([&] { return !read_file(ready).empty(); });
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
  wait_for([&] { return !read_file(log).empty(); });
  kill(manager, SIGKILL);
  kill(daemon, SIGTERM);
  waitpid(manager, nullptr, 0);
  waitpid(daemon, nullptr, 0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(read_file(log), "file://" + home.root().string() + "/%E4%BD%9C%E5%93%81%20%231/g.nes#");
}
}  // namespace
