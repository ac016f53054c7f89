/*
 * Converts between UTF-8 strings and file-system paths, and gives the host code its shared checks
 * on path text, on what exists at a path and on byte strings. A command strips the raw text first,
 * turns it into a path second, and then touches the disk. Bad path text and unreadable state are
 * thrown as HostError, while the UTF-8 check just answers false.
 */
#include "host/host_paths.h"

#include "core/util/jsnum.h"
#include "host/native_host.h"

namespace tw::host {
std::filesystem::path fs_path(const std::string& utf8) {
  // The char8_t string makes the path constructor take the bytes as UTF-8; a plain std::string
  // would be read in the native narrow encoding, such as a Windows code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_path(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string stripped_path(const std::string& path) {
  std::string text = js::trim(path);
  if (text.empty()) throw HostError("文件路径为空");
  // The system would read the path only up to a NUL and reach another file.
  if (text.find('\0') != std::string::npos) throw HostError("参数无效: 路径里有空字符");
  return text;
}

bool anything_at(const std::filesystem::path& path) {
  std::error_code error;
  auto status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return false;
  // The type is tested, not the error code, because a missing file may set the code as well.
  if (status.type() == std::filesystem::file_type::none)
    throw HostError("检查文件失败: " + error_text(error));
  return true;
}

std::string error_text(const std::error_code& error) {
  return error.message();
}

bool valid_utf8(const std::string& bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len;
    unsigned min;
    unsigned cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (int k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The minimum for the length catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}
}  // namespace tw::host
