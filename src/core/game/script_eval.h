#pragma once
// Integer evaluation of script expressions. Values are doubles that always hold integers:
// literals and variables are rounded (halves up), "/" truncates toward zero, "%" keeps the sign
// of the dividend, a zero divisor gives 0, and a result that is not a number becomes 0.
#include <functional>
#include <optional>
#include <string>

#include "core/game/script_ast.h"

namespace tw::game {

// The host's value of a variable, or nullopt when it has none.
using VarReader = std::function<std::optional<double>(const std::string& name)>;

double evaluate_expression(const ScriptExpr& expr, const VarReader& read);

}  // namespace tw::game
