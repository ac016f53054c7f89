#pragma once
// A small two-pass 6502 assembler for the generated engine program: the official NMOS
// instructions, labels ("name:"), constants ("name = expression"), the directives .org, .res,
// .db and .dw (which move the location but never pad the output), and long branches made
// automatically when a conditional branch cannot reach its target.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/user_error.h"

namespace tw {

// An assembly failure; the message is one of the assembler's texts (a line it cannot parse, a
// term or operand it cannot evaluate, a mode the mnemonic lacks, a branch out of range, an
// undefined symbol, a label defined twice).
class AssemblyError : public UserError {
 public:
  using UserError::UserError;
};

using SymbolTable = std::map<std::string, std::uint16_t, std::less<>>;

struct AssemblyResult {
  std::vector<std::uint8_t> bytes;  // emitted bytes, one after another
  SymbolTable symbols;              // labels and constants after layout
  int org = 0x8000;                 // the origin given to assemble
};

// Throws AssemblyError; never returns a partial result.
AssemblyResult assemble(std::string_view text, int origin = 0x8000);

// The pieces the assembler is made of, for callers that need one of its rules.
// evaluate_expression throws AssemblyError "无法求值：{term}".
std::uint16_t evaluate_expression(std::string_view text, const SymbolTable& symbols, int origin = 0x8000);
// The addressing mode name ("imp", "abs", "zpx", ...) an operand takes with these symbols known.
std::string operand_mode(std::string_view mnemonic, std::string_view operand, const SymbolTable& symbols);
bool fits_zero_page(std::string_view operand, const SymbolTable& symbols);

}  // namespace tw
