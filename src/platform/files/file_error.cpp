/*
 * Rejects paths with an embedded NUL, which c_str() calls would truncate.
 */
#include "platform/files/file_error.h"

namespace tw::files {
void refuse_nul(const std::string& path) {
  if (path.find('\0') != std::string::npos)
    throw FileError(FileFailure::bad_path, "参数无效: 路径里有空字符", "路径里有空字符");
}
}  // namespace tw::files
