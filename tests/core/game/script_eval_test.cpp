// Integer evaluation of expressions.
#include "core/game/script_eval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/game/script_parser.h"

using namespace tw::game;

namespace {
// A text that does not parse gives NaN, which equals nothing, so the caller's comparison fails too
// and the missing tree is not read.
double eval(const std::string& text, const std::map<std::string, double>& vars = {}) {
  ExprParse p = parse_script_expression(text);
  EXPECT_TRUE(p.ok) << text << ": " << p.message;
  if (!p.ok) return NAN;
  // An unknown name is passed on as nullopt, not as 0, so the evaluator decides what it counts as.
  return evaluate_expression(*p.expr, [&](const std::string& n) -> std::optional<double> {
    auto it = vars.find(n);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  });
}

struct EvalCase {
  const char* expr;
  double value;
};

TEST(ScriptEval, Arithmetic) {
  // Literals are rounded before they are used: 0.5 + 0.5 is 1 + 1 = 2, and -2.5 is the negated 3.
  // Division drops the fraction towards zero, a remainder takes the sign of its left side, and a
  // zero divisor gives 0.
  const EvalCase cases[] = {
      {"7 / 2", 3},
      {"-7 / 2", -3},
      {"7 / -2", -3},
      {"-7 % 2", -1},
      {"7 % -2", 1},
      {"5 / 0", 0},
      {"5 % 0", 0},
      {"0 / 0", 0},
      {"!5", -5},
      {"not 5", 0},
      {"not 0", 1},
      {"!0", 0},
      {"2 + 3 * 4", 14},
      {"(2 + 3) * 4", 20},
      {"10 - 4 - 3", 3},
      {"2.5", 3},
      {"-2.5", -3},
      {"0.5 + 0.5", 2},
      {"1.4 * 3", 3},
      {"3 > 2", 1},
      {"3 < 2", 0},
      {"2 >= 2", 1},
      {"2 <= 1", 0},
      {"1 == 1", 1},
      {"1 != 1", 0},
      {"2 and 0", 0},
      {"2 && -1", 1},
      {"0 or 0", 0},
      {"0 || 3", 1},
      {"1 + 1 == 2 and 3 > 2", 1},
      {"9007199254740993 + 0", 9007199254740992},  // beyond 2^53 values stay doubles, never wrap
      {"99999999999 * 99999999999", 99999999999.0 * 99999999999.0},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.value) << c.expr;
}

TEST(ScriptEval, Variables) {
  // N and the absent name both count as 0, so adding 1 gives 1.
  std::map<std::string, double> vars = {{"A", 3}, {"B", 2.5}, {"N", NAN}, {"M", -2.5}};
  EXPECT_EQ(eval("$A * 2", vars), 6);
  EXPECT_EQ(eval("$B", vars), 3);   // rounded, halves up
  EXPECT_EQ(eval("$M", vars), -2);  // -2.5 rounds up to -2
  EXPECT_EQ(eval("$N + 1", vars), 1);
  EXPECT_EQ(eval("$Missing + 1", vars), 1);
}

TEST(ScriptEval, HugeValuesNeverProduceNaN) {
  // 10^400 is beyond the largest double. Plain floating point gives NaN for inf - inf, inf * 0 and
  // inf % 2, and these must come out as 0; an infinite result itself may stay, as inf / 2 does.
  std::string big = "1" + std::string(400, '0');  // reads as an infinite value
  EXPECT_EQ(eval(big + " - " + big), 0);
  EXPECT_EQ(eval(big + " * 0"), 0);
  EXPECT_EQ(eval(big + " % 2"), 0);
  EXPECT_EQ(eval("5 % " + big), 5);
  EXPECT_EQ(eval("5 / " + big), 0);
  EXPECT_TRUE(std::isinf(eval(big + " / 2")));
}
}  // namespace
