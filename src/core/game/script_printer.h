#pragma once
// The canonical text of a touch script (used by "格式化"), its one-line summary, and a
// structural dump of the tree for tests and diagnostics.
#include <string>
#include <string_view>

#include "core/game/script_ast.h"

namespace tw::game {

// Two spaces per block level, binary operations in parentheses, texts as quoted strings.
std::string print_program(const ScriptProgram& program);
std::string print_expression(const ScriptExpr& expr);
// The printed form of text, or empty when it does not parse.
std::string print_script(std::string_view text);

// "{N} 条顶层指令", "空脚本" or "脚本有语法错误".
std::string script_summary(std::string_view text);

// A number as the tokenizer reads it back: shortest decimal digits, never an exponent.
std::string script_number_text(double value);
// A text operand as a double-quoted string the tokenizer reads back to the same text.
std::string script_quote(std::string_view text);

// S-expression form of the tree: (set A (+ 1 $B)), (spawn "bat" - 2) ...
std::string dump_program(const ScriptProgram& program);

}  // namespace tw::game
