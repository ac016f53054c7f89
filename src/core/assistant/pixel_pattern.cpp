/*
 * Checks the rows of a pixel pattern and builds a grid with '.' as its only transparent mark,
 * throwing CommandError at the first rule broken.
 */
#include "core/assistant/pixel_pattern.h"

#include "core/assistant/command_error.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
bool pattern_size(std::size_t n) {
  return n == 8 || n == 16 || n == 24 || n == 32;
}
}  // namespace

PixelGrid read_pixel_pattern(const std::vector<std::string>& args, std::size_t from) {
  // Guards the unsigned subtraction: a start past the end gives 0, which is refused before
  // args[from] is read.
  const std::size_t count = args.size() > from ? args.size() - from : 0;
  if (!pattern_size(count))
    throw CommandError("需要 8/16/24/32 行像素（按格数 ×8），收到 " + std::to_string(count) + " 行");
  const std::size_t width = js::utf16_length(args[from]);
  if (!pattern_size(width))
    throw CommandError("每行需要 8/16/24/32 个字符（按格数 ×8），收到 " + std::to_string(width) + " 个");
  PixelGrid grid;
  bool painted = false;
  for (std::size_t i = 0; i < count; ++i) {
    std::string row = args[from + i];
    // Bytes against UTF-16 units: the two agree for the ASCII characters allowed, and other
    // characters fail the next test anyway.
    bool ok = row.size() == width;
    for (char& c : row) {
      if (c == '0') c = '.';
      if (c != '.' && (c < '1' || c > '3')) ok = false;
      painted = painted || (c >= '1' && c <= '3');
    }
    if (!ok)
      throw CommandError("第 " + std::to_string(i + 1) + " 行「" + args[from + i] + "」不合法：必须正好 " +
                         std::to_string(width) + " 个字符，只能写 0 或 .（透明）与 1–3（颜色）");
    grid.push_back(std::move(row));
  }
  if (!painted)
    throw CommandError("这张图案是空的：0 和 . 都表示透明（不是黑色）。请用 1–3 画出主体轮廓 / 明暗后再提交");
  return grid;
}
}  // namespace tw
