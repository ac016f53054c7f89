// The canonical printer, its round trip and the summary.
#include "core/game/script_printer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game/script_parser.h"

using namespace tw::game;

namespace {
// Both fields are C strings, so a row cannot hold an embedded NUL. The expected text never ends in
// a newline.
struct PrintCase {
  const char* script;
  const char* printed;
};

TEST(ScriptPrinter, CanonicalForm) {
  // Infix operators are always parenthesised but keep their spelling: AND becomes "and", while &&
  // stays &&. Trailing spawn zeros are dropped, yet "spawn bat 0 2" keeps its first 0, because the
  // arguments are positional and the 2 would otherwise move into its place. The 30-digit number
  // passes through a double, so 17 significant digits survive, followed by 13 zeros.
  const PrintCase cases[] = {
      {"if $A>=3{toast \"ok\"}", "if ($A >= 3) {\n  toast \"ok\"\n}"},
      {"SET A 1", "set $A 1"},
      {"add $A 1 # note\n\n\nstop", "add $A 1\nstop"},
      {"if $A { } else { if $B { stop } }", "if $A {\n\n} else {\n  if $B {\n    stop\n  }\n}"},
      {"repeat 2 {}", "repeat 2 {\n\n}"},
      {"set $A not $B AND -$C or !(1+2)", "set $A ((not $B and -$C) or !(1 + 2))"},
      {"set $A $B && $C", "set $A ($B && $C)"},
      {"set $A .50", "set $A 0.5"},
      {"set $A 007", "set $A 7"},
      {"popup ui_a \"\"", "popup \"ui_a\""},
      {"popup ui_a \"hi\"", "popup \"ui_a\" \"hi\""},
      {"hide", "hide"},
      {"hide \"\"", "hide"},
      {"hide \"act\"", "hide \"act\""},
      {"spawn bat", "spawn \"bat\""},
      {"spawn bat 0", "spawn \"bat\""},
      {"spawn bat 0 0", "spawn \"bat\""},
      {"spawn bat 3", "spawn \"bat\" 3"},
      {"spawn bat 3 0", "spawn \"bat\" 3"},
      {"spawn bat 0 2", "spawn \"bat\" 0 2"},
      {"spawn bat -1 $A", "spawn \"bat\" -1 $A"},
      {"spawn bat (!1) (!$A)", "spawn \"bat\" (!1) (!$A)"},
      {"spawn bat -!1", "spawn \"bat\" -!1"},
      {"goto 2", "goto 2"},
      {"wait 0.25", "wait 0.25"},
      {"toast \"说\\\"你好\\\"\\n\\\\\"", "toast \"说\\\"你好\\\"\\n\\\\\""},
      {"sfx au_jump scene sc_1", "sfx \"au_jump\"\nscene \"sc_1\""},
      {"set $A 123456789012345678901234567890", "set $A 123456789012345680000000000000"},
      {"set $A 0.0000001", "set $A 0.0000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(print_script(c.script), c.printed) << c.script;
  // A set without a value does not parse, and the printer then returns nothing at all instead of
  // partial text.
  EXPECT_EQ(print_script("set $A"), "");
}

// Printing, parsing the printed text and printing again gives the same text and tree.
TEST(ScriptPrinter, PrintParsePrintIsStable) {
  // These are std::string so that runs of 400 zeros can be built in place; the second such run
  // makes a number too small for a double.
  const std::string cases[] = {
      "set $A 123456789012345678901234567890123456789",
      "set $A 1" + std::string(400, '0'),  // more than a double holds
      "set $A 0." + std::string(400, '0') + "1",
      "set $A 0.1 + 0.2 wait 1e",  // "e" is a word: fails, printed empty
      "wait 0.000001 goto 1000000000000000000000000",
      "if (1) { spawn \"x\" (0) 0 } else { spawn \"y\" 0 (1 - 1) }",
      "toast \"tab\\there\\nnew \\\\ \\\" \\x\" toast \"\x01\x02\r\"",
      "spawn bat - - 1 - (2)",
      "spawn bat (!1) 0 spawn bat 0 (!(1)) spawn bat (not !2)",
      "set $A ---1 set $B !!-!1 set $C not not 0",
      "repeat 99 { repeat 2 { if $A == 1 or $B { add $A 1 } } }",
  };
  for (const std::string& s : cases) {
    std::string once = print_script(s);
    ScriptParse again = parse_script(once);
    // Empty text is accepted here because a script with a syntax error prints as nothing; any
    // other output has to parse.
    ASSERT_TRUE(again.ok || once.empty()) << s << "\n" << once << "\n" << again.message;
    EXPECT_EQ(print_program(again.program), once) << s;
    ScriptParse first = parse_script(s);
    // The source's own parse only decides whether trees are compared. The comparison is between
    // the reparsed tree and the tree one more round later.
    if (first.ok) {
      EXPECT_EQ(dump_program(parse_script(print_program(again.program)).program),
                dump_program(again.program));
    }
  }
}

// Text prints in standard JSON string form, and the tokenizer reads every JSON escape back.
TEST(ScriptPrinter, TextInJsonStringForm) {
  struct Case {
    std::string script, printed;
  };
  const Case cases[] = {
      {"toast \"a\x01\x1f\rb\bc\fd\"", "toast \"a\\u0001\\u001f\\rb\\bc\\fd\""},
      {"toast \"\\r\\b\\f\\/\\n\\t\"", "toast \"\\r\\b\\f/\\n\\t\""},
      {"toast \"\\u4e2D\\u6587\"", "toast \"中文\""},
      {"toast \"\\ud83d\\ude00!\"", "toast \"\U0001F600!\""},  // a surrogate pair
      {"toast \"\\ud83d?\"", "toast \"\uFFFD?\""},             // a lone surrogate
      {"toast \"\\u00\\u12x\"", "toast \"u00u12x\""},          // not four hex digits
      {"toast \"\\u0000\"", "toast \"\\u0000\""},
      {"sfx \"\x7f\"", "sfx \"\x7f\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(print_script(c.script), c.printed) << c.script;
    // The canonical text must be a fixed point: printing it again changes nothing.
    EXPECT_EQ(print_script(c.printed), c.printed) << c.printed;
  }
  ScriptParse r = parse_script("toast \"\\r\\b\\f\\/\\u0041\\\"\\\\\"");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.program.statements[0].name, "\r\b\f/A\"\\");
}

TEST(ScriptPrinter, NumbersNeverUseAnExponent) {
  // The values include the largest double, the smallest subnormal, and 1e21 and 1e-7, where
  // JavaScript's own number formatting switches to an exponent.
  const double values[] = {1e21, 1e300, 1.7976931348623157e308, 1e-7, 5e-324, 0.1, 123.456};
  for (double v : values) {
    std::string t = script_number_text(v);
    EXPECT_EQ(t.find('e'), std::string::npos) << t;
    ScriptParse r = parse_script("set $A " + t);
    ASSERT_TRUE(r.ok) << t;
    // Exact equality is intended: the decimal digits must lead back to the same double, even at
    // the extremes.
    EXPECT_EQ(r.program.statements[0].expr->number, v) << t;
  }
}

TEST(ScriptPrinter, Summary) {
  EXPECT_EQ(script_summary(""), "空脚本");
  EXPECT_EQ(script_summary("# nothing"), "空脚本");
  // The add and the if make two; the statements inside the block are not counted.
  EXPECT_EQ(script_summary("add $A 1\nif $A >= 3 {\n  toast \"x\"\n  stop\n}"), "2 条顶层指令");
  EXPECT_EQ(script_summary("if {"), "脚本有语法错误");
}
}  // namespace
