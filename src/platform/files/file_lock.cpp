#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/files/file_error.h"

namespace tw::files {
namespace {
constexpr auto kPatience = std::chrono::seconds(30);

[[noreturn]] void fail_system(int error) {
  std::string text = std::strerror(error);
  throw FileError(FileFailure::system, text, text);
}

// Takes the lock, waiting in small steps; false when the patience ran out.
bool take(int fd) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  auto step = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) fail_system(errno);
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(step);
    if (step < std::chrono::milliseconds(50)) step *= 2;
  }
}

[[noreturn]] void fail_busy() {
  const char* text = "文件正被另一个程序使用，请稍后再试";
  throw FileError(FileFailure::busy, text, text);
}
}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

FileLock FileLock::exclusive(const std::string& path) {
  refuse_nul(path);
  for (;;) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) fail_system(errno);
    if (!S_ISREG(st.st_mode)) throw FileError(FileFailure::not_regular, "不是普通文件", "不是普通文件");
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail_system(errno);
    FileLock lock(fd);
    if (!take(fd)) fail_busy();
    // A writer that held the lock replaces the file by renaming a new one over it: the lock
    // must be on the file the path names now, else the next read would see a stale file.
    struct stat held {
    }, now{};
    if (::fstat(fd, &held) != 0) fail_system(errno);
    if (::stat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino)
      return lock;
  }
}

FileLock FileLock::folder(const std::string& path) {
  refuse_nul(path);
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail_system(errno);
  FileLock lock(fd);
  if (!take(fd)) fail_busy();
  return lock;
}
}  // namespace tw::files
