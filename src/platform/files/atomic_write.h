#pragma once
// The program's one way to write a file. The bytes go to a new temporary file beside the target
// (a unique name, created exclusively, never through a link), every write is checked to the last
// byte, the file is synced and closed, renamed over the target and the folder is synced. On any
// failure the temporary file is removed and the old file stays as it was.
//
// A target that is a link is written through: the file the link points to is replaced and the
// link stays. A target that exists and is not a regular file (a folder, a device, a FIFO) is
// refused. Temporary files that an earlier, interrupted save of the same target left behind
// are removed.
#include <string>
#include <string_view>

namespace tw::files {
enum class Replace {
  existing,  // an existing file is replaced
  never,     // an existing file (or anything else at the path) fails with FileFailure::exists
};

// Throws FileError: "写入失败: {error}", "保存失败: 目标不是普通文件", "参数无效: 路径里有空字符",
// or (Replace::never) "文件已存在".
void write_file_atomically(const std::string& path, std::string_view bytes, Replace mode = Replace::existing);

// The name a temporary file for target_name gets in its folder: "." + name + ".tw-" + random
// + ".tmp" (the name cut to keep the whole under the system's 255-byte limit).
std::string temp_name_prefix(const std::string& target_name);
}  // namespace tw::files
