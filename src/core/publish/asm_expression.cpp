/*
 * Evaluates assembler expressions to 16-bit values. Text can be evaluated directly with
 * evaluate_text, or split once by compile_expression and then run repeatedly by evaluate_compiled
 * against changing slot values. Both ways share split_flat, apply and apply_prefixes, so a change
 * there affects both. Operators run strictly from left to right without precedence, and the "<"
 * and ">" prefixes act last, on the whole result. Expressions with parentheses are not compiled;
 * they keep their text and go through evaluate_text each time.
 */
#include "core/publish/asm_expression.h"

#include <limits>

#include "core/util/jsnum.h"

namespace tw::asm6502 {
namespace {

bool is_op(char c) {
  return c == '+' || c == '-' || c == '*';
}
bool is_name_start(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool is_name_char(char c) {
  return is_name_start(c) || (c >= '0' && c <= '9');
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keeps two readings of one number: value sticks at the 64-bit maximum, while low16 wraps. "65537"
// gives value 65537 and low16 1, and low16 stays exact however long the literal is.
void accumulate(Literal& lit, unsigned base, unsigned digit) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  // The test divides instead of multiplying, so it cannot overflow itself. Once the maximum is
  // reached, further digits leave it there.
  lit.value = lit.value > (kMax - digit) / base ? kMax : lit.value * base + digit;
  lit.low16 = static_cast<std::uint16_t>((static_cast<std::uint32_t>(lit.low16) * base + digit) & 0xFFFF);
}

// One UTF-16 unit's worth of character from a UTF-8 text of exactly one code point, or -1.
long single_char_code(std::string_view s) {
  if (s.empty()) return -1;
  auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return s.size() == 1 ? b0 : -1;
  // The lead byte tells the length of the sequence; 0 marks a continuation byte with no lead
  // before it.
  int len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (len == 0) return s.size() == 1 ? b0 : -1;                  // a stray byte counts as itself
  if (static_cast<int>(s.size()) != len || len == 4) return -1;  // outside the BMP: two units
  // Keeps the payload bits of the lead byte, then adds six from each following byte: C3 A9 gives 3
  // * 64 + 41 = 233.
  long cp = b0 & (len == 2 ? 0x1F : 0x0F);
  for (int i = 1; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

// A flat text (no parentheses to resolve) split into prefixes, terms and operators.
struct FlatTerm {
  // An empty term marks a place where an operand is missing; it ends the split and makes
  // evaluation fail.
  enum Kind { text, origin, empty } kind;
  std::string_view body;  // the trimmed term
};
// ops always has one entry fewer than terms, with ops[i] standing between terms i and i + 1. The
// views point into the text given to split_flat, which must outlive them.
struct FlatParts {
  std::string prefixes;
  std::string_view body;  // text after the prefixes, trimmed
  std::vector<FlatTerm> terms;
  std::string ops;
};

void split_flat(std::string_view text, FlatParts& out) {
  std::string_view t = js::trim_view(text);
  while (!t.empty() && (t[0] == '<' || t[0] == '>')) {
    out.prefixes += t[0];
    t = js::trim_view(t.substr(1));
  }
  out.body = t;
  std::size_t pos = 0, n = t.size();
  for (;;) {
    std::size_t q = pos;
    while (q < n && !is_op(t[q])) ++q;
    std::string_view run = js::trim_view(t.substr(pos, q - pos));
    // Everything up to the next operator is one term, inner blanks included. "A B" thus stays
    // whole and is rejected later, being neither a name nor a literal.
    if (!run.empty()) {
      out.terms.push_back({FlatTerm::text, run});
      pos = q;
    } else if (q < n && t[q] == '*') {
      // "*" standing where a term belongs is the origin, when an operator or the end follows.
      std::size_t r = q + 1;
      while (r < n && (t[r] == ' ' || t[r] == '\t')) ++r;
      // In "*+2" the star is the origin, and in "2**" the first star multiplies and the second is
      // the origin. In "*2" a value follows directly, so the term counts as missing.
      if (r == n || is_op(t[r])) {
        out.terms.push_back({FlatTerm::origin, t.substr(q, 1)});
        pos = r;
      } else {
        out.terms.push_back({FlatTerm::empty, {}});
        return;
      }
    } else {
      // There is no unary minus: "-5" has nothing before its operator and lands here, as does "5+"
      // with nothing after it.
      out.terms.push_back({FlatTerm::empty, {}});
      return;
    }
    // The end is accepted only right after a term. A trailing operator forces one more round,
    // which then finds the missing operand.
    if (pos >= n) return;
    out.ops += t[pos];
    ++pos;
  }
}

std::uint16_t apply(char op, std::uint16_t a, std::uint16_t b) {
  // Unsigned 32-bit arithmetic holds even 65535 * 65535, and a difference below zero wraps, so 0 -
  // 1 gives 65535.
  std::uint32_t r = op == '+'   ? std::uint32_t(a) + b
                    : op == '-' ? std::uint32_t(a) - b
                                : std::uint32_t(a) * b;
  return static_cast<std::uint16_t>(r & 0xFFFF);
}

std::uint16_t apply_prefixes(const std::string& prefixes, std::uint16_t v) {
  // Runs from the last prefix to the first, since the one nearest the value acts first: "><$1234"
  // takes the low byte $34 and then its high byte, 0.
  for (std::size_t i = prefixes.size(); i-- > 0;) v = prefixes[i] == '<' ? (v & 0xFF) : ((v >> 8) & 0xFF);
  return v;
}

std::optional<std::uint16_t> evaluate_flat(std::string_view text, const SymbolLookup& symbols,
                                           std::uint16_t origin, std::string* bad_term) {
  FlatParts parts;
  split_flat(text, parts);
  std::uint16_t acc = 0;
  for (std::size_t i = 0; i < parts.terms.size(); ++i) {
    const FlatTerm& term = parts.terms[i];
    std::uint16_t v = 0;
    if (term.kind == FlatTerm::origin) {
      v = origin;
    } else if (term.kind == FlatTerm::empty) {
      // A missing operand has no text of its own, so the expression without its prefixes is
      // reported instead.
      if (bad_term) *bad_term = std::string(parts.body);
      return std::nullopt;
    } else if (const std::uint16_t* known = is_name(term.body) ? symbols.find(term.body) : nullptr) {
      v = *known;
    } else if (auto lit = parse_literal(term.body)) {
      v = lit->low16;
    } else {
      if (bad_term) *bad_term = std::string(term.body);
      return std::nullopt;
    }
    // The first term starts the accumulator; each later one is joined by the operator before it,
    // so 2+3*4 gives 20.
    acc = i == 0 ? v : apply(parts.ops[i - 1], acc, v);
  }
  return apply_prefixes(parts.prefixes, acc);
}

}  // namespace

std::optional<Literal> parse_literal(std::string_view s) {
  Literal lit;
  if (s.empty()) return std::nullopt;
  if (s[0] == '$' || s[0] == '%') {
    unsigned base = s[0] == '$' ? 16 : 2;
    if (s.size() < 2) return std::nullopt;
    for (std::size_t i = 1; i < s.size(); ++i) {
      int d = base == 16 ? hex_digit(s[i]) : (s[i] == '0' || s[i] == '1' ? s[i] - '0' : -1);
      if (d < 0) return std::nullopt;
      accumulate(lit, base, static_cast<unsigned>(d));
    }
    lit.hex = base == 16;
    // Leading zeros count: "$0012" has 4 digits though its value is 18, so the written width is
    // not lost.
    lit.digits = static_cast<int>(s.size() - 1);
    return lit;
  }
  if (s[0] == '\'') {
    // Two quotes with nothing between them stand for the quote character itself, code 39.
    if (s == "''") {
      lit.value = lit.low16 = 39;
      return lit;
    }
    if (s.size() < 3 || s.back() != '\'') return std::nullopt;
    long code = single_char_code(s.substr(1, s.size() - 2));
    if (code < 0) return std::nullopt;
    lit.value = static_cast<std::uint64_t>(code);
    lit.low16 = static_cast<std::uint16_t>(code & 0xFFFF);
    return lit;
  }
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    accumulate(lit, 10, static_cast<unsigned>(c - '0'));
  }
  return lit;
}

bool is_name(std::string_view s) {
  if (s.empty() || !is_name_start(s[0])) return false;
  for (char c : s)
    if (!is_name_char(c)) return false;
  return true;
}

std::optional<std::uint16_t> evaluate_text(std::string_view text, const SymbolLookup& symbols,
                                           std::uint16_t origin, std::string* bad_term) {
  std::string_view t = js::trim_view(text);
  if (t.find_first_of("()") == std::string_view::npos) return evaluate_flat(t, symbols, origin, bad_term);
  // Each parenthesised part, innermost first and left to right, is replaced by its decimal value:
  // the same order as evaluating the first outer pair's inside recursively.
  std::string out;
  out.reserve(t.size());
  std::vector<std::size_t> open;
  for (char c : t) {
    if (c == '(') {
      open.push_back(out.size());
      out += c;
    } else if (c == ')' && !open.empty()) {
      // For "2*(3+4)" out holds "2*(3+4" at this point. The part after the last open parenthesis
      // gives 7, out is cut back to "2*" and becomes "2*7". Inner pairs have already been replaced
      // by then, so that part is always flat.
      std::size_t p = open.back();
      open.pop_back();
      // Must run before the resize below, because the view points into out.
      auto v = evaluate_flat(std::string_view(out).substr(p + 1), symbols, origin, bad_term);
      if (!v) return std::nullopt;
      out.resize(p);
      out += std::to_string(*v);
    } else {
      // A parenthesis without a partner is kept as text. That lets the character literal '(' still
      // evaluate to 40, while a stray one elsewhere spoils its term and fails.
      out += c;
    }
  }
  return evaluate_flat(out, symbols, origin, bad_term);
}

bool CompiledExpr::uses_symbols() const {
  // A text with parentheses was never split into terms, so it is assumed to use symbols even if it
  // does not.
  if (!flat) return true;
  for (const Term& t : terms)
    if (t.kind == TermKind::slot) return true;
  return false;
}

CompiledExpr compile_expression(std::string_view text, SlotResolver& slots) {
  CompiledExpr e;
  e.text = std::string(js::trim_view(text));
  if (e.text.find_first_of("()") != std::string::npos) {
    e.flat = false;
    return e;
  }
  FlatParts parts;
  split_flat(e.text, parts);
  e.prefixes = parts.prefixes;
  e.ops = parts.ops;
  const char* base = e.text.data();
  // Terms store offsets into e.text instead of views, so they stay right when the expression is
  // copied or moved.
  auto span = [&](std::string_view v, CompiledExpr::Term& t) {
    t.begin = static_cast<std::uint32_t>(v.data() - base);
    t.length = static_cast<std::uint32_t>(v.size());
  };
  for (const FlatTerm& ft : parts.terms) {
    // Starts as bad, so a term that no branch recognises fails at evaluation, not here. Origin and
    // literal terms need no span because they cannot fail.
    CompiledExpr::Term t{CompiledExpr::TermKind::bad, 0, 0, 0};
    if (ft.kind == FlatTerm::origin) {
      t.kind = CompiledExpr::TermKind::origin;
    } else if (ft.kind == FlatTerm::empty) {
      span(parts.body, t);  // an empty term is reported as the whole expression
    } else if (is_name(ft.body)) {
      t.kind = CompiledExpr::TermKind::slot;
      // Each name gets a slot even if it has no value yet; whether it is defined is checked at
      // evaluation.
      t.value = slots.slot_of(ft.body);
      span(ft.body, t);
    } else if (auto lit = parse_literal(ft.body)) {
      t.kind = CompiledExpr::TermKind::literal;
      t.value = lit->low16;
    } else {
      span(ft.body, t);
    }
    e.terms.push_back(t);
  }
  return e;
}

std::optional<std::uint16_t> evaluate_compiled(const CompiledExpr& e, SlotValues slots,
                                               const SymbolLookup& text_lookup, std::uint16_t origin,
                                               std::string* bad_term) {
  if (!e.flat) return evaluate_text(e.text, text_lookup, origin, bad_term);
  std::uint16_t acc = 0;
  for (std::size_t i = 0; i < e.terms.size(); ++i) {
    const CompiledExpr::Term& t = e.terms[i];
    std::uint16_t v;
    switch (t.kind) {
      case CompiledExpr::TermKind::literal:
        v = static_cast<std::uint16_t>(t.value);
        break;
      case CompiledExpr::TermKind::origin:
        v = origin;
        break;
      case CompiledExpr::TermKind::slot:
        // The slot arrays must cover every index that the resolver gave out at compile time; there
        // is no range check.
        if (!slots.defined[t.value]) {
          if (bad_term) *bad_term = e.text.substr(t.begin, t.length);
          return std::nullopt;
        }
        v = slots.value[t.value];
        break;
      default:
        // Reports the stored span, which gives the same bad term as evaluate_flat would for this
        // text.
        if (bad_term) *bad_term = e.text.substr(t.begin, t.length);
        return std::nullopt;
    }
    acc = i == 0 ? v : apply(e.ops[i - 1], acc, v);
  }
  return apply_prefixes(e.prefixes, acc);
}

}  // namespace tw::asm6502
