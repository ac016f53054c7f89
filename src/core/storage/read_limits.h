#pragma once
// How large a file the program reads whole, and how it says that a file is too large.
#include <cstdint>
#include <string>

namespace tw {
// Project files are never near this size; anything larger is refused before it is read.
inline constexpr std::uint64_t kProjectReadLimit = 256ull << 20;

// "{n} 字节", "{x} KB", "{x} MB", "{x} GB" with at most one decimal.
std::string size_text(std::uint64_t bytes);
// "文件太大（{size}），不是 Tilwick 工程".
std::string too_large_text(std::uint64_t bytes);
}  // namespace tw
