/*
 * Sorts a trimmed operand text into an addressing mode and cuts out its value expression.
 * operand_shape tries the bracketed and indexed forms before the plain one, and the first match
 * decides. index_suffix finds a trailing index register, and fits_zero_page chooses between the
 * short and the absolute form from the symbols known at the time of the call.
 */
#include "core/publish/asm_operand.h"

#include "core/util/jsnum.h"

namespace tw::asm6502 {
namespace {
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// When s ends with "," + optional spaces + the letter (either case) at position `end`,
// returns the comma's position, else npos.
std::size_t index_suffix(std::string_view s, std::size_t end, char letter) {
  // end is exclusive, so a caller can leave out a closing parenthesis: for "($20,X)" with end 6
  // the comma is at 4.
  if (end == 0) return std::string_view::npos;
  char c = s[end - 1];
  if (c != letter && c != letter - 32) return std::string_view::npos;
  std::size_t k = end - 1;
  while (k > 0 && is_space(s[k - 1])) --k;
  if (k == 0 || s[k - 1] != ',') return std::string_view::npos;
  return k - 1;
}

std::string_view value_of(std::string_view expr) {
  std::string_view v = js::trim_view(expr);
  if (!v.empty() && v[0] == '#') v = js::trim_view(v.substr(1));
  return v;
}
}  // namespace

bool fits_zero_page(std::string_view expression, const SymbolLookup& symbols) {
  std::string_view e = js::trim_view(expression);
  if (e.empty()) return false;
  if (is_name(e)) {
    const std::uint16_t* v = symbols.find(e);
    return v && *v <= 255;
  }
  auto lit = parse_literal(e);
  if (!lit) return false;
  // The written width decides for hex: $0010 is absolute though its value is 16.
  if (lit->hex) return lit->digits <= 2;
  // Tests value, not low16, which would be 1 for 65537.
  return lit->value <= 255;
}

OperandShape operand_shape(bool branch, std::string_view op, const SymbolLookup& symbols) {
  if (op.empty()) return {Mode::imp, {}};
  // Comes before the branch test, so a lone a or A is the accumulator for every mnemonic.
  if (op == "a" || op == "A") return {Mode::acc, {}};
  if (branch) return {Mode::rel, value_of(op)};
  if (op[0] == '#') return {Mode::imm, value_of(op)};
  const std::size_t n = op.size();
  if (op[0] == '(') {
    if (op[n - 1] == ')') {
      std::size_t comma = index_suffix(op, n - 1, 'x');
      if (comma != std::string_view::npos && comma >= 1)
        return {Mode::izx, value_of(op.substr(1, comma - 1))};
    }
    std::size_t comma = index_suffix(op, n, 'y');
    if (comma != std::string_view::npos && comma >= 2 && op[comma - 1] == ')')
      return {Mode::izy, value_of(op.substr(1, comma - 2))};
    if (op[n - 1] == ')') return {Mode::ind, value_of(op)};
  }
  std::size_t comma = index_suffix(op, n, 'x');
  if (comma != std::string_view::npos) {
    std::string_view e = op.substr(0, comma);
    return {fits_zero_page(e, symbols) ? Mode::zpx : Mode::absx, value_of(e)};
  }
  comma = index_suffix(op, n, 'y');
  if (comma != std::string_view::npos) {
    std::string_view e = op.substr(0, comma);
    return {fits_zero_page(e, symbols) ? Mode::zpy : Mode::absy, value_of(e)};
  }
  return {fits_zero_page(op, symbols) ? Mode::zp : Mode::abs, value_of(op)};
}

}  // namespace tw::asm6502
