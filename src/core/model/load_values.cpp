/*
 * Turns loosely typed JSON into plain values for the record loaders: fields, ids, choices,
 * variable names and pixel grids. Wrong or missing input gives a fallback or an empty result
 * instead of an error. Most lookups go through one accessor that returns a shared "absent" value,
 * so calls can be chained without checks. Grids pass through in steps: rows are read, a size is
 * derived from them, and the rows are then fitted to that size.
 */
#include <algorithm>
#include <cmath>

#include "core/model/builders.h"
#include "core/model/load_rules.h"
#include "core/util/jsnum.h"

namespace tw::load {
namespace {
// One static value, so that field can return a reference even when nothing is there. Being
// discarded, it stays distinct from a stored null.
const Json& absent() {
  static const Json value(Json::value_t::discarded);
  return value;
}

bool is_letter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool is_name_char(char ch) {
  return is_letter(ch) || (ch >= '0' && ch <= '9') || ch == '_';
}
}  // namespace

// The result refers into object, which must outlive it.
const Json& field(const Json& object, const char* key) {
  if (!object.is_object()) return absent();
  auto it = object.find(key);
  return it == object.end() ? absent() : *it;
}

bool has(const Json& object, const char* key) {
  return object.is_object() && object.contains(key);
}

std::string text(const Json& object, const char* key) {
  return js::string_field(object, key, "");
}

std::string id_or_new(const Json& object, const char* key, std::string_view prefix) {
  std::string id = text(object, key);
  return id.empty() ? make_id(prefix) : id;
}

std::string id_text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return js::format_number(value.get<double>());
  return "";
}

// The zero test looks at the integer part: 0.4 takes the fallback and is not raised to lo.
int nonzero_int_clamp(const Json& object, const char* key, int lo, int hi, int fallback) {
  auto n = js::number_field(object, key);
  if (!n || js::to_int32(*n) == 0) return fallback;
  return js::clamp_int(*n, lo, hi);
}

std::string one_of(const Json& object, const char* key, std::initializer_list<std::string_view> choices) {
  const Json& v = field(object, key);
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    for (auto c : choices)
      if (s == c) return s;
  }
  // The first choice is the fallback, so the list must not be empty.
  return std::string(*choices.begin());
}

std::string variable_name(std::string_view raw) {
  std::string_view t = js::trim_view(raw);
  while (!t.empty() && t.front() == '$') t.remove_prefix(1);
  // The second trim handles white space after the sign: "$ hp" gives "hp".
  t = js::trim_view(t);
  // The size is in bytes, which equals characters for any name that passes the ASCII check below.
  if (t.empty() || t.size() > 8 || !is_letter(t[0])) return "";
  if (!std::all_of(t.begin(), t.end(), is_name_char)) return "";
  return std::string(t);
}

std::string variable_field(const Json& object, const char* key) {
  const Json& v = field(object, key);
  return v.is_string() ? variable_name(v.get_ref<const std::string&>()) : "";
}

std::vector<std::pair<std::string, int>> variable_table(const Json& raw) {
  std::vector<std::pair<std::string, int>> out;
  if (!raw.is_object()) return out;
  for (auto it = raw.begin(); it != raw.end() && out.size() < 20; ++it) {
    std::string name = variable_name(it.key());
    if (name.empty()) continue;
    // Keys that differ in the file can give the same name, as "$hp" and "hp" do; the one met first
    // keeps its value.
    bool taken = std::any_of(out.begin(), out.end(), [&](const auto& v) { return v.first == name; });
    if (taken) continue;
    auto n = js::to_number(it.value());
    // The clamp also keeps the value within int for the cast below. A value that does not convert
    // becomes 0, but the name is kept.
    double v = n ? js::clamp(js::round_half(*n), -99999, 999999) : 0;
    out.emplace_back(std::move(name), static_cast<int>(v));
  }
  return out;
}

PixelGrid raw_grid(const Json& value) {
  PixelGrid rows;
  if (!value.is_array()) return rows;
  // From 28 rows on the grid is 32 rows high; more rows than that change nothing.
  const std::size_t keep = std::min<std::size_t>(value.size(), 36);
  rows.reserve(keep);
  for (std::size_t i = 0; i < keep; ++i) {
    const Json& row = value[i];
    rows.push_back(row.is_string() ? row.get<std::string>() : std::string());
  }
  return rows;
}

namespace {
// Rounds a length to a multiple of 8 from 8 to 32: 11 gives 8, 28 gives 32, and 0 gives 8.
int grid_cells(double units) {
  return static_cast<int>(js::clamp(js::round_half(units / 8), 1, 4)) * 8;
}
}  // namespace

GridSize grid_size(const PixelGrid& rows) {
  std::size_t longest = 0;
  for (const auto& row : rows) longest = std::max(longest, js::utf16_length(row));
  return {grid_cells(static_cast<double>(longest)), grid_cells(static_cast<double>(rows.size()))};
}

PixelGrid fit_grid(const PixelGrid& rows, GridSize size) {
  PixelGrid out;
  out.reserve(size.h);
  for (int r = 0; r < size.h; ++r) {
    std::string line;
    line.reserve(size.w);
    if (r < static_cast<int>(rows.size())) {
      const std::string& src = rows[r];
      // One output pixel per UTF-16 unit: characters outside the BMP take two.
      for (std::size_t i = 0; i < src.size() && static_cast<int>(line.size()) < size.w;) {
        auto b = static_cast<unsigned char>(src[i]);
        if (b < 0x80) {
          line += (b == '1' || b == '2' || b == '3') ? static_cast<char>(b) : '.';
          ++i;
          continue;
        }
        // Takes the length of the UTF-8 sequence from its first byte, so a whole character is
        // skipped at once. A stray byte counts as 1 and gives one dot.
        std::size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        line += '.';
        // The second dot is left out when the row is already full.
        if (len == 4 && static_cast<int>(line.size()) < size.w) line += '.';
        i += len;
      }
    }
    // The loop never exceeds the width, so this only pads; rows past the end of the source become
    // all dots.
    line.resize(size.w, '.');
    out.push_back(std::move(line));
  }
  return out;
}

PixelGrid normalise_grid(const PixelGrid& rows) {
  return fit_grid(rows, grid_size(rows));
}

PixelGrid empty_grid(GridSize size) {
  return PixelGrid(size.h, std::string(size.w, '.'));
}
}  // namespace tw::load
