// The assembler's rules, one table row per rule; the cross-check against ca65 is in
// assembler_ca65_test.cpp.
#include "core/publish/assembler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/publish/asm_expression.h"

namespace tw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Pairs a short source with the exact bytes it must produce; ErrorCase does the same for sources
// that must fail, with the full message. Both tables run through assemble, one row per
// parameterised test. The plain tests after them look at what a byte table shows badly: symbol
// values, the lengthening of branches and its limit. The last two call the expression helpers
// directly, without assembling a program. Adding a rule normally means adding a row, with an
// origin of 0 if a label has to lie in zero page.
struct BytesCase {
  const char* what;
  std::string source;
  Bytes bytes;
  int origin = 0x8000;
};

class AssembleBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(AssembleBytes, EmitsExactly) {
  const BytesCase& c = GetParam();
  AssemblyResult r = assemble(c.source, c.origin);
  EXPECT_EQ(r.bytes, c.bytes) << c.what;
}

// A nop is one byte, so n is also the distance in bytes that it puts between a branch and its
// label.
std::string many_nops(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "nop\n";
  return s;
}

// Addresses in the expected bytes count from $8000 unless the row ends with its own origin.
// Location moves emit nothing: after .res 16 the label is $8010, yet the output is only the three
// bytes of the jmp. Expressions run left to right, so 2+3*4 is 20 and needs parentheses to give
// 14.
INSTANTIATE_TEST_SUITE_P(
    Rules, AssembleBytes,
    testing::Values(
        BytesCase{"name plus one is absolute even in zero page",
                  "ptr2 = $58\nsta ptr2+1\nsta $59",
                  {0x8D, 0x59, 0x00, 0x85, 0x59}},
        BytesCase{"four hex digits are absolute, two are zero page",
                  "lda $00FF,x\nlda $FF,x",
                  {0xBD, 0xFF, 0x00, 0xB5, 0xFF}},
        BytesCase{"a forward label is absolute even below $100",
                  "lda name,y\nname: nop",
                  {0xB9, 0x03, 0x00, 0xEA},
                  0},
        BytesCase{"a known small label is zero page",
                  "name: nop\nlda name,x\nldx name,y",
                  {0xEA, 0xB5, 0x00, 0xB6, 0x00},
                  0},
        BytesCase{"quoted .db items take one byte per character",
                  ".db \"AB\", 1\n.dw $1234",
                  {0x41, 0x42, 0x01, 0x34, 0x12}},
        BytesCase{"commas inside quotes do not split", ".db \"a,b\" ,2", {'a', ',', 'b', 0x02}},
        BytesCase{"non-ASCII characters give their low byte", ".db \"é\"", {0xE9}},
        BytesCase{".db and .dw keep low bytes", ".db 300\n.dw 70000", {0x2C, 0x70, 0x11}},
        BytesCase{".org moves labels but pads nothing",
                  "nop\n.org $9000\nhere: jmp here",
                  {0xEA, 0x4C, 0x00, 0x90}},
        BytesCase{".res moves the location only", ".res 16\nhere: jmp here", {0x4C, 0x10, 0x80}},
        BytesCase{"low and high byte of a label",
                  "lda #<tbl\nldx #>tbl\ntbl: .db 1",
                  {0xA9, 0x04, 0xA2, 0x80, 0x01}},
        BytesCase{
            "no operator precedence", "a1 = 2+3*4\nb1 = 2+(3*4)\nlda #a1\nlda #b1", {0xA9, 20, 0xA9, 14}},
        BytesCase{"subtraction wraps modulo 65536", "lda $0-1,x", {0xBD, 0xFF, 0xFF}},
        BytesCase{"immediate keeps only the low byte", "lda #300", {0xA9, 0x2C}},
        BytesCase{"character literals", "lda #'A'\nlda #''\ncmp #'\"'", {0xA9, 65, 0xA9, 39, 0xC9, 34}},
        BytesCase{"binary and hex of any length", "lda #%101\nlda #$0000000a", {0xA9, 5, 0xA9, 10}},
        BytesCase{"* is the origin", "jmp *+3", {0x4C, 0x03, 0x80}},
        BytesCase{"accumulator and implied", "asl a\nlsr A\nrts\nrti\nbrk", {0x0A, 0x4A, 0x60, 0x40, 0x00}},
        BytesCase{"indirect modes, spaces after the comma",
                  "lda ($10),y\nsta ($20, X)\njmp ($1234)\nlda ($10), Y",
                  {0xB1, 0x10, 0x81, 0x20, 0x6C, 0x34, 0x12, 0xB1, 0x10}},
        BytesCase{"indexed with upper-case register and spaces",
                  "lda $10, X\nldx $10,Y\nsta $1234 ,y",
                  {0xB5, 0x10, 0xB6, 0x10, 0x99, 0x34, 0x12}},
        BytesCase{"comments end the line", "lda #1 ; load\n; only a comment\n  \t\nrts;", {0xA9, 1, 0x60}},
        BytesCase{
            "a label with a statement on the same line", "start: lda #1\nbne start", {0xA9, 1, 0xD0, 0xFC}},
        BytesCase{"backward branch of exactly -128 stays short", "top:\n" + many_nops(126) + "beq top",
                  [] {
                    // The branch sits at offset 126 and the distance counts from the byte after
                    // it, 128, back to 0: -128, encoded as $80. One nop more would need the long
                    // form.
                    Bytes b(126, 0xEA);
                    b.push_back(0xF0);
                    b.push_back(0x80);
                    return b;
                  }()},
        BytesCase{"forward branch of exactly 127 stays short", "beq far\n" + many_nops(127) + "far: rts",
                  [] {
                    // The branch ends at offset 2 and far lies at 2 + 127 = 129, so the distance
                    // is $7F, the largest a signed byte holds.
                    Bytes b{0xF0, 0x7F};
                    b.insert(b.end(), 127, 0xEA);
                    b.push_back(0x60);
                    return b;
                  }()},
        BytesCase{"a branch 130 bytes ahead becomes five bytes", "beq far\n" + many_nops(130) + "far: rts",
                  [] {
                    // The opposite branch, bne, skips the 3-byte jmp when beq would not be taken.
                    // The target is $8000 + 5 + 130 = $8087, counted with the long branch.
                    Bytes b{0xD0, 0x03, 0x4C, 0x87, 0x80};
                    b.insert(b.end(), 130, 0xEA);
                    b.push_back(0x60);
                    return b;
                  }()},
        BytesCase{"constants follow labels moved by relaxation",
                  "bcc far\n" + many_nops(200) + "far: rts\nafter = far+1\njmp after",
                  [] {
                    // far is $8000 + 5 + 200 = $80CD, so after must be $80CE. A constant kept from
                    // the layout with a short branch would be 3 too low.
                    Bytes b{0xB0, 0x03, 0x4C, 0xCD, 0x80};
                    b.insert(b.end(), 200, 0xEA);
                    b.insert(b.end(), {0x60, 0x4C, 0xCE, 0x80});
                    return b;
                  }()},
        BytesCase{"CRLF line ends", "lda #1\r\nrts\r\n", {0xA9, 1, 0x60}},
        BytesCase{"parenthesised names are put back as numbers", "v = 5\nlda #(v)+(1)", {0xA9, 6}}));

