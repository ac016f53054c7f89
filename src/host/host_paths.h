#pragma once
// Path helpers of the native host: UTF-8 texts to file-system paths and back, argument
// stripping, existence, folder creation.
#include <filesystem>
#include <string>

namespace tw::host {
std::filesystem::path fs_path(const std::string& utf8);
std::string utf8_path(const std::filesystem::path& path);

// Strips surrounding white space; an empty result fails with "文件路径为空", one holding a NUL
// character with "参数无效: 路径里有空字符".
std::string stripped_path(const std::string& path);

// True when anything (file, folder, link, even a dangling one) is at path. A path whose state
// cannot be read throws HostError "检查文件失败: {error}".
bool anything_at(const std::filesystem::path& path);

// The operating system's text for an error code.
std::string error_text(const std::error_code& error);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates).
bool valid_utf8(const std::string& bytes);
}  // namespace tw::host
