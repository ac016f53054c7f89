/*
 * Reads the variable fields in window texts and breaks texts into lines. The scanners share
 * field_at, which recognises one field, and lookup, which finds its value; shown turns that value
 * into digits. A status bar goes through two steps: status_bar_template fixes all cells but the
 * live number, and status_bar_text fills that number in from the current values. Wrapping is done
 * once, in wrap_spans, and both wrap_text forms build their strings from its positions.
 */
#include "core/model/window_text.h"

#include <algorithm>
#include <cmath>

#include "core/model/document.h"
#include "core/model/glyphs.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
// Plain ASCII ranges do not depend on the locale, and bytes of multi-byte characters fall outside
// them, so such a character ends a name.
bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_name_char(char c) {
  return is_letter(c) || (c >= '0' && c <= '9') || c == '_';
}

// A field at text[i] == '$' whose name starts with a letter.
struct Field {
  // A view into the scanned text, valid only as long as that text.
  std::string_view name;
  int digits = 0;       // 0 without ":d"
  std::size_t end = 0;  // one past the field, ":d" included
  std::size_t name_end = 0;
};
// The caller must have seen the "$" at i; it is not checked here.
std::optional<Field> field_at(std::string_view text, std::size_t i) {
  std::size_t j = i + 1;
  if (j >= text.size() || !is_letter(text[j])) return std::nullopt;
  while (j < text.size() && is_name_char(text[j])) ++j;
  Field f;
  f.name = text.substr(i + 1, j - i - 1);
  f.name_end = j;
  // Just one digit from 1 to 9 is read. "$A:12" is a field of width 1 followed by the text "2",
  // and in "$A:0" the ":0" stays ordinary text.
  if (j + 1 < text.size() && text[j] == ':' && text[j + 1] >= '1' && text[j + 1] <= '9') {
    f.digits = text[j + 1] - '0';
    j += 2;
  }
  f.end = j;
  return f;
}

// The result points into the map, so it holds only while that entry exists.
const double* lookup(const VarValues& vars, std::string_view name) {
  auto it = vars.find(name);
  return it == vars.end() ? nullptr : &it->second;
}

// The digits of the rounded value's magnitude (a value that is not a finite number shows 0).
std::string digits_of(double value) {
  const double r = js::round_half(value);
  return std::isfinite(r) ? js::format_number(std::fabs(r)) : "0";
}

// Rounded value as text, "-" in front of the (padded) digits.
std::string shown(double value, int digits) {
  // The sign comes from the rounded value, so -0.4 shows as "0" without a minus. Padding only
  // lengthens: 1234 with 3 digits stays "1234".
  const double r = js::round_half(value);
  std::string body = digits_of(value);
  if (int(body.size()) < digits) body.insert(0, std::size_t(digits) - body.size(), '0');
  return (r < 0 ? "-" : "") + body;
}
}  // namespace

VarValues initial_variables(const ProjectDocument& doc) {
  VarValues out;
  for (const auto& [name, value] : doc.meta->vars) out.emplace(name, value);
  return out;
}

std::string padded_number(double value, int digits) {
  return shown(value, digits);
}

std::string substitute(std::string_view text, const VarValues& vars) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '$') {
      out += text[i++];
      continue;
    }
    // Tested before the field, so "$$A" gives the literal "$A" and not a value.
    if (i + 1 < text.size() && text[i + 1] == '$') {
      out += '$';
      i += 2;
      continue;
    }
    auto f = field_at(text, i);
    const double* v = f ? lookup(vars, f->name) : nullptr;
    // Only the "$" is copied for an unknown field. The loop then passes over its name and ":d" as
    // ordinary characters, which leaves the field as written.
    if (!v) {
      out += '$';
      ++i;
      continue;
    }
    out += shown(*v, f->digits);
    // Continues after the field in the source text, so a value that was put in is never scanned
    // for fields itself.
    i = f->end;
  }
  return out;
}

std::vector<std::string> list_fields(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '$') {
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '$') {
      i += 2;
      continue;
    }
    auto f = field_at(text, i);
    if (!f) {
      ++i;
      continue;
    }
    // The linear search keeps the order of first use, which a sorted set would lose.
    if (std::find(out.begin(), out.end(), f->name) == out.end()) out.emplace_back(f->name);
    i = f->name_end;
  }
  return out;
}

