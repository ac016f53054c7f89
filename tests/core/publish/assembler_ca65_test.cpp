// Our assembler against ca65 + ld65 on the same programs. Each program is generated in both
// syntaxes: ours as written, and ca65's with the operand size forced as our mode rule decides
// (a: / z:), our left-to-right expressions fully parenthesised, .res as a move of the location
// (.org * + n), and a branch we lengthen written out as its five bytes. The ca65 side finds the
// long branches the same way our rule does: the first branch it reports out of range is
// lengthened, then the program is assembled again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ca65_tools.h"
#include "core/publish/assembler.h"
#include "core/publish/opcode_table.h"

namespace tw {
namespace {
using namespace testing_ca65;
using asm6502::Mode;

// Holds one statement in both spellings, so that a list of them can be assembled twice and the
// bytes compared. The programs come from a sweep over the opcode table or from ProgramGenerator,
// which draws them from a seed. Program::our_text feeds our assembler, while reference_bytes feeds
// ca65 and swaps in ca65_long for branches that do not reach. That swap finds a branch by its line
// number, so each entry must stay exactly one source line. An empty ca65_long marks a line that
// cannot be lengthened.
struct Line {
  std::string ours, ca65, ca65_long;  // ca65_long: for branches, the lengthened form
};

struct Program {
  std::vector<Line> lines;
  int origin = 0x8000;

