#include "platform/files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/file_error.h"

namespace tw::files {
namespace {
[[noreturn]] void fail(FileFailure kind, const std::string& reason) {
  throw FileError(kind, reason, reason);
}

[[noreturn]] void fail_system(int error) {
  fail(FileFailure::system, std::strerror(error));
}

void check_regular(const struct stat& st, std::uint64_t limit) {
  if (!S_ISREG(st.st_mode)) fail(FileFailure::not_regular, "不是普通文件");
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > limit) fail(FileFailure::too_large, too_large_text(size));
}
}  // namespace

std::string read_regular_file(const std::string& path, std::uint64_t limit) {
  refuse_nul(path);
  // Looked at before it is opened, so a device is never even opened.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) fail_system(errno);
  check_regular(st, limit);
  // Non-blocking, so a FIFO put in its place meanwhile cannot hang the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fail_system(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) fail_system(errno);
  check_regular(st, limit);

  std::string out;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      // The file grew since it was measured: keep reading, up to the limit.
      if (out.size() > limit) {
        fail(FileFailure::too_large, too_large_text(out.size()));
      }
      out.resize(out.size() + 65536);
    }
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail_system(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > limit) fail(FileFailure::too_large, too_large_text(done));
  out.resize(done);
  return out;
}
}  // namespace tw::files
