#pragma once
// Fitting a window's text into its text area: the dot-matrix font tries units 4, 3, 2 and 1;
// the system font tries pixel sizes 16·s down to 10·s. Both end with an ellipsis when nothing fits.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {
class SystemFont;

struct DotLayout {
  int unit = 0;     // 4..1; 0 when nothing can be drawn (scale <= 0)
  double dot = 0;   // pixel size of one glyph pixel
  double cell = 0;  // 8 dots
  int cols = 0;     // characters per line
  std::vector<std::u32string> lines;
  double w = 0, h = 0;  // longest line x cell by lines x cell
};
// A unit fits when lines x cell <= height + 0.5. When none does: unit 1 (dot = max(1, s)), as
// many rows as fit (none when not even one does), and when lines are left over the last shown
// line becomes its first cols - 1 characters and "…", cut to the columns.
DotLayout fit_dot_matrix(std::string_view text, double width, double height, double scale,
                         std::string_view font = "pixel");

struct SystemLayout {
  double px = 0;  // 0 when nothing can be drawn
  bool cjk = false;
  std::vector<std::string> lines;
  double line_height = 0;  // px for a single line, round(px x 1.2) otherwise
  double height = 0;       // lines x line height
};
// Lines break before the character that would overflow (back to the last space when that
// character is a letter or digit; a space at a break is dropped); every line holds at least one
// character. The first size whose lines fit the height wins, else size 10·s with the lines that
// fit (at least one), the last shortened with "…" when lines are left over.
SystemLayout fit_system_font(SystemFont& font, std::string_view text, double width, double height,
                             double scale, bool cjk);

// Both fits remembered for repeated draws (up to 320 entries each; a full cache is emptied).
class WindowFitCache {
 public:
  std::shared_ptr<const DotLayout> dot_matrix(std::string_view text, double width, double height,
                                              double scale, std::string_view font);
  std::shared_ptr<const SystemLayout> system_font(SystemFont& font, std::string_view text, double width,
                                                  double height, double scale, bool cjk);
  void clear();

  static constexpr std::size_t kLimit = 320;

 private:
  std::unordered_map<std::string, std::shared_ptr<const DotLayout>> dot_;
  std::unordered_map<std::string, std::shared_ptr<const SystemLayout>> system_;
  const SystemFont* system_owner_ = nullptr;
};
}  // namespace tw
