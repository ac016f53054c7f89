/*
 * Finds the largest size at which a window's text fits its area and returns the broken lines with
 * their measurements. The dot-matrix search counts characters per row through wrap_spans, while
 * the system-font search measures each growing line with the font. Both go from large to small,
 * return at the first size that fits, and otherwise fall back to the smallest size, cutting the
 * surplus lines. WindowFitCache stands in front of both: it looks up a key built from the inputs
 * and runs the search only on a miss. Cached layouts are shared and constant, so one that a caller
 * holds outlives the emptying of the cache.
 */
#include "core/model/window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/model/system_font.h"
#include "core/model/window_text.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
constexpr char32_t kEllipsis = U'…';

std::u32string_view span_text(std::u32string_view text, const TextSpan& s) {
  return text.substr(s.start, s.length);
}

// Needs lines and cell filled in first. The width comes from the longest line, not from cols, so a
// short text reports a narrower block than its area.
void finish(DotLayout& layout) {
  std::size_t longest = 0;
  for (const auto& l : layout.lines) longest = std::max(longest, l.size());
  layout.w = double(longest) * layout.cell;
  layout.h = double(layout.lines.size()) * layout.cell;
}

bool is_alnum(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

DotLayout fit_dot_matrix(std::string_view utf8, double width, double height, double scale, std::string_view) {
  DotLayout layout;
  // Written as a negated comparison so that NaN is caught along with zero and negative scales.
  if (!(scale > 0) || !std::isfinite(scale)) return layout;
  if (!std::isfinite(width)) width = 0;
  if (!std::isfinite(height)) height = 0;
  const std::u32string text = js::to_u32(utf8);
  for (int u = 4; u >= 1; --u) {
    const double cell = 8.0 * u * scale;
    // At least one column, even when the area is narrower than a cell. At scale 2 and unit 3 a
    // cell is 48 pixels, so a width of 200 gives 4 columns.
    const int cols = int(std::max(1.0, std::floor(width / cell)));
    // Rows that fit at this unit; one more line than that means it does not fit.
    const double fit_rows = std::floor((height + 0.5) / cell);
    if (fit_rows < 1) continue;
    // The cap keeps a huge height within range for the conversion and for room + 1.
    const std::size_t room = std::size_t(std::min(fit_rows, 1e6));
    // One line beyond the room is enough to prove a misfit, so a long text is not wrapped to its
    // end at each unit.
    const auto spans = wrap_spans(text, cols, room + 1);
    if (spans.size() > room) continue;
    layout.unit = u;
    layout.dot = u * scale;
    layout.cell = cell;
    layout.cols = cols;
    for (const auto& s : spans) layout.lines.emplace_back(span_text(text, s));
    finish(layout);
    return layout;
  }
  layout.unit = 1;
  // A dot never shrinks below one pixel here: at scale 0.5 the cell is 8 pixels, not 4, so columns
  // and rows are counted again.
  layout.dot = std::max(1.0, scale);
  layout.cell = 8 * layout.dot;
  layout.cols = int(std::max(1.0, std::floor(width / layout.cell)));
  const double fit_rows = std::floor((height + 0.5) / layout.cell);
  const std::size_t room = fit_rows < 1 ? 0 : std::size_t(std::min(fit_rows, 1e6));
  if (room > 0) {
    const auto spans = wrap_spans(text, layout.cols, room + 1);
    for (std::size_t i = 0; i < spans.size() && i < room; ++i)
      layout.lines.emplace_back(span_text(text, spans[i]));
    if (spans.size() > room) {
      std::u32string& last = layout.lines.back();
      // With 5 columns "HELLO" becomes "HELL…"; with 1 column only "…" remains.
      last = last.substr(0, std::size_t(layout.cols - 1));
      last += kEllipsis;
      last = last.substr(0, std::size_t(layout.cols));
    }
  }
  finish(layout);
  return layout;
}

namespace {
// Lines of one size, broken by measured width.
std::vector<std::string> measured_lines(SystemFont& font, const std::u32string& text, double width, double px,
                                        bool cjk) {
  std::vector<std::string> out;
  // Measures the whole candidate line again for each added character, so the width is the font's
  // own for that string and not a sum of single widths.
  auto fits = [&](const std::u32string& s) { return font.measure(js::to_utf8(s), px, cjk) <= width; };
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = std::min(text.find(U'\n', start), text.size());
    std::u32string cur;
    for (std::size_t i = start; i < lf; ++i) {
      const char32_t c = text[i];
      std::u32string next = cur + c;
      // The first character is taken unmeasured. Otherwise one wider than the area would put an
      // empty line in front of itself.
      if (cur.empty() || fits(next)) {
        cur = std::move(next);
        continue;
      }
      // c would overflow: the line ends before it.
      const std::size_t space = cur.rfind(U' ');
      // A word is carried over whole: if "GO NOW" has no room for "H", "GO" is emitted and "NOWH"
      // goes on. A space at position 0 does not count, since breaking there would emit an empty
      // line.
      if (is_alnum(c) && space != std::u32string::npos && space > 0) {
        out.push_back(js::to_utf8(cur.substr(0, space)));
        cur = cur.substr(space + 1) + c;
      } else {
        out.push_back(js::to_utf8(cur));
        cur = c == U' ' ? std::u32string() : std::u32string(1, c);
      }
    }
    // Runs for an empty stretch too, so blank lines survive and even an empty text yields one
    // line. The result is therefore never empty.
    out.push_back(js::to_utf8(cur));
    if (lf == text.size()) break;
    start = lf + 1;
  }
  return out;
}

double line_height(double px, std::size_t lines) {
  // At 16 pixels one line takes 16, but each of several takes round(19.2) = 19.
  return lines == 1 ? px : js::round_half(px * 1.2);
}
}  // namespace

