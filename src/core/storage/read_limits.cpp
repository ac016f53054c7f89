/*
 * Words byte counts for messages, dividing by 1024 until the number suits its unit or TB is
 * reached.
 */
#include "core/storage/read_limits.h"

#include <cmath>

#include "core/util/jsnum.h"

namespace tw {
std::string size_text(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " 字节";
  const char* units[] = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / 1024;
  int unit = 0;
  while (value >= 1024 && unit < 3) value /= 1024, ++unit;
  // Rounds to one decimal: 1587 bytes is about 1.5498 KB and shows as 1.5 KB.
  return js::format_number(std::floor(value * 10 + 0.5) / 10) + " " + units[unit];
}

std::string too_large_text(std::uint64_t bytes) {
  return "文件太大（" + size_text(bytes) + "），不是 Tilwick 工程";
}
}  // namespace tw
