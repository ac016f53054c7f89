#pragma once
// The text rules of on-screen windows: variable fields ("$A", "$A:3", "$$"), the status bar's
// number template, wrapping to columns and which texts the dot-matrix font can draw. Texts are
// UTF-8 and are counted in characters (code points).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
struct ProjectDocument;

// Variable values by name. Values may be fractional; every rule shows them rounded (halves up).
using VarValues = std::map<std::string, double, std::less<>>;
// The project's variables at their initial values.
VarValues initial_variables(const ProjectDocument& doc);

// The value rounded and padded with zeros to at least `digits` digits, "-" in front of the
// padded digits: (-7, 3) -> "-007".
std::string padded_number(double value, int digits);

// "$NAME" shows the value, "$NAME:d" (d 1..9) pads it to d digits, "$$" shows "$". The name is
// the longest run of letters, digits and underscores after "$" that starts with a letter; a
// field whose variable does not exist stays as written.
std::string substitute(std::string_view text, const VarValues& vars);
// The distinct names of the text's fields, in order of first use ("$$" is no field).
std::vector<std::string> list_fields(std::string_view text);

// A status bar's text read as cells: the first field whose variable exists becomes the live
// number of min(3, d) digits (3 without ":d"); every other field becomes its variable's value,
// or its bare name when there is no such variable; "$$" is "$". At most 200 characters or
// fields are read.
struct TemplateCell {
  char32_t ch = ' ';  // the character ('0' for a digit cell)
  int place = -1;     // digit cells: 0 ones, 1 tens, 2 hundreds; -1 a fixed character
};
struct StatusBarTemplate {
  std::vector<TemplateCell> cells;
  std::string live_var;  // empty when no field names an existing variable
  int digits = 0;        // the live number's digit count (0 without one)
};
StatusBarTemplate status_bar_template(std::string_view text, const VarValues& vars);
// The cells as text with the live number shown: its value's last `digits` digits, zero-padded,
// "-" in front when it is negative.
std::string status_bar_text(const StatusBarTemplate& tpl, const VarValues& vars);
std::string status_bar_text(std::string_view text, const VarValues& vars);

// Splits at line feeds (an empty line stays), cuts each line into pieces of at most `columns`
// characters, ending a piece that stops inside its line after its last space (unless that space
// is its first character), and removes each piece's trailing white space. columns < 1 counts as 1.
std::vector<std::string> wrap_text(std::string_view text, int columns);
std::vector<std::u32string> wrap_text(std::u32string_view text, int columns);
// The same lines as positions in the text, stopping after max_lines of them.
struct TextSpan {
  std::size_t start = 0, length = 0;
};
std::vector<TextSpan> wrap_spans(std::u32string_view text, int columns, std::size_t max_lines = SIZE_MAX);

// Every character is a line feed, a space or has a dot-matrix glyph.
bool dot_matrix_drawable(std::string_view text);
// Whether the text holds a CJK character (U+2E80-U+9FFF, U+3000-U+303F, U+FF00-U+FFEF,
// U+AC00-U+D7AF); such texts draw in the Chinese system face.
bool has_cjk(std::string_view text);
}  // namespace tw
