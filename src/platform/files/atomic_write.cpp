#include "platform/files/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#if defined(__linux__)
#include <sys/random.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>

#include "platform/files/file_error.h"
#include "platform/files/write_faults.h"

namespace tw::files {
namespace testing {
namespace {
std::mutex fault_mutex;
WriteFault current_fault;
std::atomic<bool> fault_on{false};
std::string next_random;
}  // namespace

void set_next_temp_random(const std::string& chars) {
  std::lock_guard lock(fault_mutex);
  next_random = chars;
}

void set_write_fault(const WriteFault& fault) {
  std::lock_guard lock(fault_mutex);
  current_fault = fault;
  fault_on = fault.at != FaultAt::nothing;
}

WriteFault write_fault() {
  std::lock_guard lock(fault_mutex);
  return current_fault;
}
}  // namespace testing

namespace {
using testing::FaultAt;

constexpr const char* kTempInfix = ".tw-";
constexpr const char* kTempSuffix = ".tmp";
constexpr std::size_t kRandomChars = 10;
constexpr std::size_t kNameMax = 255;

// True (with errno set) when the test switch makes this call fail.
bool faulted(FaultAt at) {
  if (!testing::fault_on) return false;
  testing::WriteFault fault = testing::write_fault();
  if (fault.at != at) return false;
  errno = fault.error;
  return true;
}

// How many of n bytes the next write may pass; 0 with errno set when none.
std::size_t write_allowance(std::size_t n) {
  if (!testing::fault_on) return n;
  std::lock_guard lock(testing::fault_mutex);
  if (testing::current_fault.at != FaultAt::write) return n;
  std::size_t& budget = testing::current_fault.write_budget;
  std::size_t pass = n < budget ? n : budget;
  budget -= pass;
  if (pass == 0) errno = testing::current_fault.error;
  return pass;
}

[[noreturn]] void fail_system(int error) {
  std::string text = std::strerror(error);
  throw FileError(FileFailure::system, "写入失败: " + text, text);
}

[[noreturn]] void fail_not_regular() {
  throw FileError(FileFailure::not_regular, "保存失败: 目标不是普通文件", "目标不是普通文件");
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once every link in its last part is followed (a dangling link names
// the file it would create). Parent folders are left to the system.
std::string follow_links(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;
      fail_system(errno);
    }
    if (!S_ISLNK(st.st_mode)) return current;
    std::string target(PATH_MAX, '\0');
    ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0) fail_system(errno);
    target.resize(static_cast<std::size_t>(n));
    if (target.empty()) fail_system(ENOENT);
    current = target[0] == '/' ? target : folder_of(current) + "/" + target;
  }
  fail_system(ELOOP);
}

// Cuts a UTF-8 name to at most max bytes, never inside a character.
std::string cut_name(const std::string& name, std::size_t max) {
  if (name.size() <= max) return name;
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

std::string random_chars() {
  {
    std::lock_guard lock(testing::fault_mutex);
    if (!testing::next_random.empty()) return std::exchange(testing::next_random, std::string());
  }
  static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char raw[kRandomChars];
  std::size_t got = 0;
  while (got < sizeof raw) {
#if defined(__linux__)
    ssize_t n = ::getrandom(raw + got, sizeof raw - got, 0);
#else
    ssize_t n = -1;
    errno = ENOSYS;
#endif
    if (n < 0) {
      if (errno == EINTR) continue;
      // No random source: the clock and a counter still make the name unlikely to repeat.
      static std::atomic<unsigned> counter{0};
      unsigned long long seed = static_cast<unsigned long long>(::getpid()) * 1000003ull + counter++ +
                                static_cast<unsigned long long>(::time(nullptr));
      for (std::size_t i = got; i < sizeof raw; ++i) raw[i] = static_cast<unsigned char>(seed >> (i % 8 * 8));
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  std::string out;
  for (unsigned char c : raw) out.push_back(digits[c % 36]);
  return out;
}

bool is_our_temp(const std::string& entry, const std::string& prefix) {
  const std::size_t suffix = std::strlen(kTempSuffix);
  return entry.size() == prefix.size() + kRandomChars + suffix &&
         entry.compare(0, prefix.size(), prefix) == 0 &&
         entry.compare(entry.size() - suffix, suffix, kTempSuffix) == 0;
}

// Removes temporary files of earlier saves of this target that nobody is writing any more: a
// writer holds its temporary file's lock until the rename, so a file whose lock can be taken
// was left behind by a save that was interrupted.
void remove_stale_temps(const std::string& folder, const std::string& prefix) {
  int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return;
  DIR* dir = ::fdopendir(dir_fd);
  if (!dir) {
    ::close(dir_fd);
    return;
  }
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (!is_our_temp(name, prefix)) continue;
    int fd = ::openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dir_fd, name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// The temporary file: removed on every way out unless it was renamed into place.
struct TempFile {
  std::string path;
  int fd = -1;    // written, synced, closed before the rename
  int lock = -1;  // a second descriptor that keeps the lock until the rename is done
  bool placed = false;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!placed && !path.empty()) ::unlink(path.c_str());
    if (lock >= 0) ::close(lock);
  }
};

void write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t want = write_allowance(bytes.size() - done);
    if (want == 0) fail_system(errno);
    ssize_t n = ::write(fd, bytes.data() + done, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail_system(errno);
    }
    if (n == 0) fail_system(EIO);
    done += static_cast<std::size_t>(n);
  }
}

void sync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail_system(errno);
  int result = faulted(FaultAt::folder_sync) ? -1 : ::fsync(fd);
  int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all; that is not a failed save.
  if (result != 0 && error != EINVAL && error != ENOTSUP && error != EROFS) fail_system(error);
}

