#pragma once
// Base64 (RFC 4648, with padding) for data addresses.
#include <optional>
#include <string>
#include <string_view>

namespace tw {
std::string base64_encode(std::string_view bytes);
// Strict: only the alphabet and trailing padding (white space is skipped); nullopt otherwise.
std::optional<std::string> base64_decode(std::string_view text);
}  // namespace tw
