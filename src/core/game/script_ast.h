#pragma once
// The syntax tree of a touch script: a program is a list of statements; expressions are numbers,
// variable references, unary and binary operations. Trees are immutable once parsed and cheap to
// copy (expression nodes are shared).
#include <memory>
#include <string>
#include <vector>

namespace tw::game {

struct ScriptExpr;
using ExprPtr = std::shared_ptr<const ScriptExpr>;

struct ScriptExpr {
  enum class Kind { Number, Var, Unary, Binary };
  Kind kind = Kind::Number;
  double number = 0;  // Number: the literal's value, unrounded
  std::string
      text;      // Var: the name without "$"; Unary/Binary: the operator ("-", "!", "not", "+", "and" ...)
  ExprPtr left;  // Unary: the operand
  ExprPtr right;
};

struct ScriptStmt {
  enum class Kind { Set, Add, If, Repeat, Sfx, Popup, Hide, Goto, Scene, Spawn, Toast, Wait, Stop };
  Kind kind = Kind::Stop;
  int line = 1;
  std::string name;   // Set/Add: variable; Sfx/Popup/Scene/Spawn: id; Hide: action id; Toast: text
  std::string text;   // Popup: the text (possibly empty)
  ExprPtr expr;       // Set/Add: value; If: condition; Repeat: count; Spawn: column offset (or null)
  ExprPtr expr2;      // Spawn: row offset (or null)
  double number = 0;  // Goto: position number (already rounded); Wait: seconds
  std::vector<ScriptStmt> body;       // If: then-list; Repeat: body
  std::vector<ScriptStmt> else_body;  // If: else-list
  bool has_else = false;
};

struct ScriptProgram {
  std::vector<ScriptStmt> statements;
};

// Bounds of the language.
inline constexpr int kScriptMaxBlockDepth = 6;
inline constexpr int kScriptMaxExprDepth = 256;  // brackets and unary operators inside each other
inline constexpr int kScriptMaxTerms = 4096;     // numbers and variables in one expression
inline constexpr int kScriptMaxSteps = 512;
inline constexpr int kScriptMaxLength = 4000;

}  // namespace tw::game
