// The animated actions of the built-in characters. Most frames are the sprite's own picture
// with a few rows redrawn (legs, arms, a weapon), moved or recoloured.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/model/library_art.h"

namespace tw::library {
namespace {
using RowEdits = std::initializer_list<std::pair<int, const char*>>;

// The grid with some rows replaced.
PixelGrid redraw(PixelGrid g, RowEdits edits) {
  // g is a copy, so the caller's picture stays as it was. Rows outside the grid are skipped, but
  // the length of a new row is not checked: it must match the grid's width.
  for (const auto& [row, text] : edits)
    if (row >= 0 && row < int(g.size())) g[row] = text;
  return g;
}

// Moved by (dx, dy); pixels moved outside are lost, uncovered pixels are transparent.
PixelGrid moved(const PixelGrid& g, int dx, int dy) {
  // The blank grid takes its width from the first row, so the source rows are expected to be
  // equally long.
  PixelGrid out(g.size(), std::string(g.empty() ? 0 : g[0].size(), '.'));
  for (int y = 0; y < int(g.size()); ++y)
    for (int x = 0; x < int(g[y].size()); ++x) {
      int tx = x + dx, ty = y + dy;
      // With dx = -1 the pixel at x = 0 would land on -1 and is dropped, while the last column
      // keeps its '.'.
      if (ty >= 0 && ty < int(out.size()) && tx >= 0 && tx < int(out[ty].size())) out[ty][tx] = g[y][x];
    }
  return out;
}

// Flips left and right only; the rows keep their order.
PixelGrid mirrored(PixelGrid g) {
  for (auto& row : g) std::reverse(row.begin(), row.end());
  return g;
}

// Swaps one palette character for another throughout the grid, leaving transparent '.' pixels
// alone unless `from` is '.'.
PixelGrid recoloured(PixelGrid g, char from, char to) {
  for (auto& row : g) std::replace(row.begin(), row.end(), from, to);
  return g;
}

// A breath: everything above `row` sinks by one pixel and that row disappears.
PixelGrid bob(const PixelGrid& g, int row) {
  // Reads from g and writes to the copy, so no row is taken after it was overwritten. With row =
  // 3, rows 0 to 2 land on 1 to 3, old row 3 vanishes, row 0 turns blank and rows from 4 down stay
  // still. The grid must be non-empty and contain `row`, as neither is checked here.
  PixelGrid out = g;
  for (int y = row; y > 0; --y) out[y] = g[y - 1];
  out[0] = std::string(g[0].size(), '.');
  return out;
}

// Builds the extra actions for one sprite key, each as id, name, frames per second and frames. p
// refers to the shared library picture and the helpers work on copies. Rows that an edit does not
// list come from p, so changing a sprite's picture changes these frames too. Action ids such as
// act_walk recur between sprites and are distinct only within one.
std::vector<ActionArt> actions_of(std::string_view key) {
  const PixelGrid& p = sprite_picture(key);
  // Row numbers count from 0 at the top, so the run changes the legs in rows 6 and 7, and its
  // second frame the arms in row 4. Being hurt swaps colour 1 for 2 and shifts the figure one
  // pixel left.
  if (key == "hero")
    return {
        {"act_run",
         "跑步",
         10,
         {redraw(p, {{6, ".1....1."}, {7, "1......1"}}),
          redraw(p, {{4, ".113311."}, {6, "...11..."}, {7, "...1.1.."}})}},
        {"act_idle", "待机", 5, {p, bob(p, 3)}},
        {"act_jump",
         "跳跃",
         8,
         {bob(p, 6),
          {"1.1111.1", "11333311", "..3333..", ".111111.", "..1331..", ".111111.", ".1....1.", "........"}}},
        {"act_attack",
         "攻击",
         12,
         {redraw(p, {{0, "..1111.3"}, {1, ".1333313"}, {2, "..3333.1"}}),
          redraw(p, {{3, ".1111113"}, {4, "11133333"}}),
          redraw(p, {{5, ".1111113"}, {6, "..1..1.3"}, {7, "..1..1.3"}})}},
        {"act_hurt", "受伤", 6, {moved(recoloured(p, '1', '2'), -1, 0)}}};
  // The hop goes from a flattened shape with three blank rows on top, through the normal picture,
  // to a tall one whose blank bottom row lifts it off the ground.
  if (key == "slime")
    return {
        {"act_hop",
         "跳动",
         8,
         {{"........", "........", "........", "..1111..", ".122221.", "12322321", "12222221", "11111111"},
          p,
          {"...11...", "..1221..", ".132231.", ".122221.", ".122221.", "..1221..", "...11...", "........"}}},
        {"act_bite",
         "扑咬",
         9,
         {redraw(p, {{4, "13322331"}, {5, "12111121"}}), redraw(p, {{5, "11111111"}, {6, "13133131"}})}}};
  // Four frames make a full turn: face, narrow, edge, and narrow again flipped. The flip moves the
  // highlight from column 3 to column 4, so the way back differs from the way in.
  if (key == "coin") {
    PixelGrid narrow = {"...11...", "..1221..", "..1321..", "..1221..",
                        "..1221..", "..1221..", "..1221..", "...11..."};
    PixelGrid edge = {"...11...", "...11...", "...31...", "...11...",
                      "...11...", "...11...", "...11...", "...11..."};
    return {{"act_spin", "旋转", 10, {p, narrow, edge, mirrored(narrow)}}};
  }
  // The attack draws back one pixel left, then steps right. Row 5 is replaced after the move, so
  // its text is already in final position and is not shifted.
  if (key == "goblin")
    return {{"act_walk", "走路", 6, {redraw(p, {{7, ".2....2."}}), redraw(p, {{7, "...22..."}})}},
            {"act_attack", "攻击", 10, {moved(p, -1, 0), redraw(moved(p, 1, 0), {{5, "..211133"}})}}};
  // The dive picture is shared by both frames. Its bottom row is blank, so moving it down by one
  // loses no pixels.
  if (key == "bat") {
    PixelGrid dive = {"........", "..1..1..", "..1111..", "..1331..",
                      ".111111.", "11.11.11", "1......1", "........"};
    return {
        {"act_fly",
         "飞行",
         10,
         {{"1......1", "11....11", "111..111", "11111111", "..1331..", "...11...", "........", "........"},
          {"........", "........", "..1..1..", "..1111..", ".113311.", "11111111", "1.1..1.1", "1......1"}}},
        {"act_dive", "俯冲", 12, {dive, moved(dive, 0, 1)}}};
  }
  // Both casting frames keep the same row 5, and only rows 0 and 1 alternate, so the body holds
  // still while the top changes.
  if (key == "heroine")
    return {{"act_walk", "走路", 8, {redraw(p, {{7, ".1....1."}}), redraw(p, {{7, "...11..."}})}},
            {"act_cast",
             "挥杖",
             10,
             {redraw(p, {{0, "..1111.2"}, {1, ".1111112"}, {5, "31222223"}}),
              redraw(p, {{0, ".31111.3"}, {1, "3.111113"}, {5, "31222223"}})}}};
  if (key == "princess") return {{"act_idle", "待机", 4, {p, bob(p, 4)}}};
  if (key == "knight")
    return {{"act_walk", "走路", 7, {redraw(p, {{7, "11....11"}}), redraw(p, {{7, "..1111.."}})}},
            {"act_thrust", "突刺", 12, {moved(p, -1, 0), redraw(p, {{5, "32122333"}})}}};
  // The two casting frames share rows 4 and 5; the second adds sparks of colour 3 at both ends of
  // row 0.
  if (key == "mage")
    return {{"act_idle", "待机", 4, {p, bob(p, 4)}},
            {"act_cast",
             "施法",
             8,
             {redraw(p, {{4, "3.3333.3"}, {5, ".222222."}}),
              redraw(p, {{0, "3..11..3"}, {4, "3.3333.3"}, {5, ".222222."}})}},
            {"act_walk", "走路", 6, {redraw(p, {{7, "2.2..2.2"}}), redraw(p, {{7, ".22..22."}})}}};
  if (key == "ninja")
    return {{"act_run",
             "疾跑",
             12,
             {redraw(p, {{6, "1111111."}, {7, "1.....1."}}), redraw(p, {{7, "...11..."}})}},
            {"act_slash",
             "斩击",
             14,
             {redraw(p, {{0, "..1111.3"}, {1, ".111113."}}),
              redraw(p, {{3, ".1111123"}, {4, "21111133"}, {5, ".1222213"}})}}};
  if (key == "pirate")
    return {{"act_walk", "走路", 7, {redraw(p, {{7, ".2....2."}}), redraw(p, {{7, "...22..."}})}},
            {"act_slash",
             "挥刀",
             12,
             {redraw(p, {{0, "..1111.3"}}), redraw(p, {{3, "..333333"}}),
              redraw(p, {{5, ".1313133"}, {6, "..22223."}})}}};
  if (key == "farmer")
    return {{"act_walk", "走路", 6, {redraw(p, {{7, ".1....1."}}), redraw(p, {{7, "...11..."}})}}};
  if (key == "orc")
    return {{"act_walk",
             "走路",
             6,
             {redraw(p, {{6, "11....11"}, {7, "22....22"}}), redraw(p, {{6, "..1111.."}, {7, "..2222.."}})}},
            {"act_smash",
             "劈砍",
             8,
             {redraw(p, {{0, "..2222.3"}, {1, ".2322323"}, {2, ".2222223"}}),
              redraw(p, {{5, "21111133"}, {6, ".11..133"}})}}};
  // Moving up by one leaves row 7 transparent, so the floating frame redraws that row to give the
  // ghost its lower edge back. The lunge likewise edits rows after the move.
  if (key == "ghost")
    return {{"act_float", "漂浮", 3, {p, redraw(moved(p, 0, -1), {{7, "3.33.33."}})}},
            {"act_lunge",
             "扑击",
             8,
             {redraw(p, {{4, "33311333"}}), redraw(moved(p, 1, 0), {{2, ".3113311"}, {4, ".3311113"}})}}};
  // The bite opens with a blank row 6 between the upper part and the jaw in row 7, then closes by
  // restoring those two rows from the picture.
  if (key == "skull")
    return {{"act_walk", "走路", 6, {redraw(p, {{7, ".3....3."}}), redraw(p, {{7, "...33..."}})}},
            {"act_bite",
             "咬击",
             8,
             {redraw(p, {{5, "..3113.."}, {6, "........"}, {7, "..3333.."}}), redraw(p, {{5, "..3333.."}})}}};
  if (key == "robot")
    return {{"act_walk", "走路", 6, {redraw(p, {{7, ".1....1."}}), redraw(p, {{7, "...11..."}})}},
            {"act_shoot",
             "射击",
             10,
             {redraw(p, {{4, "11111112"}}), redraw(p, {{2, ".233332."}, {4, "11111123"}})}}};
  if (key == "spider")
    return {{"act_crawl",
             "爬行",
             10,
             {redraw(p, {{5, ".111111."}, {6, "1.1..1.1"}}),
              redraw(p, {{2, ".111111."}, {5, "1.1111.1"}, {6, ".1....1."}})}},
            {"act_bite",
             "扑咬",
             10,
             {redraw(p, {{3, ".133331."}}), redraw(p, {{4, "11133111"}, {7, "...33..."}})}}};
  // The crawl alternates the stored picture with one where rows 4 to 7 are redrawn, so the head
  // rows above do not move.
  if (key == "snake")
    return {{"act_crawl",
             "爬行",
             8,
             {p, redraw(p, {{4, ".1121..."}, {5, "1211...."}, {6, ".211.111"}, {7, "..12221."}})}},
            {"act_bite",
             "咬击",
             12,
             {redraw(p, {{1, "......11"}, {2, ".....131"}, {3, ".....112"}}), redraw(p, {{3, "....1122"}})}}};
  // Both frames are complete grids, so unlike the redrawn frames they do not follow changes to the
  // frog's picture.
  if (key == "frog")
    return {
        {"act_jump",
         "跳跃",
         8,
         {{"........", "........", ".33..33.", "13111131", "12222221", ".111111.", "11....11", "11....11"},
          {".33..33.", "13111131", "11111111", "12222221", "12222221", ".111111.", "1.1..1.1", "1......1"}}}};
  if (key == "panda") return {{"act_idle", "待机", 4, {p, bob(p, 4)}}};
  if (key == "chicken")
    return {{"act_walk",
             "走路",
             8,
             {redraw(p, {{7, ".2...2.."}}), redraw(p, {{2, "...31322"}, {6, "...22..."}, {7, "...22..."}})}}};
  // The legs change in row 6 here, and row 7 stays as the picture has it.
  if (key == "pig")
    return {{"act_walk", "走路", 7, {redraw(p, {{6, "3.3..3.3"}}), redraw(p, {{6, ".3.33.3."}})}}};
  if (key == "mushroom")
    return {{"act_walk", "走路", 6, {redraw(p, {{7, "22....22"}}), redraw(p, {{7, "..2..2.."}})}}};
  // Row 12 only exists in a picture of at least 13 rows, so the golem must stay taller than the
  // eight-row characters.
  if (key == "golem") return {{"act_idle", "待机", 3, {p, bob(p, 12)}}};
  // These rows are wider than eight characters, because an edited row has to span this sprite's
  // whole width.
  if (key == "cyclops")
    return {{"act_idle", "待机", 3, {p, redraw(p, {{5, "..122222222221.."}, {6, "..121111111121.."}})}}};
  // Only rows 0 to 3, the flame, are edited, so whatever lies below is identical in all three
  // frames.
  if (key == "torch")
    return {{"act_burn",
             "燃烧",
             8,
             {p, redraw(p, {{0, "...2...."}, {1, "...22..."}, {2, "..2322.."}}),
              redraw(p, {{0, "........"}, {1, "..2.2..."}, {2, "..2332.."}, {3, ".223322."}})}}};
  // An unknown key and a sprite without extras give the same empty list.
  return {};
}
}  // namespace

std::vector<ActionArt> sprite_actions(std::string_view key) {
  return actions_of(key);
}
}  // namespace tw::library
