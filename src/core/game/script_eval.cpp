/*
 * Computes a script expression by walking its tree recursively, left operand before right.
 * Variables come from the caller's reader, and numbers are rounded where they enter the tree.
 * Comparisons and logic give 1 or 0, so their results can be used in arithmetic.
 */
#include "core/game/script_eval.h"

#include <cmath>

#include "core/util/jsnum.h"

namespace tw::game {
namespace {
// Replaces NaN only; an infinite value passes through unchanged.
double finite_or_zero(double v) {
  return std::isnan(v) ? 0.0 : v;
}
}  // namespace

double evaluate_expression(const ScriptExpr& e, const VarReader& read) {
  using K = ScriptExpr::Kind;
  switch (e.kind) {
    case K::Number:
      return finite_or_zero(js::round_half(e.number));
    case K::Var: {
      // An empty reader acts as if no variable had a value, so each one counts as 0.
      std::optional<double> v = read ? read(e.text) : std::nullopt;
      if (!v || std::isnan(*v)) return 0;
      return finite_or_zero(js::round_half(*v));
    }
    case K::Unary: {
      double a = e.left ? evaluate_expression(*e.left, read) : 0;
      if (e.text == "not") return a == 0 ? 1 : 0;
      return finite_or_zero(-a);  // "-" and "!" both negate
    }
    case K::Binary: {
      double a = e.left ? evaluate_expression(*e.left, read) : 0;
      // Both sides are evaluated even for "and" and "or"; there is no short circuit.
      double b = e.right ? evaluate_expression(*e.right, read) : 0;
      const std::string& o = e.text;
      if (o == "+") return finite_or_zero(a + b);
      if (o == "-") return finite_or_zero(a - b);
      if (o == "*") return finite_or_zero(a * b);
      // -7 / 2 is -3.5 and truncates to -3; on the next line -7 % 2 gives -1.
      if (o == "/") return b == 0 ? 0 : finite_or_zero(std::trunc(a / b));
      if (o == "%") return b == 0 ? 0 : finite_or_zero(std::fmod(a, b));
      if (o == "==") return a == b ? 1 : 0;
      if (o == "!=") return a != b ? 1 : 0;
      if (o == "<") return a < b ? 1 : 0;
      if (o == "<=") return a <= b ? 1 : 0;
      if (o == ">") return a > b ? 1 : 0;
      if (o == ">=") return a >= b ? 1 : 0;
      if (o == "and" || o == "&&") return a != 0 && b != 0 ? 1 : 0;
      if (o == "or" || o == "||") return a != 0 || b != 0 ? 1 : 0;
      return 0;
    }
  }
  return 0;
}

}  // namespace tw::game