SystemLayout fit_system_font(SystemFont& font, std::string_view utf8, double width, double height,
                             double scale, bool cjk) {
  SystemLayout layout;
  layout.cjk = cjk;
  if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(width) || !std::isfinite(height)) return layout;
  const std::u32string text = js::to_u32(utf8);
  const double step = std::max(1.0, scale);
  const double smallest = 10 * scale;
  // Scale 2 tries 32, 30 and so on down to 20; the small tolerance keeps rounding errors from
  // losing the last size. At scale 0.25 the step is a whole pixel, so 4 and 3 are tried and 2.5 is
  // left to the fallback below.
  for (double px = 16 * scale; px >= smallest - 1e-9; px -= step) {
    auto lines = measured_lines(font, text, width, px, cjk);
    const double lh = line_height(px, lines.size());
    if (double(lines.size()) * lh <= height + 0.5) {
      layout.px = px;
      layout.line_height = lh;
      layout.height = double(lines.size()) * lh;
      layout.lines = std::move(lines);
      return layout;
    }
  }
  auto lines = measured_lines(font, text, width, smallest, cjk);
  const double lh = line_height(smallest, std::max<std::size_t>(2, lines.size()));
  const std::size_t room = std::size_t(std::max(1.0, std::min(std::floor((height + 0.5) / lh), 1e6)));
  const bool cut = lines.size() > room;
  if (cut) {
    lines.resize(room);
    std::u32string last = js::to_u32(lines.back());
    // Drops characters until the line fits together with its ellipsis. An emptied line ends the
    // loop, so "…" stands alone even where it is wider than the area.
    while (!last.empty() && font.measure(js::to_utf8(last + kEllipsis), smallest, cjk) > width)
      last.pop_back();
    lines.back() = js::to_utf8(last + kEllipsis);
  }
  layout.px = smallest;
  // Taken from the count after cutting: three lines cut to one at 10 pixels get a height of 10,
  // not 12.
  layout.line_height = line_height(smallest, lines.size());
  layout.height = double(lines.size()) * layout.line_height;
  layout.lines = std::move(lines);
  return layout;
}

namespace {
// The numbers go in as raw bytes of fixed length, so sizes that differ in the last bit get
// separate entries. The zero byte ends extra, which must not contain one itself; the text comes
// last and may hold anything.
std::string key_of(std::string_view text, double width, double height, double scale, std::string_view extra) {
  std::string key;
  key.reserve(text.size() + 40);
  const double nums[3] = {width, height, scale};
  key.append(reinterpret_cast<const char*>(nums), sizeof nums);
  key.append(extra);
  key += '\0';
  key.append(text);
  return key;
}
}  // namespace

std::shared_ptr<const DotLayout> WindowFitCache::dot_matrix(std::string_view text, double width,
                                                            double height, double scale,
                                                            std::string_view font) {
  std::string key = key_of(text, width, height, scale, "");  // the font does not change the layout
  if (auto it = dot_.find(key); it != dot_.end()) return it->second;
  // Emptied before the insert, so the map never exceeds kLimit entries.
  if (dot_.size() >= kLimit) dot_.clear();
  auto layout = std::make_shared<const DotLayout>(fit_dot_matrix(text, width, height, scale, font));
  dot_.emplace(std::move(key), layout);
  return layout;
}

std::shared_ptr<const SystemLayout> WindowFitCache::system_font(SystemFont& font, std::string_view text,
                                                                double width, double height, double scale,
                                                                bool cjk) {
  // Measured widths belong to one font, so another font object discards them all. Fonts are told
  // apart by address only; a change inside the same object goes unnoticed here and calls for
  // clear().
  if (system_owner_ != &font) {
    system_.clear();
    system_owner_ = &font;
  }
  std::string key = key_of(text, width, height, scale, cjk ? "c" : "m");
  if (auto it = system_.find(key); it != system_.end()) return it->second;
  if (system_.size() >= kLimit) system_.clear();
  auto layout = std::make_shared<const SystemLayout>(fit_system_font(font, text, width, height, scale, cjk));
  system_.emplace(std::move(key), layout);
  return layout;
}

void WindowFitCache::clear() {
  dot_.clear();
  system_.clear();
}
}  // namespace tw