struct ErrorCase {
  const char* what;
  std::string source;
  // Compared as a whole with what(), so a changed wording or punctuation mark fails the row.
  std::string message;
};

class AssembleErrors : public testing::TestWithParam<ErrorCase> {};

// A source that assembles must be reported too, otherwise a row whose error has disappeared would
// pass unnoticed.
TEST_P(AssembleErrors, FailsWithTheMessage) {
  const ErrorCase& c = GetParam();
  try {
    assemble(c.source);
    ADD_FAILURE() << c.what << ": assembled without error";
  } catch (const AssemblyError& e) {
    EXPECT_EQ(std::string(e.what()), c.message) << c.what;
  }
}

// Several rows fix which error wins when there is more than one. In "jmp nowhere / ldx $10,x" the
// bad mode on the second line is reported before the undefined name on the first, and a duplicate
// label comes before both kinds. Parse errors quote the line as written, with indentation and
// comment. Line numbers start at 1 and count blank lines, hence 1 and 4 for start.
INSTANTIATE_TEST_SUITE_P(
    Messages, AssembleErrors,
    testing::Values(
        ErrorCase{"unknown three-letter mnemonic fails at emission", "clv", "无此寻址方式：clv imp"},
        ErrorCase{"upper-case mnemonic fails parsing", "  LDA #1 ; note", "汇编解析失败：  LDA #1 ; note"},
        ErrorCase{"not a statement", "lda #1\n.byte 1", "汇编解析失败：.byte 1"},
        ErrorCase{"constant from a later label", "x = later+1\nlater: rts", "无法求值：later"},
        ErrorCase{"mode not accepted", "cmp ($10,x)", "无此寻址方式：cmp izx"},
        ErrorCase{"store immediate", "sta #1", "无此寻址方式：sta imm"},
        ErrorCase{"no unary minus", "x = -1", "无法求值：-1"},
        ErrorCase{"undefined symbol", "jmp nowhere", "未定义符号：nowhere"},
        ErrorCase{"undefined symbol behind <", "lda #<nowhere", "未定义符号：nowhere"},
        ErrorCase{"first undefined symbol in program order", "jsr one\njsr two", "未定义符号：one"},
        ErrorCase{"an expression with an undefined name", "lda nowhere+1", "无法求值操作数：nowhere+1"},
        ErrorCase{"emission failures come before undefined symbols", "jmp nowhere\nldx $10,x",
                  "无此寻址方式：ldx zpx"},
        ErrorCase{".res of a later label", ".res size\nsize = 3", "无法求值：size"},
        ErrorCase{".db item that cannot be evaluated", ".db 1, what", "无法求值：what"},
        ErrorCase{"branch on an indexed operand", "beq $10,x", "无法求值操作数：$10,x"},
        ErrorCase{"a known zero-page name with ,y where only absolute,y exists", "v = 5\nlda v,y",
                  "无此寻址方式：lda zpy"},
        ErrorCase{"a ; inside quotes still starts a comment", ".db \"a;b\"", "无法求值：\"a"},
        ErrorCase{"a label defined twice names both lines", "start: nop\n\n  lda #1\nstart: rts",
                  "标签重复定义：start（第 1 行和第 4 行）"},
        ErrorCase{"the second definition is reported before anything later",
                  "a: nop\na:\njmp nowhere\na: rts", "标签重复定义：a（第 1 行和第 2 行）"},
        ErrorCase{"a constant named like a label", "loop: nop\nloop = 3",
                  "标签重复定义：loop（第 1 行和第 2 行）"},
        ErrorCase{"a label named like a constant", "v = 3\nlda #v\nv: rts",
                  "标签重复定义：v（第 1 行和第 3 行）"}));

