#pragma once
// A helper program a test starts (a local HTTP server, a bus daemon, a stand-in service), stopped
// on every way out of the test: the destructor kills and reaps it when an assertion returns
// early, and the kernel kills it when the test process itself dies (a crash, a ctest timeout).
// Its standard streams go to /dev/null, so it never holds ctest's output pipe open.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace tw::test {

class ChildProcess {
 public:
  // Starts `argv` (argv[0] is a path or a name found on PATH) in `folder` (the current one when
  // empty), with `env` ("NAME=value") added to this process's environment.
  explicit ChildProcess(std::vector<std::string> argv, const std::string& folder = {},
                        const std::vector<std::string>& env = {}) {
    // Everything the child needs is made before fork: between fork and exec only system calls.
    const std::string program = find_program(argv.at(0));
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> vars = env;
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);  // the test died before the line above
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
      ::execve(program.c_str(), args.data(), envp.data());
      ::_exit(127);
    }
  }
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }

  // Whether it is still running (one that exited is reaped here).
  bool running() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }

  // SIGKILL (or `signal`), then waits for it to end.
  void stop(int signal = SIGKILL) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  static std::string find_program(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      const std::string candidate = dirs.substr(start, end - start) + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      start = end + 1;
    }
    return name;
  }

  pid_t pid_ = -1;
};

// Polls `done` until it holds or `limit` has passed (a generous limit: it only ends a wait
// that has already failed). Returns whether it holds.
inline bool wait_until(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace tw::test
