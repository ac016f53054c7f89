#pragma once
// Parses touch-script text into a program (recursive descent). A failure carries the exact
// Chinese message and line the editor shows as "第 {line} 行：{message}".
#include <string>
#include <string_view>

#include "core/game/script_ast.h"

namespace tw::game {

struct ScriptParse {
  bool ok = false;
  ScriptProgram program;
  std::string message;
  int line = 0;
};

// Empty or blank text gives an empty program.
ScriptParse parse_script(std::string_view text);

struct ExprParse {
  bool ok = false;
  ExprPtr expr;
  std::string message;
  int line = 0;
};
// A whole text as one expression (nothing may follow it).
ExprParse parse_script_expression(std::string_view text);

// "第 {line} 行：{message}"
std::string script_error_text(int line, const std::string& message);

}  // namespace tw::game
