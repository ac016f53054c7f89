/*
 * Formats an integer in decimal with a comma between groups of three digits.
 */
#include "core/util/digit_groups.h"

namespace tw {
std::string group_digits(std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned negation also works for INT64_MIN, where -value would overflow.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}
}  // namespace tw