TEST(Assembler, ReturnsSymbolsAndOrigin) {
  AssemblyResult r = assemble("size = 4\nstart: nop\n.res size\nend: rts", 0xC000);
  EXPECT_EQ(r.org, 0xC000);
  EXPECT_EQ(r.symbols.at("size"), 4);
  EXPECT_EQ(r.symbols.at("start"), 0xC000);
  // One byte for the nop and 4 skipped by .res size: $C000 + 1 + 4. The constant size stands in
  // the same table but is not moved by the origin.
  EXPECT_EQ(r.symbols.at("end"), 0xC005);
  EXPECT_EQ(r.symbols.count("missing"), 0u);
}

TEST(Assembler, LabelsAfterALongBranchMoveByThree) {
  std::string src = "beq far\n" + many_nops(130) + "far: rts";
  AssemblyResult r = assemble(src);
  // The long form takes 5 bytes where the short one takes 2, and the symbol table must hold the
  // final address, not the first estimate.
  EXPECT_EQ(r.symbols.at("far"), 0x8000 + 5 + 130);
}

TEST(Assembler, ChainsOfBranchesRelaxTogether) {
  // Each lengthened branch pushes the next one out of range.
  std::string src;
  for (int i = 0; i < 40; ++i) src += "bne t" + std::to_string(i) + "\n";
  src += many_nops(125 - 2 * 40 + 2);
  for (int i = 0; i < 40; ++i) src += "t" + std::to_string(i) + ": nop\n";
  AssemblyResult r = assemble(src);
  // Everything past the first out-of-range branch grows; check branch encodings are consistent.
  std::size_t pos = 0;
  // pos steps over one encoded branch per turn, so t0 to t39 are matched with their branches in
  // program order.
  for (int i = 0; i < 40; ++i) {
    std::uint16_t target = r.symbols.at("t" + std::to_string(i));
    // $D0 is bne itself: two bytes, with a signed distance from the following instruction.
    if (r.bytes[pos] == 0xD0) {
      int d = static_cast<std::int8_t>(r.bytes[pos + 1]);
      EXPECT_EQ(0x8000 + pos + 2 + d, target);
      pos += 2;
    } else {
      // The only other opcode accepted is beq, the opposite condition that opens a long form; its
      // jmp address is in bytes 3 and 4, low byte first.
      ASSERT_EQ(r.bytes[pos], 0xF0);
      EXPECT_EQ(r.bytes[pos + 3] | (r.bytes[pos + 4] << 8), target);
      pos += 5;
    }
  }
}

