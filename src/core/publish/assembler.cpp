/*
 * Turns 6502 source text into bytes and a symbol table. parse() splits the text into statements,
 * fixes each instruction's addressing mode and gives labels provisional addresses. relax() then
 * repeats layout(), lengthening branches that can't reach their targets, and emit() writes the
 * bytes from the final slot values. The passes share the slots, expressions and statements and
 * refer to them by index, because the vectors grow while parsing. Statements hold views into the
 * source text, which must outlive the run. Errors are thrown through fail().
 */
#include "core/publish/assembler.h"

#include <algorithm>
#include <unordered_map>

#include "core/publish/asm_expression.h"
#include "core/publish/asm_operand.h"
#include "core/publish/opcode_table.h"
#include "core/util/jsnum.h"

namespace tw {
using namespace asm6502;

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// Caps the branches the fast path may lengthen before it gives up, and the passes of the
// one-at-a-time path.
constexpr int kMaxRelaxations = 2000;
constexpr int kMaxConstantRounds = 5000;

[[noreturn]] void fail(std::string message) {
  throw AssemblyError(message);
}

// With is_transparent here and std::equal_to<> in the map, index_ can be searched by string_view
// without building a std::string.
struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The symbol table as numbered slots: every name met in the text gets one, defined or not.
class Slots final : public SlotResolver, public SymbolLookup {
 public:
  // A new name starts undefined with value 0. The vectors grow together, so one slot number
  // indexes each of them.
  std::uint32_t slot_of(std::string_view name) override {
    auto it = index_.find(name);
    if (it != index_.end()) return it->second;
    auto slot = static_cast<std::uint32_t>(value.size());
    auto [pos, inserted] = index_.emplace(std::string(name), slot);
    (void)inserted;
    // A pointer to the map's key is kept: unordered_map doesn't move its elements on a rehash, so
    // it stays valid.
    names.push_back(&pos->first);
    value.push_back(0);
    defined.push_back(0);
    label_line.push_back(0);
    constant_line.push_back(0);
    return slot;
  }
  // The pointer leads into the value vector, so it is good only until slot_of() adds a name.
  const std::uint16_t* find(std::string_view name) const override {
    auto it = index_.find(name);
    if (it == index_.end() || !defined[it->second]) return nullptr;
    return &value[it->second];
  }
  void set(std::uint32_t slot, std::uint16_t v) {
    value[slot] = v;
    defined[slot] = 1;
  }
  SlotValues view() const { return {value.data(), defined.data()}; }
  void reserve(std::size_t n) {
    index_.reserve(n);
    value.reserve(n);
    defined.reserve(n);
    names.reserve(n);
    label_line.reserve(n);
    constant_line.reserve(n);
  }

  std::vector<std::uint16_t> value;
  std::vector<std::uint8_t> defined;
  std::vector<const std::string*> names;
  // The source line (from 1) where a name was first defined as a label / a constant; 0 = not.
  std::vector<std::uint32_t> label_line, constant_line;

 private:
  std::unordered_map<std::string, std::uint32_t, ViewHash, std::equal_to<>> index_;
};

enum class Kind : std::uint8_t { constant, label, org, res, db, dw, op };

struct Item {
  bool quoted;
  std::string_view body;  // inside the quotes, or the item text
  std::uint32_t expr;
};

struct Stmt {
  Kind kind = Kind::op;
  Mode mode = Mode::imp;
  bool is_long = false;
  std::uint8_t size = 0;
  std::int16_t mnemonic = -1;
  std::uint32_t slot = kNone;  // constant / label
  std::uint32_t expr = kNone;  // constant, res, op value
  std::uint32_t value = 0;     // org location; db/dw byte count
  std::uint32_t item_begin = 0, item_count = 0;
  std::int64_t loc = 0;
  std::string_view op_name, operand, unresolved;  // op only
};

// Counts the UTF-16 units of a quoted .db item and emits their low bytes when out is given.
std::uint32_t quoted_units(std::string_view s, std::vector<std::uint8_t>* out) {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    auto b0 = static_cast<unsigned char>(s[i]);
    int len = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
    // Strips the length bits: the mask is $1F, $0F or $07 for two, three or four bytes.
    std::uint32_t cp = len == 1 ? b0 : (b0 & (0x7F >> len));
    bool ok = i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {  // a stray byte stands for itself
      len = 1;
      cp = b0;
    }
    i += len;
    // Above U+FFFF a character takes two surrogate units: U+1F600 gives $D83D and $DE00, so the
    // bytes $3D and $00. The count is the same with or without out, which keeps parse_items() in
    // step with emit().
    if (cp >= 0x10000) {
      if (out) {
        std::uint32_t v = cp - 0x10000;
        out->push_back(static_cast<std::uint8_t>((0xD800 + (v >> 10)) & 0xFF));
        out->push_back(static_cast<std::uint8_t>((0xDC00 + (v & 0x3FF)) & 0xFF));
      }
      n += 2;
    } else {
      if (out) out->push_back(static_cast<std::uint8_t>(cp & 0xFF));
      n += 1;
    }
  }
  return n;
}

