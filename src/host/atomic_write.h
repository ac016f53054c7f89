#pragma once
// Replaces a file's whole content without ever leaving half of it: the bytes go to a temporary
// file in the same folder, are flushed to the disk, and the temporary file is renamed over the
// target. On any failure the old file stays as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace tw::host {
// False with the system's error text on failure.
bool write_file_atomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);
}  // namespace tw::host
