#pragma once
// Advisory locks (flock) that let a read-change-write of one file by two programs happen one
// after the other instead of losing one program's change.
#include <string>

namespace tw::files {
class FileLock {
 public:
  // Waits for the exclusive lock of the file at path (following links). The lock belongs to
  // the file the path names when it is granted: when another program replaced the file while
  // this one waited, the new file is locked instead. Waits at most about 30 seconds, then
  // throws FileError busy: "文件正被另一个程序使用，请稍后再试". A missing file, a file that
  // is not regular and other failures throw FileError as read_regular_file does.
  static FileLock exclusive(const std::string& path);
  // The lock of a folder (for files that are replaced or created inside it).
  static FileLock folder(const std::string& path);

  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};
}  // namespace tw::files
