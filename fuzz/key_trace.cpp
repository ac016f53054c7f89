// Feeds arbitrary text to the key-trace reader. It may refuse with its user message; anything
// else escaping, or a crash, is a bug, and so is an entry it accepts outside its rules.
#include "core/game/key_trace.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& e : tw::game::parse_key_trace(text)) {
      if (e.first < 1 || e.last < e.first) std::abort();
      if (!e.pair && e.code.empty()) std::abort();
      if (e.pair && (e.pair->player < 0 || e.pair->player > 1)) std::abort();
    }
  } catch (const tw::UserError&) {
  }
  return 0;
}
