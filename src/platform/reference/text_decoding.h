#pragma once
// Text files of unknown encoding as UTF-8: a UTF-8 or UTF-16LE byte-order mark decides; else
// strict UTF-8, else strict GBK, else UTF-8 with replacement characters.
#include <string>
#include <string_view>

namespace tw::platform {
std::string decode_text_file(std::string_view bytes);
// Strict GBK (code page 936) to UTF-8; false when the bytes are not GBK.
bool decode_gbk(std::string_view bytes, std::string& out);
}  // namespace tw::platform
