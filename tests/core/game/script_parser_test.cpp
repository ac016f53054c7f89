// Parsing touch scripts: trees, exact messages and lines.
#include "core/game/script_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game/script_printer.h"

using namespace tw::game;

namespace {
// Success and failure both become one string, so a single table can hold trees and errors. A
// failed parse reads "ERR", the line, then the message.
std::string tree(const std::string& text) {
  ScriptParse r = parse_script(text);
  return r.ok ? dump_program(r.program) : "ERR " + std::to_string(r.line) + " " + r.message;
}

struct TreeCase {
  const char* script;
  const char* tree;
};

TEST(ScriptParser, Trees) {
  // Trees are written operator first, and the number after @ is the line on which the instruction
  // starts. From loosest to tightest the operators are or, and, comparison, + -, then * / %; equal
  // ones group to the left, so 1 - 2 - 3 is (1 - 2) - 3. The spawn offsets are optional, must
  // stand on the same line and take one operand each, so $A+1 needs brackets. A line break inside
  // a string still counts towards later line numbers.
  const TreeCase cases[] = {
      {"", "[]"},
      {"  \n\t\n", "[]"},
      {"# only a comment", "[]"},
      {"SET $A 1", "[(set@1 A 1)]"},
      {"Set A 1", "[(set@1 A 1)]"},
      {"set $A 1", "[(set@1 A 1)]"},
      {"add $Gold -2", "[(add@1 Gold (- 2))]"},
      {"set $A 1 + 2 * 3", "[(set@1 A (+ 1 (* 2 3)))]"},
      {"set $A 1 - 2 - 3", "[(set@1 A (- (- 1 2) 3))]"},
      {"set $A (1 - 2) * 3", "[(set@1 A (* (- 1 2) 3))]"},
      {"set $A $B >= 1 AND not $C Or !$D", "[(set@1 A (or (and (>= $B 1) (not $C)) (! $D)))]"},
      {"set $A $B == 1 && $C != 2 || 0", "[(set@1 A (|| (&& (== $B 1) (!= $C 2)) 0))]"},
      {"set $A 7 % 2 / 1 < 3", "[(set@1 A (< (/ (% 7 2) 1) 3))]"},
      {"set $A .5 set $B 12.25", "[(set@1 A 0.5) (set@1 B 12.25)]"},
      {"if $A > 1 { toast \"x\" } else { toast \"y\" }",
       "[(if@1 (> $A 1) [(toast@1 \"x\")] [(toast@1 \"y\")])]"},
      {"IF $A { } ELSE { stop }", "[(if@1 $A [] [(stop@1)])]"},
      {"repeat 3 { add $A 1 }", "[(repeat@1 3 [(add@1 A 1)])]"},
      {"sfx au_x sfx \"au y\"", "[(sfx@1 \"au_x\") (sfx@1 \"au y\")]"},
      {"scene sc_2", "[(scene@1 \"sc_2\")]"},
      {"popup ui_a", "[(popup@1 \"ui_a\" \"\")]"},
      {"popup \"ui_a\" \"你好\\n世界\"", "[(popup@1 \"ui_a\" \"你好\\n世界\")]"},
      {"hide", "[(hide@1 \"\")]"},
      {"hide \"act_die\"", "[(hide@1 \"act_die\")]"},
      {"hide stop", "[(hide@1 \"\") (stop@1)]"},
      {"goto 2.5", "[(goto@1 3)]"},
      {"wait 0.5", "[(wait@1 0.5)]"},
      {"toast \"a\\\"b\\\\c\\td\\qe\"", "[(toast@1 \"a\\\"b\\\\c\\tdqe\")]"},
      {"spawn \"bat\"", "[(spawn@1 \"bat\" - -)]"},
      {"spawn bat 3", "[(spawn@1 \"bat\" 3 -)]"},
      {"spawn \"bat\" 3 0", "[(spawn@1 \"bat\" 3 0)]"},
      {"spawn \"bat\" -1 (2 + $A)", "[(spawn@1 \"bat\" (- 1) (+ 2 $A))]"},
      {"spawn \"bat\" not $A $B", "[(spawn@1 \"bat\" (not $A) $B)]"},
      {"spawn \"bat\"\n3", "ERR 2 这里应该是一条指令（set / add / if / sfx ...）"},
      {"spawn \"bat\"\nstop", "[(spawn@1 \"bat\" - -) (stop@2)]"},
      {"spawn \"bat\" 1\n2", "ERR 2 这里应该是一条指令（set / add / if / sfx ...）"},
      {"spawn \"bat\" $A+1 0", "ERR 1 这里应该是一条指令（set / add / if / sfx ...）"},
      {"set $A 1 // comment\nset $B 2 # again", "[(set@1 A 1) (set@2 B 2)]"},
      {"toast \"two\nlines\" stop", "[(toast@1 \"two\\nlines\") (stop@2)]"},
      {"set $A 99999999999999999999", "[(set@1 A 100000000000000000000)]"},
  };
  for (const auto& c : cases) EXPECT_EQ(tree(c.script), c.tree) << c.script;
}

struct ErrorCase {
  const char* script;
  int line;
  const char* message;
};

TEST(ScriptParser, Errors) {
  const ErrorCase cases[] = {
      {"toast \"abc", 1, "字符串少了结尾的引号"},
      {"stop\n\ntoast \"abc\n\n", 3, "字符串少了结尾的引号"},
      {"set $1 2", 1, "$ 后面要跟变量名（字母开头）"},
      {"stop\nset $A @", 2, "看不懂的字符「@」"},
      {"toast 中", 1, "看不懂的字符「中」"},
      {"set $A 1.", 1, "看不懂的字符「.」"},
      {"}", 1, "这里应该是一条指令（set / add / if / sfx ...）"},
      {"\n\n42", 3, "这里应该是一条指令（set / add / if / sfx ...）"},
      {"set 5 1", 1, "这里应该是变量名（例如 $A）"},
      {"set $ABCDEFGHI 1", 1, "变量名「ABCDEFGHI」不合法：字母开头、最长 8 个字符"},
      {"set _x 1", 1, "变量名「_x」不合法：字母开头、最长 8 个字符"},
      {"set $A $ABCDEFGHI", 1, "变量名「ABCDEFGHI」不合法"},
      {"set $A\ntoast \"x\"", 1, "这里应该是一个数字或变量（例如 1 或 $A）"},
      {"set $A 1 +\n\n}", 1, "这里应该是一个数字或变量（例如 1 或 $A）"},
      {"set $A (1 + 2", 1, "这里应该是「)」，实际是「」"},
      {"set $A (1 + 2 stop", 1, "这里应该是「)」，实际是「stop」"},
      {"if $A toast \"x\"", 1, "这里应该是「{」，实际是「toast」"},
      {"if $A 2 {}", 1, "这里应该是「{」，实际是「2」"},
      {"if $A {\n stop\n", 3, "少了结尾的「}」"},
      {"if $A { } else if $B { }", 1, "这里应该是「{」，实际是「if」"},
      {"else { }", 1, "不认识的指令「else」"},
      {"Jump 3", 1, "不认识的指令「Jump」"},
      {"sfx 3", 1, "这里应该是音效 id"},
      {"scene", 1, "这里应该是场景 id"},
      {"popup {", 1, "这里应该是界面 id"},
      {"goto $A", 1, "goto 后面要跟位置编号（1–9）"},
      {"goto -1", 1, "goto 后面要跟位置编号（1–9）"},
      {"spawn 3", 1, "这里应该是实体 id 或名字"},
      {"toast hello", 1, "toast 后面要跟一段引号文字"},
      {"wait", 1, "wait 后面要跟秒数（例如 0.5）"},
      {"wait \"1\"", 1, "wait 后面要跟秒数（例如 0.5）"},
      {"set $A = 1", 1, "这里应该是一个数字或变量（例如 1 或 $A）"},
  };
  for (const auto& c : cases) {
    ScriptParse r = parse_script(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    // The message and the line are compared exactly, as both are shown to the person writing the
    // script.
    EXPECT_EQ(r.message, c.message) << c.script;
    EXPECT_EQ(r.line, c.line) << c.script;
  }
}

// Each opening stands on its own line, so the n-th `if` is on line n and the reported line tells
// which level was refused.
std::string nested_ifs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "if 1 {\n";
  s += "stop\n";
  for (int i = 0; i < n; ++i) s += "}\n";
  return s;
}

TEST(ScriptParser, BlockNestingStopsAtSix) {
  EXPECT_TRUE(parse_script(nested_ifs(6)).ok);
  ScriptParse r = parse_script(nested_ifs(7));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "嵌套太深（最多 6 层）");
  EXPECT_EQ(r.line, 7);
  // repeat and else blocks count the same way
  EXPECT_FALSE(parse_script("repeat 1 { " + nested_ifs(6) + " }").ok);
  EXPECT_FALSE(parse_script("if 1 {} else { " + nested_ifs(6) + " }").ok);
}

