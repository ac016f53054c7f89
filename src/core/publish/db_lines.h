#pragma once
// Byte tables in the generated engine text: "  .db $20,$21" lines of at most 16 bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// Each line: two spaces, ".db", a space, the bytes as "$XX" joined by commas. No line for no bytes.
std::vector<std::string> db_lines(const std::vector<std::uint8_t>& bytes);

// "$XX" / "$XXXX" (upper-case hexadecimal), the form numbers take in the generated text.
std::string hex2(int value);
std::string hex4(int value);

}  // namespace tw
