/*
 * Formats numbers and byte tables as assembler text. db_lines builds its rows from hex2, so tables
 * and single bytes look alike.
 */
#include "core/publish/db_lines.h"

namespace tw {
namespace {
const char kHex[] = "0123456789ABCDEF";
}

std::string hex2(int value) {
  // Only the low 8 bits are kept: $1A5 becomes "$A5".
  std::string s = "$00";
  s[1] = kHex[(value >> 4) & 15];
  s[2] = kHex[value & 15];
  return s;
}

std::string hex4(int value) {
  std::string s = "$0000";
  // Fills from the right, lowest digit first; bits above 16 are dropped.
  for (int i = 0; i < 4; ++i) s[4 - i] = kHex[(value >> (4 * i)) & 15];
  return s;
}

std::vector<std::string> db_lines(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> lines;
  // Rounds up, so 17 bytes reserve two lines.
  lines.reserve((bytes.size() + 15) / 16);
  for (std::size_t i = 0; i < bytes.size(); i += 16) {
    std::string line = "  .db ";
    line.reserve(6 + 4 * 16);
    for (std::size_t k = i; k < bytes.size() && k < i + 16; ++k) {
      if (k > i) line += ',';
      line += hex2(bytes[k]);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tw