// rename without replacing: the target appearing meanwhile is never overwritten.
bool place_new(const std::string& from, const std::string& to) {
  if (faulted(FaultAt::rename)) fail_system(errno);
#if defined(__linux__)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) fail_system(errno);
#endif
  // File systems without that kind of rename: a hard link fails as well when the target exists.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  fail_system(errno);
}
}  // namespace

std::string temp_name_prefix(const std::string& target_name) {
  const std::size_t fixed = 1 + std::strlen(kTempInfix) + kRandomChars + std::strlen(kTempSuffix);
  return "." + cut_name(target_name, kNameMax - fixed) + kTempInfix;
}

void write_file_atomically(const std::string& path, std::string_view bytes, Replace mode) {
  refuse_nul(path);
  if (path.empty()) fail_system(ENOENT);
  const std::string target = mode == Replace::existing ? follow_links(path) : path;

  struct stat old {};
  bool existed = ::lstat(target.c_str(), &old) == 0;
  if (!existed && errno != ENOENT) fail_system(errno);
  if (existed && mode == Replace::never) throw FileError(FileFailure::exists, "文件已存在", "文件已存在");
  if (existed && !S_ISREG(old.st_mode)) fail_not_regular();

  const std::string folder = folder_of(target);
  const std::string prefix = temp_name_prefix(name_of(target));
  remove_stale_temps(folder, prefix);

  TempFile temp;
  for (int attempt = 0; temp.fd < 0; ++attempt) {
    std::string candidate = (folder == "/" ? "/" : folder + "/") + prefix + random_chars() + kTempSuffix;
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temp.fd = fd;
      temp.path = candidate;
    } else if (errno != EEXIST || attempt >= 100) {
      fail_system(errno);
    }
  }
  ::flock(temp.fd, LOCK_EX | LOCK_NB);
  temp.lock = ::dup(temp.fd);
  // The new file keeps the old one's permissions.
  if (existed) ::fchmod(temp.fd, old.st_mode & 07777);

  write_all(temp.fd, bytes);
  if (faulted(FaultAt::sync) || ::fsync(temp.fd) != 0) fail_system(errno);
  int fd = temp.fd;
  temp.fd = -1;
  bool close_failed = faulted(FaultAt::close);
  int close_error = errno;
  if (::close(fd) != 0) close_failed = true, close_error = errno;
  if (close_failed) fail_system(close_error);

  if (mode == Replace::never) {
    if (!place_new(temp.path, target)) throw FileError(FileFailure::exists, "文件已存在", "文件已存在");
  } else {
    if (faulted(FaultAt::rename) || ::rename(temp.path.c_str(), target.c_str()) != 0) fail_system(errno);
  }
  temp.placed = true;
  sync_folder(folder);
}
}  // namespace tw::files