  // The origin is not part of this text, so a caller with another origin than the default must
  // pass it to assemble separately.
  std::string our_text() const {
    std::string s;
    for (const Line& l : lines) s += l.ours + "\n";
    return s;
  }
};

// Writes exactly the given number of digits and drops higher ones: hex(0x12, 4) is $0012,
// hex(0xAB, 1) is $B. The width matters because our assembler picks zero page or absolute by the
// digit count.
std::string hex(int v, int digits) {
  static const char* d = "0123456789ABCDEF";
  std::string s = "$";
  for (int i = digits - 1; i >= 0; --i) s += d[(v >> (4 * i)) & 15];
  return s;
}

// ca65 reference: lengthen the first branch it reports out of range, until it assembles.
// Without .org a lengthened branch only pushes targets further away, so lengthening every
// reported branch at once ends with the same set (and saves tool runs); with .org one at a time.
std::vector<std::uint8_t> reference_bytes(const TempDir& dir, const Program& p, std::string* log,
                                          int* lengthened = nullptr) {
  // Looks at our spelling, so a .res does not count here although its ca65 form is also an .org:
  // it moves the location by a fixed amount and still only pushes targets further away.
  bool one_at_a_time = false;
  for (const Line& l : p.lines) one_at_a_time = one_at_a_time || l.ours.rfind(".org", 0) == 0;
  std::vector<bool> longs(p.lines.size(), false);
  // A round either returns or lengthens at least one more branch, so one round more than there are
  // lines is enough.
  for (std::size_t round = 0; round <= p.lines.size(); ++round) {
    std::string src = ".setcpu \"6502\"\n.org " + hex(p.origin, 4) + "\n";
    for (std::size_t i = 0; i < p.lines.size(); ++i)
      src += (longs[i] ? p.lines[i].ca65_long : p.lines[i].ca65) + "\n";
    Ca65Result r = ca65_assemble(dir, src);
    if (r.ok) return r.bytes;
    // A failure without range errors cannot be cured by lengthening. The empty result tells the
    // caller to show the log, which carries the source as well.
    if (r.range_error_lines.empty()) {
      *log = r.log + "\n" + src;
      return {};
    }
    int first = r.range_error_lines[0];
    for (int l : r.range_error_lines) first = std::min(first, l);
    for (int l : r.range_error_lines) {
      if (one_at_a_time && l != first) continue;
      // A report on a header line wraps to a huge index here and is caught by the size check that
      // follows.
      std::size_t index = static_cast<std::size_t>(l - 3);
      // Also stops when a branch already lengthened is reported again, since another round would
      // change nothing.
      if (index >= p.lines.size() || p.lines[index].ca65_long.empty() || longs[index]) {
        *log = r.log + "\n" + src;
        return {};
      }
      longs[index] = true;
      // Adds to the caller's counter without clearing it first, so it must start at 0.
      if (lengthened) ++*lengthened;
    }
  }
  *log = "no convergence";
  return {};
}

// The result is negative when the mnemonic does not accept the mode; the sweep below skips those
// pairs.
int opcode_of(const char* mnemonic, Mode mode) {
  return asm6502::opcode_for(asm6502::mnemonic_index(mnemonic), mode);
}

TEST(AssemblerVsCa65, EveryMnemonicAndMode) {
  ASSERT_TRUE(ca65_available()) << "ca65/ld65 are needed (scripts/deps.sh installs cc65)";
  struct Operand {
    Mode mode;
    const char* ours;
    const char* ca65;
  };
  // The absolute operands $0012 and $0034 would fit in zero page, so these rows also check that
  // four digits keep the two-byte address.
  const std::vector<Operand> operands = {
      {Mode::imp, "", ""},
      {Mode::acc, "a", "a"},
      {Mode::imm, "#$12", "#$12"},
      {Mode::zp, "$12", "z:$12"},
      {Mode::zpx, "$12,x", "z:$12,x"},
      {Mode::zpy, "$12,y", "z:$12,y"},
      {Mode::izx, "($12,x)", "($12,x)"},
      {Mode::izy, "($12),y", "($12),y"},
      {Mode::rel, "", ""},  // a label of its own just before each branch
      {Mode::abs, "$0012", "a:$0012"},
      {Mode::absx, "$1234,x", "a:$1234,x"},
      {Mode::absy, "$0034,y", "a:$0034,y"},
      {Mode::ind, "($1234)", "($1234)"},
  };
  Program p;
  int rows = 0;
  const asm6502::OpcodeRow* table = asm6502::opcode_rows(&rows);
  int pairs = 0;
  for (int i = 0; i < rows; ++i) {
    for (const Operand& o : operands) {
      if (opcode_of(table[i].mnemonic, o.mode) < 0) continue;
      std::string m = table[i].mnemonic;
      // The label sits directly before its branch, so the distance is always -2 and no long form
      // is needed. The mnemonic in the name keeps the labels distinct.
      if (o.mode == Mode::rel) {
        p.lines.push_back({"back_" + m + ":", "back_" + m + ":", ""});
        p.lines.push_back({m + " back_" + m, m + " back_" + m, ""});
        ++pairs;
        continue;
      }
      p.lines.push_back({m + " " + o.ours, m + " " + o.ca65, ""});
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, 148);  // the accepted mnemonic/mode pairs of the table
  TempDir dir;
  std::string log;
  std::vector<std::uint8_t> want = reference_bytes(dir, p, &log);
  ASSERT_FALSE(want.empty()) << log;
  EXPECT_EQ(assemble(p.our_text()).bytes, want);
}

// Random programs of labels, branches both ways, constants, data and location moves.
class ProgramGenerator {
 public:
  // The seed alone decides the program. An added, removed or reordered pick call changes what
  // follows it for each seed.
  explicit ProgramGenerator(unsigned seed) : rng_(seed) {}

  // Resets labels_, zp_ and consts_ and sets origin_ before any statement is drawn, because the
  // helpers below read them. Labels get their statement index up front, so operands can name ones
  // that are defined later.
  Program make() {
    Program p;
    p.origin = pick(4) == 0 ? 0xC000 : 0x8000;
    origin_ = p.origin;
    int statements = 20 + pick(220);
    int label_count = 3 + pick(25);
    labels_.clear();
    for (int i = 0; i < label_count; ++i)
      labels_.push_back({"L" + std::to_string(i), pick(statements), false});
    zp_.clear();
    consts_.clear();
    // Values below 256 defined ahead of all code make these names zero page wherever they are
    // used. The helpers pick among exactly four.
    for (int i = 0; i < 4; ++i) {
      int v = pick(256);
      std::string name = "zp" + std::to_string(i);
      std::string lit = pick(2) ? hex(v, 2) : std::to_string(v);
      p.lines.push_back({name + " = " + lit, name + " = " + lit, ""});
      zp_.push_back(name);
    }
    bool use_org = pick(5) == 0;
    for (int s = 0; s < statements; ++s) {
      now_ = s;
      for (Label& l : labels_) {
        if (l.at == s && !l.defined) {
          l.defined = true;
          p.lines.push_back({l.name + ":", l.name + ":", ""});
          // The label's own line has just been added, so its address is known when the constant is
          // evaluated; a constant built on a later label would be an error in our assembler.
          if (pick(3) == 0) {
            // a constant computed from a label already laid out
            std::string name = "c" + std::to_string(consts_.size());
            int k = pick(40);
            p.lines.push_back({name + " = " + l.name + "+" + std::to_string(k),
                               name + " = ((" + l.name + "+" + std::to_string(k) + "))", ""});
            consts_.push_back(name);
          }
        }
      }
      // Out of 100: 6 location moves, 6 data lines, 2 .org lines if this program uses them, the
      // rest instructions. Without use_org, 12 and 13 become instructions too.
      int kind = pick(100);
      if (kind < 6) {
        // One move in ten skips 60 to 259 bytes, which helps to put branches out of reach.
        int n = pick(10) == 0 ? 60 + pick(200) : pick(12);
        p.lines.push_back({".res " + std::to_string(n), ".org * + " + std::to_string(n), ""});
      } else if (kind < 12) {
        p.lines.push_back(data_line());
      } else if (kind < 14 && use_org) {
        std::string a = hex(0x9000 + pick(0x3000), 4);
        p.lines.push_back({".org " + a, ".org " + a, ""});
      } else {
        p.lines.push_back(instruction());
      }
    }
    for (Label& l : labels_)
      if (!l.defined) p.lines.push_back({l.name + ": rts", l.name + ": rts", ""});
    return p;
  }

 private:
  struct Label {
    std::string name;
    // Index of the statement the label stands before, not an address.
    int at;
    bool defined;
  };
  // One value in both syntaxes; the two strings must evaluate to the same number.
  struct Expr {
    std::string ours, ca65;
  };

  // Uniform from 0 to n - 1, so n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  const std::string& any_label() { return labels_[pick(static_cast<int>(labels_.size()))].name; }
  // A label reached by a branch: usually a near one, sometimes anywhere.
  const std::string& branch_label() {
    if (pick(4) == 0) return any_label();
    // Nearness is counted in statements, not bytes, so even the nearest label can need a long
    // branch after a big .res. On a tie the earlier entry stays.
    const Label* best = &labels_[0];
    for (const Label& l : labels_)
      if (std::abs(l.at - now_) < std::abs(best->at - now_)) best = &l;
    return best->name;
  }

  // An operand our rule places in zero page.
  Expr zp_expr() {
    // Only a bare name or literal will do, as any operator would make the operand absolute.
    if (pick(2)) {
      const std::string& n = zp_[pick(4)];
      return {n, n};
    }
    std::string v = pick(2) ? hex(pick(256), pick(2) + 1) : std::to_string(pick(256));
    return {v, v};
  }
  // A term of value >= 256 or a forward name: absolute.
  Expr abs_term() {
    // Labels take two of the six cases. One already defined lies at $8000 or above and a forward
    // one is unknown, so both come out absolute.
    switch (pick(6)) {
      case 0:
      case 1: {
        const std::string& l = any_label();
        return {l, l};
      }
      case 2: {
        // Four digits are absolute even when the value is small, as in $0012.
        std::string v = hex(pick(0x10000), 4);
        return {v, v};
      }
      case 3: {
        std::string v = std::to_string(256 + pick(60000));
        return {v, v};
      }
      case 4:
        if (!consts_.empty()) {
          const std::string& c = consts_[pick(static_cast<int>(consts_.size()))];
          return {c, c};
        }
        // Our * means the origin of the program, not the current location, so ca65 is given that
        // address as a number.
        return {"*", hex(origin_, 4)};
      default:
        return {"*", hex(origin_, 4)};
    }
  }
  Expr small_term() {
    switch (pick(4)) {
      case 0: {
        const std::string& n = zp_[pick(4)];
        return {n, n};
      }
      case 1: {
        std::string v = "%" + std::string(pick(2) ? "101" : "11110000");
        return {v, v};
      }
      case 2:
        return {"'A'", "'A'"};
      default: {
        std::string v = std::to_string(pick(9) + 1);
        return {v, v};
      }
    }
  }
  // name+1 style: absolute whatever the value (an operator is present).
  Expr abs_expr() {
    // Each step wraps what came before: L0+2*3 becomes ((L0+2)*3) for ca65, which would otherwise
    // multiply first.
    Expr e = abs_term();
    if (pick(2)) return e;
    int ops = 1 + pick(3);
    for (int i = 0; i < ops; ++i) {
      const char* op = pick(3) == 0 ? "*" : pick(2) ? "+" : "-";
      Expr t = small_term();
      e.ours += op + t.ours;
      e.ca65 = "(" + e.ca65 + op + t.ca65 + ")";
    }
    return e;
  }
  // Our results wrap at 65536, so $FFFF+2 must be 1 on the ca65 side too. The leading 0+ keeps the
  // parenthesis from being read as an indirect operand.
  std::string wrap16(const Expr& e) { return "0+((" + e.ca65 + ")&$FFFF)"; }

  Line instruction() {
    int rows = 0;
    const asm6502::OpcodeRow* table = asm6502::opcode_rows(&rows);
    const asm6502::OpcodeRow& row = table[pick(rows)];
    std::vector<Mode> modes;
    // Collects the modes this mnemonic accepts (a negative opcode means none), so each generated
    // instruction can be encoded.
    for (int m = 0; m < asm6502::kModeCount; ++m)
      if (row.opcodes[m] >= 0) modes.push_back(static_cast<Mode>(m));
    Mode mode = modes[pick(static_cast<int>(modes.size()))];
    std::string m = row.mnemonic;
    auto line = [&](const std::string& ours, const std::string& ca) {
      return Line{m + " " + ours, m + " " + ca, ""};
    };
    switch (mode) {
      case Mode::imp:
        return {m, m, ""};
      case Mode::acc:
        return line("a", "a");
      case Mode::imm: {
        Expr e = pick(3) == 0 ? zp_expr() : abs_expr();
        if (pick(3) == 0) {
          const std::string& l = any_label();
          char pre = pick(2) ? '<' : '>';
          e = {std::string(1, pre) + l, std::string(1, pre) + "(" + l + ")"};
        }
        // An immediate keeps its low byte in our assembler; the outer < does the same for ca65, so
        // 300 gives $2C in both.
        return line("#" + e.ours, "#<(" + e.ca65 + ")");
      }
      case Mode::zp:
      case Mode::zpx:
      case Mode::zpy: {
        Expr e = zp_expr();
        // The upper-case register after a space is drawn for our side only, to exercise the
        // operand parsing.
        std::string suffix = mode == Mode::zp ? "" : mode == Mode::zpx ? ",x" : (pick(2) ? ", Y" : ",y");
        return line(e.ours + suffix, "z:0+(" + e.ca65 + ")" +
                                         (mode == Mode::zp    ? ""
                                          : mode == Mode::zpx ? ",x"
                                                              : ",y"));
      }
      case Mode::izx: {
        Expr e = zp_expr();
        return line("(" + e.ours + ",x)", "(0+(" + e.ca65 + "),x)");
      }
      case Mode::izy: {
        Expr e = zp_expr();
        return line("(" + e.ours + "),y", "(0+(" + e.ca65 + ")),y");
      }
      case Mode::rel: {
        const std::string& l = branch_label();
        // The long form is the opposite condition skipping the next 3 bytes, then a jmp ($4C) to
        // the label, low byte first. For beq that is $D0, $03, $4C and the address.
        int inverse = asm6502::inverse_branch_opcode(asm6502::mnemonic_index(m));
        return Line{m + " " + l, m + " " + l,
                    ".byte " + hex(inverse, 2) + ", $03, $4C, <(" + l + "), >(" + l + ")"};
      }
      case Mode::abs:
      case Mode::absx:
      case Mode::absy: {
        Expr e = abs_expr();
        std::string suffix = mode == Mode::abs ? "" : mode == Mode::absx ? ",x" : ",y";
        return line(e.ours + suffix, "a:" + wrap16(e) + suffix);
      }
      case Mode::ind: {
        Expr e = abs_expr();
        return line("(" + e.ours + ")", "(" + wrap16(e) + ")");
      }
    }
    return {"nop", "nop", ""};
  }

  Line data_line() {
    bool words = pick(2);
    std::string ours = words ? ".dw " : ".db ";
    std::string ca = words ? ".word " : ".byte ";
    int n = 1 + pick(4);
    for (int i = 0; i < n; ++i) {
      if (i) {
        ours += ", ";
        ca += ", ";
      }
      // The text contains a comma, so an item list split inside the quotes would give different
      // bytes.
      if (!words && pick(4) == 0) {
        ours += "\"Hi, you\"";
        ca += "\"Hi, you\"";
        continue;
      }
      Expr e = pick(2) ? abs_expr() : small_term();
      ours += e.ours;
      // Ours cuts oversized items to a byte or a word; the mask or < makes ca65 do the same
      // instead of rejecting them.
      ca += words ? "(" + e.ca65 + ")&$FFFF" : "<(" + e.ca65 + ")";
    }
    return {ours, ca, ""};
  }

  std::mt19937 rng_;
  int origin_ = 0x8000;
  // Statement being generated; branch_label measures distance from it.
  int now_ = 0;
  std::vector<Label> labels_;
  std::vector<std::string> zp_, consts_;
};

// 300 seeded programs in six groups (so CTest can run the groups side by side).
class AssemblerVsCa65Random : public ::testing::TestWithParam<unsigned> {};

TEST_P(AssemblerVsCa65Random, SameBytes) {
  ASSERT_TRUE(ca65_available()) << "ca65/ld65 are needed (scripts/deps.sh installs cc65)";
  TempDir dir;
  int compared = 0, with_long_branches = 0, with_org = 0;
  // Group 0 covers seeds 1 to 50 and group 5 seeds 251 to 300, with no overlap.
  for (unsigned seed = GetParam() * 50 + 1; seed <= GetParam() * 50 + 50; ++seed) {
    Program p = ProgramGenerator(seed).make();
    std::string log;
    int lengthened = 0;
    std::vector<std::uint8_t> want = reference_bytes(dir, p, &log, &lengthened);
    ASSERT_FALSE(want.empty()) << "seed " << seed << ": ca65 failed\n" << log;
    with_long_branches += lengthened > 0;
    // The leading line break is enough to find one, since the program starts with the four
    // zero-page constants.
    with_org += p.our_text().find("\n.org") != std::string::npos;
    AssemblyResult ours;
    try {
      ours = assemble(p.our_text(), p.origin);
    } catch (const AssemblyError& e) {
      FAIL() << "seed " << seed << ": " << e.what() << "\n" << p.our_text();
    }
    ASSERT_EQ(ours.bytes, want) << "seed " << seed << "\n" << p.our_text();
    ++compared;
  }
  EXPECT_EQ(compared, 50);
  // The generator must keep producing the interesting cases.
  EXPECT_GE(with_long_branches, 10);
  EXPECT_GE(with_org, 3);
  std::printf("long branches in %d programs, .org in %d\n", with_long_branches, with_org);
}

// The end of the range is excluded, which leaves groups 0 to 5.
INSTANTIATE_TEST_SUITE_P(Seeds, AssemblerVsCa65Random, ::testing::Range(0u, 6u));

}  // namespace
}  // namespace tw
