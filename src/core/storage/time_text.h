#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tw {
// "2026-12-31T05:23:27.123Z" (seconds and fraction optional, "Z" or "+hh:mm" offset) as
// milliseconds since 1970; nothing when the text is not such a time.
std::optional<std::int64_t> parse_iso8601_ms(std::string_view text);
}  // namespace tw
