#pragma once
// The .nes file: the 16-byte iNES header and the 32 KB PRG image in the engine's layout.
#include <cstdint>
#include <vector>

#include "core/publish/assembler.h"

namespace tw {
struct RomContents;
struct EngineParams;

inline constexpr int kRomSize = 16 + 32768;
// At $FF20: "TILWICK WORKSHOP · TLW01A", one byte per character (the dot is $B7).

// generate_engine and assemble at $8000; throws UserError when the code passes $A000.
AssemblyResult assemble_engine(const EngineParams& params);

// Header + PRG. Throws UserError when data would overlap the palette block or a vector label
// is missing.
std::vector<std::uint8_t> rom_image(const RomContents& contents, const AssemblyResult& engine);

}  // namespace tw