StatusBarTemplate status_bar_template(std::string_view text, const VarValues& vars) {
  StatusBarTemplate tpl;
  auto add_text = [&](std::string_view s) {
    for (std::size_t k = 0; k < s.size();) tpl.cells.push_back({js::next_code_point(s, k), -1});
  };
  // Counts loop rounds, not cells: a field that spreads over several cells still counts once.
  int read = 0;
  for (std::size_t i = 0; i < text.size() && read < 200; ++read) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '$') {
      tpl.cells.push_back({'$', -1});
      i += 2;
      continue;
    }
    auto f = text[i] == '$' ? field_at(text, i) : std::nullopt;
    if (!f) {
      tpl.cells.push_back({js::next_code_point(text, i), -1});
      continue;
    }
    i = f->end;
    const double* v = lookup(vars, f->name);
    // Only one field can be live. A later field with the same variable takes the branch below and
    // is frozen at the value it has now, without its ":d" width.
    if (v && tpl.live_var.empty()) {
      tpl.live_var = std::string(f->name);
      tpl.digits = f->digits ? std::min(3, f->digits) : 3;
      // Places run from high to low: three digits give the cells 2, 1, 0, so the leading digit is
      // drawn first.
      for (int p = tpl.digits - 1; p >= 0; --p) tpl.cells.push_back({'0', p});
    } else if (v) {
      add_text(shown(*v, 0));
    } else {
      add_text(f->name);
    }
  }
  return tpl;
}

std::string status_bar_text(const StatusBarTemplate& tpl, const VarValues& vars) {
  std::string digits;
  bool negative = false;
  if (tpl.digits > 0) {
    const double* v = lookup(vars, tpl.live_var);
    // A variable that has gone since the template was made shows as zeros.
    const double value = v ? *v : 0;
    negative = js::round_half(value) < 0;
    digits = digits_of(value);
    if (int(digits.size()) < tpl.digits) digits.insert(0, std::size_t(tpl.digits) - digits.size(), '0');
    // Keeps the low digits, so 1234 in a three-digit field shows "234". After this the string has
    // exactly tpl.digits characters, which the indexing below relies on.
    digits = digits.substr(digits.size() - std::size_t(tpl.digits));
  }
  std::string out;
  bool first_digit = true;
  for (const TemplateCell& cell : tpl.cells) {
    if (cell.place < 0) {
      js::append_utf8(out, cell.ch);
      continue;
    }
    // The minus has no cell of its own; it goes in front of the first digit cell and makes the
    // text one character longer.
    if (first_digit && negative) out += '-';
    first_digit = false;
    out += digits[std::size_t(tpl.digits - 1 - cell.place)];
  }
  return out;
}

std::string status_bar_text(std::string_view text, const VarValues& vars) {
  return status_bar_text(status_bar_template(text, vars), vars);
}

std::vector<TextSpan> wrap_spans(std::u32string_view text, int columns, std::size_t max_lines) {
  const std::size_t n = std::size_t(std::max(1, columns));
  std::vector<TextSpan> out;
  std::size_t start = 0;
  while (out.size() < max_lines) {
    const std::size_t lf = std::min(text.find(U'\n', start), text.size());
    const std::u32string_view line = text.substr(start, lf - start);
    // Keeps blank lines, including the one after a final line feed; an empty text gives one empty
    // span.
    if (line.empty()) out.push_back({start, 0});
    for (std::size_t at = 0; at < line.size() && out.size() < max_lines;) {
      std::size_t len = std::min(n, line.size() - at);
      if (at + len < line.size()) {
        const std::size_t space = line.substr(at, len).rfind(U' ');
        // "HELLO THERE" at 8 columns first takes "HELLO TH", finds the space at 5 and shortens the
        // piece to 6, so the next one starts at "THERE". A space at 0 is no break point, as it
        // would leave a piece with nothing but that space.
        if (space != std::u32string_view::npos && space > 0) len = space + 1;
      }
      // Only the stored length is trimmed. The position advances by the full piece, so the starts
      // remain true indexes into the original text.
      out.push_back({start + at, js::trim_end(line.substr(at, len)).size()});
      at += len;
    }
    if (lf == text.size()) break;
    start = lf + 1;
  }
  return out;
}

std::vector<std::u32string> wrap_text(std::u32string_view text, int columns) {
  std::vector<std::u32string> out;
  for (const TextSpan& s : wrap_spans(text, columns)) out.emplace_back(text.substr(s.start, s.length));
  return out;
}

std::vector<std::string> wrap_text(std::string_view text, int columns) {
  std::vector<std::string> out;
  for (const auto& line : wrap_text(js::to_u32(text), columns)) out.push_back(js::to_utf8(line));
  return out;
}

bool dot_matrix_drawable(std::string_view text) {
  for (unsigned char c : text)
    if (c != '\n' && !has_glyph(c)) return false;  // every byte of a multi-byte character is >= 0x80
  return true;
}

bool has_cjk(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = js::next_code_point(text, i);
    // The first range takes in kana as well as the common ideographs; characters beyond U+FFFF do
    // not count.
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) ||
        (c >= 0xAC00 && c <= 0xD7AF))
      return true;
  }
  return false;
}
}  // namespace tw