TEST(ScriptParser, DeepExpressionsAreALanguageError) {
  // The limit has to apply while the parser is still descending. The unclosed brackets must report
  // depth before the missing ")" is noticed, and 100000 prefix operators would exhaust the stack
  // if each one were followed by recursion.
  const std::string deep_cases[] = {
      "set $A " + std::string(3000, '('),
      "set $A " + std::string(3000, '-') + "1",
      "set $A " + std::string(100000, '!') + "1",
      [] {
        std::string s = "set $A ";
        for (int i = 0; i < 3000; ++i) s += "not ";
        return s + "1";
      }(),
  };
  for (const std::string& s : deep_cases) {
    ScriptParse r = parse_script(s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "表达式嵌套太深（最多 256 层）");
    EXPECT_EQ(r.line, 1);
  }
  // A long flat chain is not nested: it is only bounded in length.
  auto chain = [](int terms) {
    std::string s = "set $A 1";
    for (int i = 1; i < terms; ++i) s += "+1";
    return s;
  };
  // 300 terms exceed the depth limit of 256, so this passes only if a flat chain does not count as
  // nesting.
  EXPECT_TRUE(parse_script(chain(300)).ok);
  // 4096 is the last accepted length. The second line would go over it if the count carried on
  // from one expression to the next.
  EXPECT_TRUE(parse_script(chain(4096) + "\nset $B 1+2").ok);  // each expression counts its own terms
  ScriptParse long_chain = parse_script(chain(4097));
  EXPECT_FALSE(long_chain.ok);
  EXPECT_EQ(long_chain.message, "表达式太长（最多 4096 项）");
  // A reasonable depth is fine.
  EXPECT_TRUE(parse_script("set $A " + std::string(100, '(') + "1" + std::string(100, ')')).ok);
  // Each minus is one level, so 200 of them stay under 256.
  EXPECT_TRUE(parse_script("set $A " + std::string(200, '-') + "1").ok);
}

TEST(ScriptParser, ErrorText) {
  EXPECT_EQ(script_error_text(3, "少了结尾的「}」"), "第 3 行：少了结尾的「}」");
}

TEST(ScriptParser, WholeExpression) {
  // The printer puts brackets round the division and none round -7, which shows that the minus
  // belongs to the 7 and not to the whole quotient.
  ExprParse ok = parse_script_expression("-7 / 2");
  ASSERT_TRUE(ok.ok);
  EXPECT_EQ(print_expression(*ok.expr), "(-7 / 2)");
  // A single expression must use up the whole text. A leftover token is an error here that names
  // the token, and an empty text fails as well, while an empty script is valid.
  ExprParse trailing = parse_script_expression("1 2");
  EXPECT_FALSE(trailing.ok);
  EXPECT_EQ(trailing.message, "表达式后面多了「2」");
  EXPECT_FALSE(parse_script_expression("").ok);
}
}  // namespace