bool is_lower3(std::string_view s) {
  return s.size() >= 3 && s[0] >= 'a' && s[0] <= 'z' && s[1] >= 'a' && s[1] <= 'z' && s[2] >= 'a' &&
         s[2] <= 'z';
}

std::size_t name_length(std::string_view s) {
  if (s.empty()) return 0;
  char c0 = s[0];
  if (!((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z') || c0 == '_')) return 0;
  std::size_t i = 1;
  while (i < s.size()) {
    char c = s[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) break;
    ++i;
  }
  return i;
}

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Serves a single run(): the passes append to the members and never clear them.
class Assembler {
 public:
  // The origin keeps its low 16 bits, so 0x10200 means $0200. loc_ starts from origin_, which must
  // therefore stay declared before it.
  Assembler(std::string_view text, int origin)
      : text_(text), origin_(static_cast<std::uint16_t>(origin & 0xFFFF)), loc_(origin_) {}

  AssemblyResult run() {
    parse();
    relax();
    AssemblyResult result;
    result.org = origin_;
    emit(result.bytes);
    // Inserted in name order, each at the end: no searching.
    std::vector<std::uint32_t> defined;
    for (std::uint32_t i = 0; i < slots_.value.size(); ++i)
      if (slots_.defined[i]) defined.push_back(i);
    std::sort(defined.begin(), defined.end(),
              [&](std::uint32_t a, std::uint32_t b) { return *slots_.names[a] < *slots_.names[b]; });
    for (std::uint32_t i : defined)
      result.symbols.emplace_hint(result.symbols.end(), *slots_.names[i], slots_.value[i]);
    return result;
  }

 private:
  // ---- evaluation -------------------------------------------------------------------------
  std::optional<std::uint16_t> eval(std::uint32_t expr, std::string* bad) const {
    // slots_ goes in twice: as arrays for flat expressions and as a name lookup for those with
    // parentheses. "*" gets origin_, the address assembly started at, even after an .org.
    return evaluate_compiled(exprs_[expr], slots_.view(), slots_, origin_, bad);
  }
  std::uint16_t eval_or_fail(std::uint32_t expr) const {
    std::string bad;
    auto v = eval(expr, &bad);
    if (!v) fail("无法求值：" + bad);
    return *v;
  }
  std::uint32_t add_expr(std::string_view text) {
    exprs_.push_back(compile_expression(text, slots_));
    return static_cast<std::uint32_t>(exprs_.size() - 1);
  }

  // ---- pass 1: parsing ----------------------------------------------------------------------
  void parse() {
    const std::size_t lines = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
    stmts_.reserve(lines + lines / 4);
    exprs_.reserve(lines);
    slots_.reserve(lines);
    std::size_t pos = 0;
    // The <= also visits the empty rest after a final newline; the loop ends because pos then
    // becomes size + 1.
    while (pos <= text_.size()) {
      std::size_t nl = text_.find('\n', pos);
      if (nl == std::string_view::npos) nl = text_.size();
      ++line_no_;
      parse_line(text_.substr(pos, nl - pos));
      pos = nl + 1;
    }
  }

  // A label is defined once: a second label, or a constant, of the same name would silently move
  // every reference to the last definition. A constant may be given a new value by a constant.
  void note_definition(std::uint32_t slot, bool label) {
    std::uint32_t first = slots_.label_line[slot];
    // Only a label looks at earlier constants, so a constant after a constant passes, while either
    // kind after a label fails.
    if (first == 0 && label) first = slots_.constant_line[slot];
    if (first != 0)
      fail("标签重复定义：" + *slots_.names[slot] + "（第 " + std::to_string(first) + " 行和第 " +
           std::to_string(line_no_) + " 行）");
    std::uint32_t& line = (label ? slots_.label_line : slots_.constant_line)[slot];
    if (line == 0) line = line_no_;
  }

  void parse_line(std::string_view raw) {
    std::string_view line = raw;
    std::size_t semi = line.find(';');
    if (semi != std::string_view::npos) line = line.substr(0, semi);
    line = js::trim_view(line);
    if (line.empty()) return;

    std::size_t nlen = name_length(line);
    if (nlen > 0) {
      // name = expression (a line starting with jmp/jsr is an instruction)
      std::size_t k = nlen;
      while (k < line.size() && is_space(line[k])) ++k;
      if (k < line.size() && line[k] == '=' && line.substr(0, 3) != "jmp" && line.substr(0, 3) != "jsr") {
        ++k;
        while (k < line.size() && is_space(line[k])) ++k;
        if (k < line.size()) {
          Stmt s;
          s.kind = Kind::constant;
          s.slot = slots_.slot_of(line.substr(0, nlen));
          note_definition(s.slot, false);
          s.expr = add_expr(line.substr(k));
          // Evaluated at once, so a constant can use only names defined above it, and operands
          // below it see its value when their mode is chosen.
          slots_.set(s.slot, eval_or_fail(s.expr));
          stmts_.push_back(s);
          return;
        }
      }
      if (nlen < line.size() && line[nlen] == ':') {
        Stmt s;
        s.kind = Kind::label;
        s.slot = slots_.slot_of(line.substr(0, nlen));
        note_definition(s.slot, true);
        // Provisional: it counts every branch above as short. layout() sets the final address.
        slots_.set(s.slot, static_cast<std::uint16_t>(loc_ & 0xFFFF));
        stmts_.push_back(s);
        std::string_view rest = js::trim_view(line.substr(nlen + 1));
        if (!rest.empty()) parse_statement(rest, raw);
        return;
      }
    }
    parse_statement(line, raw);
  }

  void parse_statement(std::string_view s, std::string_view raw) {
    if (s.substr(0, 4) == ".org") {
      Stmt st;
      st.kind = Kind::org;
      st.value = eval_or_fail(add_expr(s.substr(4)));
      loc_ = st.value;
      stmts_.push_back(st);
      return;
    }
    if (s.substr(0, 4) == ".res") {
      Stmt st;
      st.kind = Kind::res;
      st.expr = add_expr(s.substr(4));
      loc_ += eval_or_fail(st.expr);
      stmts_.push_back(st);
      return;
    }
    if (s.substr(0, 3) == ".db" || s.substr(0, 3) == ".dw") {
      Stmt st;
      st.kind = s[2] == 'b' ? Kind::db : Kind::dw;
      parse_items(s.substr(3), st);
      loc_ += st.value;
      stmts_.push_back(st);
      return;
    }
    if (!is_lower3(s)) {
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      fail("汇编解析失败：" + std::string(raw));
    }
    Stmt st;
    st.kind = Kind::op;
    st.op_name = s.substr(0, 3);
    st.mnemonic = static_cast<std::int16_t>(mnemonic_index(st.op_name));
    st.operand = js::trim_view(s.substr(3));
    // The mode and size are settled here from the symbols known so far and aren't revisited: "lda
    // ptr" is absolute above "ptr = $10" and zero page below it. Whether the mnemonic has that
    // mode is checked in emit().
    OperandShape shape = operand_shape(is_branch(st.op_name), st.operand, slots_);
    st.mode = shape.mode;
    st.size = static_cast<std::uint8_t>(mode_size(shape.mode));
    if (shape.mode != Mode::imp && shape.mode != Mode::acc) {
      st.expr = add_expr(shape.value);
      std::string_view v = shape.value;
      // Looks past one < or >, so that "#<name" also counts as a plain name. emit() reports such
      // names as undefined symbols; other operands that can't be evaluated get the general
      // message.
      if (!v.empty() && (v[0] == '<' || v[0] == '>')) v = js::trim_view(v.substr(1));
      if (is_name(v)) st.unresolved = v;
    }
    st.loc = loc_;
    loc_ += st.size;
    // Taken before the push, so the size is this statement's own index. The list is therefore in
    // source order, which monotone_program() relies on.
    if (st.mode == Mode::rel) branches_.push_back(static_cast<std::uint32_t>(stmts_.size()));
    stmts_.push_back(st);
  }

  void parse_items(std::string_view text, Stmt& st) {
    st.item_begin = static_cast<std::uint32_t>(items_.size());
    std::string_view all = js::trim_view(text);
    std::uint32_t bytes = 0;
    if (!all.empty()) {
      std::size_t start = 0;
      bool in_quotes = false;
      // Runs one step past the end, which closes the last item like a comma.
      for (std::size_t i = 0; i <= all.size(); ++i) {
        // Commas inside quotes don't split: .db "a,b",$0D makes two items, of 3 bytes and 1 byte,
        // so value becomes 4.
        if (i < all.size() && all[i] == '"') in_quotes = !in_quotes;
        if (i == all.size() || (all[i] == ',' && !in_quotes)) {
          std::string_view item = js::trim_view(all.substr(start, i - start));
          start = i + 1;
          bool quoted = item.size() >= 2 && item.front() == '"' && item.back() == '"';
          if (st.kind == Kind::db && quoted) {
            std::string_view body = item.substr(1, item.size() - 2);
            items_.push_back({true, body, kNone});
            bytes += quoted_units(body, nullptr);
          } else {
            items_.push_back({false, item, add_expr(item)});
            bytes += st.kind == Kind::dw ? 2 : 1;
          }
        }
      }
    }
    st.item_count = static_cast<std::uint32_t>(items_.size()) - st.item_begin;
    st.value = bytes;
  }

  // ---- layout -----------------------------------------------------------------------------
  void layout() {
    // Recomputes addresses with the current branch lengths, so it must run after each change of
    // is_long. Labels get the low 16 bits, while loc itself doesn't wrap.
    std::int64_t loc = origin_;
    for (Stmt& s : stmts_) {
      switch (s.kind) {
        case Kind::label:
          // Once set this stays set, and relax() drops its fast path: a label at $10002 has the
          // value 2, which looks far behind a branch just before it.
          if (loc > 0xFFFF) wrapped_ = true;
          slots_.set(s.slot, static_cast<std::uint16_t>(loc & 0xFFFF));
          break;
        case Kind::org:
          loc = s.value;
          break;
        case Kind::res:
          loc += eval_or_fail(s.expr);
          break;
        case Kind::db:
        case Kind::dw:
          s.loc = loc;
          loc += s.value;
          break;
        case Kind::op:
          s.loc = loc;
          // A long branch is an inverse branch of two bytes plus a three-byte jmp.
          loc += s.is_long ? 5 : s.size;
          break;
        case Kind::constant:
          break;
      }
    }
    // Constants come after the labels, as they may be computed from addresses that have just
    // moved.
    if (constants_.empty()) return;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> before(constants_.size());
    for (int round = 0; round < kMaxConstantRounds; ++round) {
      for (std::size_t i = 0; i < constants_.size(); ++i) {
        std::uint32_t slot = stmts_[constants_[i]].slot;
        before[i] = {slots_.value[slot], slots_.defined[slot]};
      }
      // Runs in source order, so a constant sees earlier ones from the same round. Only the values
      // at the ends of rounds are compared: "n = 1" then "n = n + 1" passes through 1 and back to
      // 2 each time, and counts as settled.
      for (std::uint32_t ci : constants_) {
        auto v = eval(stmts_[ci].expr, nullptr);
        if (v) slots_.set(stmts_[ci].slot, *v);
      }
      bool changed = false;
      for (std::size_t i = 0; i < constants_.size() && !changed; ++i) {
        std::uint32_t slot = stmts_[constants_[i]].slot;
        changed = before[i] != std::make_pair(slots_.value[slot], slots_.defined[slot]);
      }
      if (!changed) break;
    }
  }

  bool out_of_range(const Stmt& s) const {
    if (s.is_long) return false;
    auto target = eval(s.expr, nullptr);
    if (!target) return false;
    // The processor counts from the byte after the two-byte branch: from $0200, $0281 is 127 away
    // and fits, $0282 is 128 away and doesn't.
    std::int64_t d = static_cast<std::int64_t>(*target) - (s.loc + 2);
    return d < -128 || d > 127;
  }

  // With no .org between a branch and its label, no symbol-dependent .res and every target a
  // plain label, lengthening one branch only ever moves targets further away. Then marking all
  // out-of-range branches at once reaches the same set as marking them one at a time.
  bool monotone_program() const {
    // A segment is numbered by the .org directives seen so far. Definitions are gathered first
    // because a branch can name a label further down.
    std::vector<int> segment_of_slot(slots_.value.size(), -1);
    std::vector<int> definitions(slots_.value.size(), 0);
    int segment = 0;
    for (const Stmt& s : stmts_) {
      if (s.kind == Kind::org) ++segment;
      if (s.kind == Kind::res && exprs_[s.expr].uses_symbols()) return false;
      if (s.kind == Kind::label || s.kind == Kind::constant) {
        // Weights 1 and 2 make a sum of 1 mean exactly one label and no constant.
        definitions[s.slot] += s.kind == Kind::label ? 1 : 2;
        segment_of_slot[s.slot] = segment;
      }
    }
    segment = 0;
    std::size_t b = 0;
    for (std::size_t i = 0; i < stmts_.size() && b < branches_.size(); ++i) {
      if (stmts_[i].kind == Kind::org) ++segment;
      if (i != branches_[b]) continue;
      ++b;
      const CompiledExpr& e = exprs_[stmts_[i].expr];
      // Only a bare name qualifies; an offset or prefix would make the target something other than
      // a label's address.
      if (!e.flat || !e.prefixes.empty() || e.terms.size() != 1) return false;
      const CompiledExpr::Term& t = e.terms[0];
      if (t.kind == CompiledExpr::TermKind::bad) continue;  // never evaluates
      if (t.kind != CompiledExpr::TermKind::slot) return false;
      if (definitions[t.value] == 0) continue;  // undefined: reported at emission
      if (definitions[t.value] != 1 || segment_of_slot[t.value] != segment) return false;
    }
    return true;
  }

  void relax() {
    for (const Stmt& s : stmts_)
      if (s.kind == Kind::constant) constants_.push_back(static_cast<std::uint32_t>(&s - stmts_.data()));
    if (monotone_program()) {
      int longs = 0;
      for (;;) {
        layout();
        int marked = 0;
        for (std::uint32_t bi : branches_) {
          if (out_of_range(stmts_[bi])) {
            stmts_[bi].is_long = true;
            ++marked;
          }
        }
        // Nothing was marked after this layout, so its addresses already match the final lengths.
        if (marked == 0 && !wrapped_) return;
        longs += marked;
        if (longs > kMaxRelaxations || wrapped_) break;
      }
      for (std::uint32_t bi : branches_) stmts_[bi].is_long = false;
    }
    // Lengthens only the first branch out of range, then lays out again, as that may bring others
    // into or out of range. A long branch stays long, so the loop can't alternate.
    for (int i = 0; i < kMaxRelaxations; ++i) {
      layout();
      std::uint32_t found = kNone;
      for (std::uint32_t bi : branches_) {
        if (out_of_range(stmts_[bi])) {
          found = bi;
          break;
        }
      }
      if (found == kNone) break;
      stmts_[found].is_long = true;
    }
    // Needed when the loop ends on its cap: the last branch was marked after its layout.
    layout();
  }

  // ---- emission ---------------------------------------------------------------------------
  void emit(std::vector<std::uint8_t>& out) {
    // An undefined name as an instruction operand doesn't stop the pass. The first one is kept and
    // reported at the end, so other errors come before it.
    std::string_view first_unresolved;
    for (const Stmt& s : stmts_) {
      switch (s.kind) {
        case Kind::db:
        case Kind::dw:
          for (std::uint32_t k = 0; k < s.item_count; ++k) {
            const Item& item = items_[s.item_begin + k];
            if (item.quoted) {
              quoted_units(item.body, &out);
              continue;
            }
            std::uint16_t v = eval_or_fail(item.expr);
            // Low byte first; .db drops the high byte, so .db $1234 writes $34.
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            if (s.kind == Kind::dw) out.push_back(static_cast<std::uint8_t>(v >> 8));
          }
          break;
        case Kind::op: {
          int opcode = opcode_for(s.mnemonic, s.mode);
          if (opcode < 0)
            fail("无此寻址方式：" + std::string(s.op_name) + " " + std::string(mode_name(s.mode)));
          // Implied and accumulator forms leave here because their expr is kNone and must not be
          // evaluated.
          if (s.size == 1) {
            out.push_back(static_cast<std::uint8_t>(opcode));
            break;
          }
          std::uint16_t v = 0;
          bool resolved = true;
          if (auto value = eval(s.expr, nullptr)) {
            v = *value;
          } else if (!s.unresolved.empty()) {
            resolved = false;
            if (first_unresolved.empty()) first_unresolved = s.unresolved;
          } else {
            fail("无法求值操作数：" + std::string(s.operand));
          }
          // The inverse branch skips the three bytes of the jmp ($4C): bne at $0200 to $0300 is
          // 254 away and becomes F0 03 4C 00 03.
          if (s.mode == Mode::rel && s.is_long) {
            out.push_back(static_cast<std::uint8_t>(inverse_branch_opcode(s.mnemonic)));
            out.push_back(3);
            out.push_back(0x4C);
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
          } else if (s.mode == Mode::rel) {
            // An unresolved target counts as distance 0, which avoids a misleading range error
            // before the undefined symbol is reported.
            std::int64_t d = resolved ? static_cast<std::int64_t>(v) - (s.loc + 2) : 0;
            // relax() stops at its cap, so a short branch can still be out of reach here.
            if (d < -128 || d > 127)
              fail("分支超界（" + std::to_string(d) + "）：" + std::string(s.op_name) + " " +
                   std::string(s.operand));
            out.push_back(static_cast<std::uint8_t>(opcode));
            out.push_back(static_cast<std::uint8_t>(d & 0xFF));
          } else if (s.size == 2) {
            out.push_back(static_cast<std::uint8_t>(opcode));
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
          } else {
            out.push_back(static_cast<std::uint8_t>(opcode));
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
          }
          break;
        }
        // Labels and constants have no bytes. .org and .res only move addresses: no filler is
        // written, so later bytes follow directly.
        default:
          break;
      }
    }
    if (!first_unresolved.empty()) fail("未定义符号：" + std::string(first_unresolved));
  }

  std::string_view text_;
  std::uint16_t origin_;
  std::int64_t loc_ = 0;
  std::uint32_t line_no_ = 0;
  Slots slots_;
  std::vector<CompiledExpr> exprs_;
  std::vector<Stmt> stmts_;
  std::vector<Item> items_;
  std::vector<std::uint32_t> branches_;
  std::vector<std::uint32_t> constants_;
  bool wrapped_ = false;  // a label's location passed $FFFF (values wrap; distances stop growing)
};

// Adapts a finished SymbolTable to the lookup interface. It keeps a reference, so the table must
// outlive it.
class TableLookup final : public SymbolLookup {
 public:
  explicit TableLookup(const SymbolTable& t) : t_(t) {}
  const std::uint16_t* find(std::string_view name) const override {
    auto it = t_.find(name);
    return it == t_.end() ? nullptr : &it->second;
  }

 private:
  const SymbolTable& t_;
};

}  // namespace

AssemblyResult assemble(std::string_view text, int origin) {
  Assembler a(text, origin);
  return a.run();
}

std::uint16_t evaluate_expression(std::string_view text, const SymbolTable& symbols, int origin) {
  std::string bad;
  auto v = evaluate_text(text, TableLookup(symbols), static_cast<std::uint16_t>(origin & 0xFFFF), &bad);
  if (!v) fail("无法求值：" + bad);
  return *v;
}

// operand_shape() needs trimmed text. The mnemonic only tells branches apart, so the result may be
// a mode the instruction doesn't have.
std::string operand_mode(std::string_view mnemonic, std::string_view operand, const SymbolTable& symbols) {
  return std::string(
      mode_name(operand_shape(is_branch(mnemonic), js::trim_view(operand), TableLookup(symbols)).mode));
}

bool fits_zero_page(std::string_view operand, const SymbolTable& symbols) {
  return asm6502::fits_zero_page(operand, TableLookup(symbols));
}

}  // namespace tw
