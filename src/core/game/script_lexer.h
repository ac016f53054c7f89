#pragma once
// Splits touch-script text into tokens. Each token remembers the line it starts on (from 1).
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

struct ScriptToken {
  enum class Kind { Number, Var, String, Word, Op, End };
  Kind kind = Kind::End;
  std::string text;   // Var: name without "$"; String: the decoded text; Word/Op: as written
  double number = 0;  // Number: the value
  int line = 1;
};

// A language error: one Chinese message and the line it belongs to.
struct ScriptError {
  std::string message;
  int line = 1;
};

// Throws ScriptError for an unterminated string, a "$" without a name or an unknown character.
std::vector<ScriptToken> tokenize_script(std::string_view text);

// A letter, then letters, digits or underscores, 8 characters at most.
bool is_valid_var_name(std::string_view name);

}  // namespace tw::game
