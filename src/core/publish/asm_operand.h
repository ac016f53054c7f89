#pragma once
// How an instruction's operand text decides its addressing mode, and which part of it is the
// value expression.
#include <string_view>

#include "core/publish/asm_expression.h"
#include "core/publish/opcode_table.h"

namespace tw::asm6502 {

struct OperandShape {
  Mode mode;
  // The value expression: the operand stripped of "(", ",X)", "),Y" or ",X"/",Y" as the mode
  // requires, then of a leading "#", trimmed. Empty for imp/acc.
  std::string_view value;
};

// A zero-page operand: "$" with one or two hex digits, a known name of value <= 255, or another
// literal of value 0..255. Everything else (expressions, names not yet defined) is absolute.
bool fits_zero_page(std::string_view expression, const SymbolLookup& symbols);

// operand must be trimmed.
OperandShape operand_shape(bool branch, std::string_view operand, const SymbolLookup& symbols);

}  // namespace tw::asm6502