TEST(Assembler, LengtheningAllAtOnceEqualsOneAtATime) {
  // A ".res" of a name takes the one-branch-per-round path; with value 0 it changes nothing else,
  // so both paths must give the same bytes.
  std::mt19937 rng(5);
  // mt19937 with a fixed seed gives the same numbers on every platform, so a failing round can be
  // repeated.
  for (int round = 0; round < 20; ++round) {
    std::string body;
    std::size_t short_size = 0;  // the bytes if every branch stayed short
    const int n = 300;
    for (int i = 0; i < n; ++i) {
      body += "L" + std::to_string(i) + ": ";
      if (i % 2 == 0) {
        // Aims from 40 lines back to 79 lines ahead, held within 0 to 299 so that the label
        // exists. Many such distances lie around the reach of a short branch.
        int target = std::max(0, std::min(n - 1, i - 40 + static_cast<int>(rng() % 120)));
        body += (rng() % 2 ? "bne L" : "bcs L") + std::to_string(target) + "\n";
        short_size += 2;
      } else if (rng() % 3) {
        body += "lda $1234,x\n";
        short_size += 3;
      } else {
        // Spreads the labels by 7 without adding a byte to the output, which is why short_size
        // stays as it is.
        body += ".res 7\n";
      }
    }
    AssemblyResult fast = assemble(body);
    AssemblyResult exact = assemble("zero = 0\n.res zero\n" + body);
    EXPECT_EQ(fast.bytes, exact.bytes) << "round " << round;
    // Each lengthened branch adds 3 bytes, so more than 30 extra means at least 11 of them.
    // Without this check both paths could agree on programs that never lengthen anything.
    EXPECT_GT(fast.bytes.size(), short_size + 30) << "the program should need long branches";
  }
}

