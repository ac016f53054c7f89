/*
 * Maps three-letter 6502 mnemonics and addressing modes to opcode bytes through one constant
 * table. A mnemonic is first turned into its row number, and that number is then the key for the
 * opcode and inverse-branch queries. Row order therefore carries meaning: the branch functions
 * rely on the eight branches standing together in pairs. The index from letters to rows is built
 * from the table on first use and only read afterwards. Unknown mnemonics and unaccepted modes
 * come back as -1, not as exceptions.
 */
#include "core/publish/opcode_table.h"

#include <cstring>

namespace tw::asm6502 {
namespace {
// Marks a mode the instruction does not accept. Being negative it cannot be confused with an
// opcode, not even the 0x00 of brk, and opcode_for returns it unchanged as its failure value.
constexpr short N = -1;
// Columns: imp acc imm zp zpx zpy izx izy rel abs absx absy ind
constexpr OpcodeRow kRows[] = {
    {"lda", {N, N, 0xA9, 0xA5, 0xB5, N, 0xA1, 0xB1, N, 0xAD, 0xBD, 0xB9, N}},
    {"adc", {N, N, 0x69, 0x65, 0x75, N, 0x61, 0x71, N, 0x6D, 0x7D, 0x79, N}},
    {"sbc", {N, N, 0xE9, 0xE5, 0xF5, N, 0xE1, 0xF1, N, 0xED, 0xFD, 0xF9, N}},
    {"and", {N, N, 0x29, 0x25, 0x35, N, 0x21, 0x31, N, 0x2D, 0x3D, 0x39, N}},
    {"ora", {N, N, 0x09, 0x05, 0x15, N, 0x01, 0x11, N, 0x0D, 0x1D, 0x19, N}},
    {"eor", {N, N, 0x49, 0x45, 0x55, N, 0x41, 0x51, N, 0x4D, 0x5D, 0x59, N}},
    {"sta", {N, N, N, 0x85, 0x95, N, 0x81, 0x91, N, 0x8D, 0x9D, 0x99, N}},
    {"ldx", {N, N, 0xA2, 0xA6, N, 0xB6, N, N, N, 0xAE, N, 0xBE, N}},
    {"ldy", {N, N, 0xA0, 0xA4, 0xB4, N, N, N, N, 0xAC, 0xBC, N, N}},
    {"stx", {N, N, N, 0x86, N, 0x96, N, N, N, 0x8E, N, N, N}},
    {"sty", {N, N, N, 0x84, 0x94, N, N, N, N, 0x8C, N, N, N}},
    {"cmp", {N, N, 0xC9, 0xC5, 0xD5, N, N, N, N, 0xCD, 0xDD, 0xD9, N}},
    {"cpx", {N, N, 0xE0, 0xE4, N, N, N, N, N, 0xEC, N, N, N}},
    {"cpy", {N, N, 0xC0, 0xC4, N, N, N, N, N, 0xCC, N, N, N}},
    {"bit", {N, N, N, 0x24, N, N, N, N, N, 0x2C, N, N, N}},
    {"inc", {N, N, N, 0xE6, 0xF6, N, N, N, N, 0xEE, 0xFE, N, N}},
    {"dec", {N, N, N, 0xC6, 0xD6, N, N, N, N, 0xCE, 0xDE, N, N}},
    {"asl", {N, 0x0A, N, 0x06, 0x16, N, N, N, N, 0x0E, 0x1E, N, N}},
    {"lsr", {N, 0x4A, N, 0x46, 0x56, N, N, N, N, 0x4E, 0x5E, N, N}},
    {"rol", {N, 0x2A, N, 0x26, 0x36, N, N, N, N, 0x2E, 0x3E, N, N}},
    {"ror", {N, 0x6A, N, 0x66, 0x76, N, N, N, N, 0x6E, 0x7E, N, N}},
    {"jmp", {N, N, N, N, N, N, N, N, N, 0x4C, N, N, 0x6C}},
    {"jsr", {N, N, N, N, N, N, N, N, N, 0x20, N, N, N}},
    {"beq", {N, N, N, N, N, N, N, N, 0xF0, N, N, N, N}},
    {"bne", {N, N, N, N, N, N, N, N, 0xD0, N, N, N, N}},
    {"bcs", {N, N, N, N, N, N, N, N, 0xB0, N, N, N, N}},
    {"bcc", {N, N, N, N, N, N, N, N, 0x90, N, N, N, N}},
    {"bmi", {N, N, N, N, N, N, N, N, 0x30, N, N, N, N}},
    {"bpl", {N, N, N, N, N, N, N, N, 0x10, N, N, N, N}},
    {"bvs", {N, N, N, N, N, N, N, N, 0x70, N, N, N, N}},
    {"bvc", {N, N, N, N, N, N, N, N, 0x50, N, N, N, N}},
    {"clc", {0x18, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"sec", {0x38, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"sei", {0x78, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"cli", {0x58, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"cld", {0xD8, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"sed", {0xF8, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"nop", {0xEA, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"brk", {0x00, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"pha", {0x48, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"pla", {0x68, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"php", {0x08, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"plp", {0x28, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"tax", {0xAA, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"txa", {0x8A, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"tay", {0xA8, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"tya", {0x98, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"tsx", {0xBA, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"txs", {0x9A, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"inx", {0xE8, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"dex", {0xCA, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"iny", {0xC8, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"dey", {0x88, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"rti", {0x40, N, N, N, N, N, N, N, N, N, N, N, N}},
    {"rts", {0x60, N, N, N, N, N, N, N, N, N, N, N, N}},
};
// Taken from the array so that the bounds checks follow it. Row numbers must stay within 127,
// because Index stores them in signed chars.
constexpr int kRowCount = sizeof(kRows) / sizeof(kRows[0]);
static_assert(kRowCount == 55);

// Tied to the row order: a row inserted before beq raises this by one, and the assertion on the
// row count does not check it.
constexpr int kFirstBranch = 23;  // beq .. bvc occupy 23..30 in pairs of opposites
// The table holds each branch next to its opposite: beq/bne, bcs/bcc, bmi/bpl, bvs/bvc.

// Perfect lookup over three lower-case letters: 26^3 slots, filled once.
struct Index {
  // Row number, or -1 for letters that form no known mnemonic. Explicitly signed, since plain char
  // may be unsigned and would turn -1 into 255.
  signed char slot[26 * 26 * 26];
  Index() {
    std::memset(slot, -1, sizeof slot);
    for (int i = 0; i < kRowCount; ++i) {
      const char* m = kRows[i].mnemonic;
      // The letters are digits of a base-26 number: "lda" gives 11 * 676 + 3 * 26 + 0 = 7514.
      // mnemonic_index must use the same formula.
      slot[(m[0] - 'a') * 676 + (m[1] - 'a') * 26 + (m[2] - 'a')] = static_cast<signed char>(i);
    }
  }
};
const Index& index() {
  // A local static is built once, on the first call, even when several threads arrive together,
  // and does not depend on the initialisation order of other files.
  static const Index idx;
  return idx;
}
}  // namespace

std::string_view mode_name(Mode mode) {
  // Listed in the order of the Mode enumerators, which serve directly as subscripts; a new mode
  // needs an entry here, in the sizes and in each table row.
  static constexpr std::string_view names[kModeCount] = {"imp", "acc", "imm", "zp",   "zpx",  "zpy", "izx",
                                                         "izy", "rel", "abs", "absx", "absy", "ind"};
  return names[static_cast<int>(mode)];
}

int mode_size(Mode mode) {
  // One opcode byte plus the operand: none for imp and acc, two bytes for abs, absx, absy and ind,
  // one byte for the rest.
  static constexpr int sizes[kModeCount] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
  return sizes[static_cast<int>(mode)];
}

int mnemonic_index(std::string_view m) {
  // Length and letter range are checked first because they keep the slot subscript inside the
  // array. Upper case is not folded, so "LDA" gives -1.
  if (m.size() != 3) return -1;
  for (char c : m)
    if (c < 'a' || c > 'z') return -1;
  return index().slot[(m[0] - 'a') * 676 + (m[1] - 'a') * 26 + (m[2] - 'a')];
}

int opcode_for(int mnemonic, Mode mode) {
  // Accepts the -1 of mnemonic_index, so the two calls can be chained without a test in between.
  if (mnemonic < 0 || mnemonic >= kRowCount) return -1;
  return kRows[mnemonic].opcodes[static_cast<int>(mode)];
}

bool is_branch(std::string_view mnemonic) {
  int i = mnemonic_index(mnemonic);
  // An unknown mnemonic arrives as -1 and fails the lower bound.
  return i >= kFirstBranch && i < kFirstBranch + 8;
}

int inverse_branch_opcode(int mnemonic) {
  if (mnemonic < kFirstBranch || mnemonic >= kFirstBranch + 8) return -1;
  // Partners differ only in the lowest bit of their offset: bne is row 24, offset 1, which flips
  // to 0 and gives row 23, beq.
  int partner = ((mnemonic - kFirstBranch) ^ 1) + kFirstBranch;
  return kRows[partner].opcodes[static_cast<int>(Mode::rel)];
}

const OpcodeRow* opcode_rows(int* count) {
  // The count is optional. The returned rows are static data and are not to be freed.
  if (count) *count = kRowCount;
  return kRows;
}

}  // namespace tw::asm6502
