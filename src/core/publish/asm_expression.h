#pragma once
// The assembler's expression language: literals, names, "*" (the origin), the operators
// + - * evaluated strictly left to right, "<" / ">" for the low / high byte, and
// parentheses whose inside is evaluated first and put back as a decimal number.
// Every result is taken modulo 65536.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::asm6502 {

// A literal: "$" hex digits, "%" binary digits, 'c' (a character), '' (39) or decimal digits.
struct Literal {
  std::uint64_t value = 0;  // saturates for absurdly long literals
  std::uint16_t low16 = 0;  // exact value modulo 65536
  bool hex = false;         // written with "$"
  int digits = 0;           // digit count after "$" / "%" (0 for others)
};
std::optional<Literal> parse_literal(std::string_view text);

// A letter or underscore followed by letters, digits or underscores.
bool is_name(std::string_view text);

// Where names get their values during evaluation.
class SymbolLookup {
 public:
  virtual ~SymbolLookup() = default;
  // The value of a known name, or nullptr.
  virtual const std::uint16_t* find(std::string_view name) const = 0;
};

// Evaluates text; on failure returns nullopt and sets *bad_term to the first unknown term.
std::optional<std::uint16_t> evaluate_text(std::string_view text, const SymbolLookup& symbols,
                                           std::uint16_t origin, std::string* bad_term);

// A pre-parsed expression whose names are slots of a symbol table (see assembler.cpp):
// evaluating it again and again costs no parsing. Texts with parentheses keep the text form.
struct CompiledExpr {
  enum class TermKind : std::uint8_t { literal, slot, origin, bad };
  struct Term {
    TermKind kind;
    std::uint32_t value;          // literal value or slot index
    std::uint32_t begin, length;  // the term's text within `text` (for messages)
  };
  std::string text;      // the trimmed expression
  bool flat = true;      // false: has parentheses, evaluated from the text
  std::string prefixes;  // "<" / ">" in order of appearance
  std::vector<Term> terms;
  std::string ops;  // ops[i] joins terms[i] and terms[i + 1]

  // Slot names referenced (for flat expressions).
  bool uses_symbols() const;
};

// Gives the slot of a name (creating it when new).
class SlotResolver {
 public:
  virtual ~SlotResolver() = default;
  virtual std::uint32_t slot_of(std::string_view name) = 0;
};

CompiledExpr compile_expression(std::string_view text, SlotResolver& slots);

// Values of slots; `defined[i]` tells whether slot i currently has a value.
struct SlotValues {
  const std::uint16_t* value;
  const std::uint8_t* defined;
};

// Evaluates a compiled expression. `text_lookup` serves texts with parentheses.
std::optional<std::uint16_t> evaluate_compiled(const CompiledExpr& expr, SlotValues slots,
                                               const SymbolLookup& text_lookup, std::uint16_t origin,
                                               std::string* bad_term);

}  // namespace tw::asm6502
