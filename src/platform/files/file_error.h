#pragma once
// The one failure type of the file layer: a whole Chinese message for the user, the reason on
// its own (for callers that put their own prefix in front) and what kind of failure it was.
#include <string>

#include "core/util/user_error.h"

namespace tw::files {
enum class FileFailure {
  bad_path,     // the path holds a NUL character
  system,       // the operating system refused; the reason is its own text
  not_regular,  // something other than a regular file is at the path
  too_large,    // a read would exceed its size limit
  exists,       // a file that must not be replaced is already there
  busy,         // another program holds the file's lock too long
};

class FileError : public UserError {
 public:
  FileError(FileFailure kind, const std::string& message, const std::string& reason)
      : UserError(message), kind_(kind), reason_(reason) {}
  FileFailure kind() const { return kind_; }
  // The message without its prefix: the system's text, "目标不是普通文件", …
  const std::string& reason() const { return reason_; }

 private:
  FileFailure kind_;
  std::string reason_;
};

// Refuses a path that holds a NUL character, before any system call sees it (the system would
// stop reading the path there and reach another file): "参数无效: 路径里有空字符".
void refuse_nul(const std::string& path);
}  // namespace tw::files