TEST(Assembler, BranchOutOfRangeAfterTheRelaxationLimit) {
  // 2001 branches that all need the long form: the last one stays short and fails.
  std::string src = "far: rts\n" + many_nops(200);
  for (int i = 0; i < 2001; ++i) src += "beq far\n";
  try {
    assemble(src);
    FAIL();
  } catch (const AssemblyError& e) {
    // rfind with position 0 tests for a prefix. The distance that follows in the message is left
    // open, and the next check looks for the quoted statement.
    EXPECT_EQ(std::string(e.what()).rfind("分支超界（", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find("）：beq far"), std::string::npos) << e.what();
  }
}

TEST(AssemblerExpressions, EvaluateAndModes) {
  SymbolTable syms{{"ptr", 0x58}, {"big", 0x1234}};
  EXPECT_EQ(evaluate_expression("2+3*4", syms), 20);
  EXPECT_EQ(evaluate_expression("2+(3*4)", syms), 14);
  EXPECT_EQ(evaluate_expression(">big", syms), 0x12);
  EXPECT_EQ(evaluate_expression("<big+1", syms), 0x35);
  // The third argument is the value of *.
  EXPECT_EQ(evaluate_expression("*", syms, 0x8000), 0x8000);
  // The first * multiplies and the second is the origin: 2 * $100 = $200.
  EXPECT_EQ(evaluate_expression("2**", syms, 0x100), 0x200);
  EXPECT_EQ(evaluate_expression("((ptr))", syms), 0x58);
  // An unclosed parenthesis and an operator without a right side must throw, not give a partial
  // value.
  EXPECT_THROW(evaluate_expression("(1", syms), AssemblyError);
  EXPECT_THROW(evaluate_expression("1+", syms), AssemblyError);

  struct ModeCase {
    const char* op;
    const char* operand;
    const char* mode;
  };
  // The size depends on how the operand is written as well as on its value: ptr+1 would be $59 but
  // is absolute because of the operator, and later is absolute because it is unknown. For plain
  // decimals the border lies between 255 and 256.
  for (const ModeCase& m : std::vector<ModeCase>{{"rts", "", "imp"},
                                                 {"asl", "a", "acc"},
                                                 {"beq", "ptr", "rel"},
                                                 {"lda", "#1", "imm"},
                                                 {"lda", "(ptr,x)", "izx"},
                                                 {"lda", "(ptr),y", "izy"},
                                                 {"jmp", "(big)", "ind"},
                                                 {"lda", "ptr,x", "zpx"},
                                                 {"lda", "big,x", "absx"},
                                                 {"ldx", "ptr,y", "zpy"},
                                                 {"lda", "ptr+1", "abs"},
                                                 {"lda", "later", "abs"},
                                                 {"lda", "255", "zp"},
                                                 {"lda", "256", "abs"},
                                                 {"lda", "$100", "abs"},
                                                 {"lda", "%11111111", "zp"}}) {
    EXPECT_EQ(operand_mode(m.op, m.operand, syms), m.mode) << m.op << " " << m.operand;
  }
  EXPECT_TRUE(fits_zero_page("$5", syms));
  // The value is 5 in both spellings, but three hex digits already rule out zero page.
  EXPECT_FALSE(fits_zero_page("$005", syms));
  EXPECT_FALSE(fits_zero_page("ptr+0", syms));
}

TEST(AssemblerExpressions, Literals) {
  using asm6502::parse_literal;
  EXPECT_EQ(parse_literal("$ff")->value, 255u);
  EXPECT_EQ(parse_literal("%1010")->value, 10u);
  EXPECT_EQ(parse_literal("'A'")->value, 65u);
  // With nothing between the quotes the literal stands for the quote character itself, 39.
  EXPECT_EQ(parse_literal("''")->value, 39u);
  // 65537 is 65536 + 1, so its low 16 bits are 1.
  EXPECT_EQ(parse_literal("65537")->low16, 1);
  // Rejected text gives an empty result instead of an exception: a prefix without digits, a digit
  // outside the base, the C style of hex, and two characters in quotes.
  EXPECT_FALSE(parse_literal("$"));
  EXPECT_FALSE(parse_literal("%2"));
  EXPECT_FALSE(parse_literal("0x10"));
  EXPECT_FALSE(parse_literal("'AB'"));
}

}  // namespace
}  // namespace tw
