// tile.* : painting single cells, rectangles and lines, and reading a cell.
#include <cmath>
#include <cstdlib>

#include "core/assistant/command_families.h"
#include "core/assistant/command_support.h"
#include "core/model/queries.h"
#include "core/model/scene_ops.h"

namespace tw::commands {
namespace {
// Text commands that paint cells of the current scene and read one back. Typed coordinates pass
// through coord() into long long, which leaves room for the arithmetic, and are narrowed to int
// only for cells inside the scene. Single cells outside are refused, while rectangles and lines
// are cut to the scene. Painting skips cells that already hold the tile, yet the reported counts
// include them. This constant limits the steps of one line.
constexpr int kLineSteps = 4000;

// A typed coordinate, kept in a range that cannot overflow while stepping.
long long coord(const std::string& text) {
  // The cast drops the fraction after clamping, so 4.9 gives column 4.
  return static_cast<long long>(js::clamp(read_number(text), -1e9, 1e9));
}

std::string cell_text(long long c, long long r) {
  return "(" + std::to_string(c) + "," + std::to_string(r) + ")";
}

// Throws unless the cell lies in the scene. The upper bounds are exclusive: with 32 columns, 31
// passes and 32 does not. The flag adds the scene's size to the message.
void need_inside(const SceneRecord& s, long long c, long long r, bool with_size) {
  if (c >= 0 && r >= 0 && c < s.cols && r < s.rows) return;
  throw CommandError(with_size ? "坐标越界（场景 " + num(s.cols) + "×" + num(s.rows) + "）" : "坐标越界");
}

// All arguments are looked up and checked before changed(), so a refusal leaves the scene as it
// was.
CommandOutput set(const CommandCall& call) {
  refuse_if(call.size() < 3, "用法：tile set 草地 4 10");
  const ProjectDocument& doc = project_of(call);
  const TileRef tile = lookup_tile(doc, call.arg(0));
  const long long c = coord(call.arg(1)), r = coord(call.arg(2));
  need_inside(current_scene(doc, call), c, r, true);
  return changed(call, [&](ProjectEdit& e) {
    if (e.currentScene().tiles.at(int(c), int(r)) != tile.id) paint_cell(e.scene(), int(c), int(r), tile.id);
    return cell_text(c, r) + " → " + tile.name;
  });
}

// The two corners may be given in either order and may lie outside the scene.
CommandOutput rect(const CommandCall& call) {
  refuse_if(call.size() < 5, "用法：tile rect 砖块 10 20 16 22");
  const TileRef tile = lookup_tile(project_of(call), call.arg(0));
  const long long c1 = coord(call.arg(1)), r1 = coord(call.arg(2)), c2 = coord(call.arg(3)),
                  r2 = coord(call.arg(4));
  return changed(call, [&](ProjectEdit& e) {
    const SceneRecord& cur = e.currentScene();
    // Sorts the corners and cuts them to the scene. Columns 10 and -3 give 0 to 10. Columns 40 to
    // 50 in a scene of 32 give 40 to 31, so the loop does not run and the count is 0.
    const long long c0 = std::max(0LL, std::min(c1, c2)),
                    cl = std::min<long long>(cur.cols - 1, std::max(c1, c2));
    const long long r0 = std::max(0LL, std::min(r1, r2)),
                    rl = std::min<long long>(cur.rows - 1, std::max(r1, r2));
    int count = 0;
    for (long long r = r0; r <= rl; ++r)
      for (long long c = c0; c <= cl; ++c) {
        if (e.currentScene().tiles.at(int(c), int(r)) != tile.id)
          paint_cell(e.scene(), int(c), int(r), tile.id);
        ++count;
      }
    return "矩形 " + std::to_string(c1) + "," + std::to_string(r1) + "–" + std::to_string(c2) + "," +
           std::to_string(r2) + " 已填 " + num(count) + " 格 " + tile.name;
  });
}

// Bresenham's line with both ends included. Points outside the scene are stepped over without
// painting, so a line may begin or end outside it.
CommandOutput line(const CommandCall& call) {
  refuse_if(call.size() < 5, "用法：tile line 土路 0 28 20 28");
  const TileRef tile = lookup_tile(project_of(call), call.arg(0));
  long long c = coord(call.arg(1)), r = coord(call.arg(2));
  const long long c2 = coord(call.arg(3)), r2 = coord(call.arg(4));
  return changed(call, [&](ProjectEdit& e) {
    // dy is kept negative so that one error term serves all directions. From (0,0) to (3,1): dx is
    // 3, dy is -1 and err starts at 2; the cells are (0,0), (1,0), (2,1), (3,1).
    const long long dx = std::llabs(c2 - c), dy = -std::llabs(r2 - r);
    const long long sx = c < c2 ? 1 : -1, sy = r < r2 ? 1 : -1;
    long long err = dx + dy;
    int count = 0;
    // The limit keeps far-off end points, which coord() allows up to 1e9, from looping for very
    // long; cells beyond 4000 steps are not visited.
    for (int step = 0; step < kLineSteps; ++step) {
      const SceneRecord& cur = e.currentScene();
      if (c >= 0 && r >= 0 && c < cur.cols && r < cur.rows) {
        if (cur.tiles.at(int(c), int(r)) != tile.id) paint_cell(e.scene(), int(c), int(r), tile.id);
        ++count;
      }
      if (c == c2 && r == r2) break;
      // Both tests use the same e2, taken before err changes, so one step can move in column and
      // row at once, which makes a diagonal.
      const long long e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        c += sx;
      }
      if (e2 <= dx) {
        err += dx;
        r += sy;
      }
    }
    return "直线已画 " + num(count) + " 格 " + tile.name;
  });
}

CommandOutput get(const CommandCall& call) {
  const ProjectDocument& doc = project_of(call);
  const SceneRecord& s = current_scene(doc, call);
  const long long c = coord(call.arg(0)), r = coord(call.arg(1));
  need_inside(s, c, r, false);
  const std::string& id = s.tiles.at(int(c), int(r));
  bool solid = is_solid_image(doc, id);
  // A cell's id may name an animation instead of a plain image, so the animation's own flag counts
  // as well; either one marks the cell as blocking.
  if (const AnimationRecord* a = find_animation(doc, id)) solid = solid || a->solid;
  return {cell_text(c, r) + " = " + id + (solid ? " · 阻挡" : "")};
}
}  // namespace

void add_tile_commands(std::vector<CommandEntry>& t) {
  t.push_back({"tile.set", "tile set <图块> <列> <行>", "把一格刷成某图块", set});
  t.push_back(
      {"tile.rect", "tile rect <图块> <列1> <行1> <列2> <行2>", "用某图块填一个矩形（含端点）", rect});
  t.push_back(
      {"tile.line", "tile line <图块> <列1> <行1> <列2> <行2>", "用某图块画一条直线（Bresenham）", line});
  t.push_back({"tile.get", "tile get <列> <行>", "查看某格放了什么", get});
}
}  // namespace tw::commands
