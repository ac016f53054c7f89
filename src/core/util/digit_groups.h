#pragma once
// Whole numbers with "," every three digits ("1,920"), as the settings pages show figures.
#include <cstdint>
#include <string>

namespace tw {
std::string group_digits(std::int64_t value);
}  // namespace tw
