#pragma once
// The 6502 instructions the assembler knows: 55 official NMOS mnemonics, each with the
// addressing modes it accepts and their standard opcode bytes.
#include <string_view>

namespace tw::asm6502 {

enum class Mode : unsigned char { imp, acc, imm, zp, zpx, zpy, izx, izy, rel, abs, absx, absy, ind };
inline constexpr int kModeCount = 13;

// "imp", "acc", ... as used in messages.
std::string_view mode_name(Mode mode);
// Instruction size in bytes for the mode (a short branch is 2; a long one is 5).
int mode_size(Mode mode);

// Index 0..54 of a known mnemonic, or -1.
int mnemonic_index(std::string_view mnemonic);
// The opcode of a mnemonic/mode pair, or -1 when the pair is not in the table.
int opcode_for(int mnemonic, Mode mode);
// True for the eight conditional branches.
bool is_branch(std::string_view mnemonic);
// The opcode of the branch with the opposite condition (beq <-> bne, ...); -1 for non-branches.
int inverse_branch_opcode(int mnemonic);

// Every mnemonic in table order with its accepted modes (for tests and tools).
struct OpcodeRow {
  const char* mnemonic;
  signed short opcodes[kModeCount];  // by Mode, -1 when not accepted
};
const OpcodeRow* opcode_rows(int* count);

}  // namespace tw::asm6502
