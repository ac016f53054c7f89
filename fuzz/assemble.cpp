// libFuzzer target: any text given to the assembler ends with bytes or one of its messages.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/publish/assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int origin = 0x8000;
  if (size > 0 && data[0] == '@') origin = size > 1 ? data[1] * 256 : 0;  // vary the origin sometimes
  try {
    tw::AssemblyResult r = tw::assemble(text, origin);
    (void)r;
  } catch (const tw::AssemblyError&) {
  }
  return 0;
}
