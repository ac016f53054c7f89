// decode_text_file: any bytes give valid UTF-8, and bytes that already are UTF-8 come back as they were.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/util/jsnum.h"
#include "platform/reference/text_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = tw::platform::decode_text_file(bytes);
  if (!tw::js::is_valid_utf8(text)) std::abort();
  const bool marked = bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFF\xFE";
  if (!marked && tw::js::is_valid_utf8(bytes) && bytes.find('\0') == std::string_view::npos && text != bytes)
    std::abort();
  return 0;
}
