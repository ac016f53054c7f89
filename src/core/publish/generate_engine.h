#pragma once
// The engine program of a published game, written out as 6502 assembly text for one set of
// EngineParams. Pure: the same parameters give the same text.
#include <string>
#include <vector>

#include "core/publish/engine_params.h"

namespace tw {

std::string generate_engine(const EngineParams& params);

// A named location of the engine's RAM (zero page and $0300-$07FF), for tools and tests.
struct RamName {
  const char* name;
  int address;
  int size;
};
// Every RAM name the generated text defines (aliases such as the high byte of a pointer are
// not listed separately), in address order.
const std::vector<RamName>& engine_ram_map();

}  // namespace tw
