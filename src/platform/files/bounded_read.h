#pragma once
// Reading whole files with a limit: only regular files (or links to one) are read, so a FIFO
// cannot hang the program and a device such as /dev/zero cannot fill its memory.
#include <cstdint>
#include <string>

#include "core/storage/read_limits.h"

namespace tw::files {
using tw::kProjectReadLimit;

// The whole file. Throws FileError: bad_path ("参数无效: 路径里有空字符"), system (the system's
// text), not_regular ("不是普通文件"), too_large ("文件太大（{size}），不是 Tilwick 工程").
// The message of a FileError here is its reason alone; callers add their prefix.
std::string read_regular_file(const std::string& path, std::uint64_t limit = kProjectReadLimit);
}  // namespace tw::files
