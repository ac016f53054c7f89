// The first scene of a top-down project: a village with a house, a fenced garden, a pond, two
// crossing streets, trees along the borders and scattered flowers; and its farm animals.
#include <cmath>
#include <string>
#include <vector>

#include "core/model/builders.h"
#include "core/model/library.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
// Rounds down to an even number, with negatives becoming 0: 15.9 gives 14 and -3 gives 0. Two-wide
// streets placed this way fill whole 2x2 quads.
int even(double x) {
  return std::max(0, 2 * int(std::floor(x / 2)));
}

struct VillageLayout {
  int street, road, house_top, yard_top, house_left, garden_left, pond_left;
};

VillageLayout layout(int n, int s) {
  VillageLayout l{};
  // The min comes last, so the room needed at the far side outranks the lower bound. A 32x30
  // village gets street 16, and road 18 from 18.6 rounded to 19 and made even; that puts the house
  // at (12, 8), the garden at (4, 12) and the pond at (20, 12).
  l.street = even(std::min<double>(n - 8, std::max<double>(4, js::round_half(n / 2.0))));
  l.road = even(std::min<double>(s - 9, std::max<double>(10, js::round_half(s * 0.62))));
  l.house_top = l.road - 10;
  l.yard_top = l.house_top + 4;
  l.house_left = l.street - 4;
  l.garden_left = even(std::max(0, l.street - 12));
  l.pond_left = l.street + 4;
  return l;
}

// A drawing surface that starts as grass. set ignores cells outside, so shapes may run over the
// edge of a small village; plant also leaves anything but grass alone, so later decoration cannot
// cover streets or buildings.
class Cells {
 public:
  Cells(int n, int s) : n_(n), s_(s), ids_(std::size_t(std::max(0, n)) * std::max(0, s), "grass") {}
  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < n_ && r < s_; }
  void set(int c, int r, const char* id) {
    if (inside(c, r)) ids_[std::size_t(r) * n_ + c] = id;
  }
  void plant(int c, int r, const char* id) {
    if (inside(c, r) && ids_[std::size_t(r) * n_ + c] == "grass") ids_[std::size_t(r) * n_ + c] = id;
  }
  TileGrid grid() const { return TileGrid::from_flat(n_, s_, ids_); }

 private:
  int n_, s_;
  std::vector<std::string> ids_;
};
}  // namespace

Village generate_village(int n, int s, int seed) {
  const VillageLayout l = layout(n, s);
  // The sizes and seed fix the starting state: seed 1 at 32x30 gives 7919 + 4192 + 30 = 12141.
  // Each later draw depends on those before it, so adding, removing or reordering a random() call
  // changes the rest of the village.
  SeededRandom random(std::uint32_t(js::to_int32(double(seed) * 7919 + double(n) * 131 + s)));
  Cells cells(n, s);

  // Trees along the top and bottom edges.
  for (int g = 1; g < n - 1; g += 2) {
    // random() is drawn before the edge test, so the sequence advances even where the shift is not
    // allowed.
    auto column = [&] { return g + (random() > 0.5 && g + 2 < n - 1 ? 1 : 0); };
    if (random() > 0.3) cells.set(column(), 2, "tree");
    if (random() > 0.3) {
      // Drawn in its own statement because C++ leaves the order of argument evaluation open, and
      // the tree or bush draw must follow it.
      int c = column();
      cells.set(c, s - 2, random() > 0.4 ? "tree" : "bush");
    }
  }
  // Trees and bushes along the sides.
  for (int g = 4; g < s - 3; g += 2) {
    if (random() > 0.5) cells.set(1, g, random() > 0.4 ? "tree" : "bush");
    if (random() > 0.5) cells.set(n - 2, g, "bush");
  }
  // The two streets.
  for (int r = 0; r < s; ++r) {
    // Drawn after the border trees and with set, so the paths replace trees in their way.
    cells.set(l.street, r, "path");
    cells.set(l.street + 1, r, "path");
  }
  for (int c = 2; c <= n - 3; ++c) {
    cells.set(c, l.road, "path");
    cells.set(c, l.road + 1, "path");
  }
  // The house: two rows of roof over two rows of wall, the door in the bottom row.
  for (int g = 0; g < 4; ++g) {
    cells.set(l.house_left + g, l.house_top, "roof");
    cells.set(l.house_left + g, l.house_top + 1, "roof");
    cells.set(l.house_left + g, l.house_top + 2, "wall");
    cells.set(l.house_left + g, l.house_top + 3, "wall");
  }
  // The house ends right beside the street, so this corner is next to the path: (15, 11) at 32x30,
  // with the street at column 16.
  cells.set(l.house_left + 3, l.house_top + 3, "door");
  // The fenced garden.
  if (l.garden_left + 6 <= n && l.yard_top + 4 <= s) {
    // A 6x4 ring of fence around 4x2 cells of dirt, drawn only when it fits on the right and at
    // the bottom.
    for (int c = l.garden_left; c <= l.garden_left + 5; ++c) {
      cells.set(c, l.yard_top, "fence");
      cells.set(c, l.yard_top + 3, "fence");
    }
    for (int r = l.yard_top + 1; r <= l.yard_top + 2; ++r) {
      cells.set(l.garden_left, r, "fence");
      cells.set(l.garden_left + 5, r, "fence");
      for (int c = l.garden_left + 1; c <= l.garden_left + 4; ++c) cells.set(c, r, "dirt");
    }
  }
  // The pond with a path down to the road.
  if (l.pond_left + 6 <= n && l.yard_top + 4 <= s) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c) {
        bool border = r == 0 || r == 3 || c == 0 || c == 5;
        cells.set(l.pond_left + c, l.yard_top + r, border ? "anim_water" : "deep");
      }
    // Joins the pond's lower edge to the road, rows 16 and 17 at 32x30.
    for (int r = l.yard_top + 4; r < l.road; ++r) {
      cells.set(l.pond_left, r, "path");
      cells.set(l.pond_left + 1, r, "path");
    }
  }
  // Two clumps of trees south of the road.
  for (auto [c0, r0] : {std::pair{l.street + 12, l.road + 5}, std::pair{l.street - 8, l.road + 6}})
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c)
        if (!(r == 1 && c == 2)) cells.plant(c0 + c, r0 + r, "tree");
  // Scattered flowers and tufts.
  const long scatter = long(js::round_half(double(n) * s * 0.07));
  // scatter counts attempts, not plants: 32x30 makes 67, and those landing on something other than
  // grass leave no mark.
  for (long i = 0; i < scatter; ++i) {
    int c = 1 + int(std::floor(random() * (n - 2)));
    int r = 1 + int(std::floor(random() * (s - 2)));
    cells.plant(c, r, random() > 0.55 ? "flower" : "tuft");
  }
  // Flower borders around the house and the pond.
  for (int g = -1; g <= 4; ++g) {
    // Runs one cell past each side of the 4-wide house. Around the pond, plant spares the path
    // just laid below it.
    cells.plant(l.house_left + g, l.house_top - 1, "flower");
    cells.plant(l.house_left + g, l.house_top + 4, "tuft");
    cells.plant(l.pond_left + g, l.yard_top - 1, "flower");
    cells.plant(l.pond_left + g, l.yard_top + 4, "tuft");
  }
  return {cells.grid(), {l.street, l.road}};
}

std::vector<EntityRecord> village_animals(int n, int s) {
  // Repeats the layout of generate_village, so both need the same n and s for the animals to match
  // the streets and pond.
  const VillageLayout l = layout(n, s);
  struct Candidate {
    const char *name, *sprite;
    int c, r;
  };
  const Candidate candidates[] = {{"小鸡", "chicken", l.street + 3, l.road + 4},
                                  {"小鸡", "chicken", l.street + 9, l.road + 5},
                                  {"小猪", "pig", l.street - 5, l.road + 3},
                                  {"青蛙", "frog", l.pond_left + 7, l.yard_top + 5}};
  std::vector<EntityRecord> out;
  for (const Candidate& k : candidates) {
    // Candidates on the border or outside are dropped, not moved. At 20x30 the street is at 10, so
    // the second chicken (column 19) and the frog (column 21) are left out.
    if (!(k.c > 0 && k.c < n - 1 && k.r > 0 && k.r < s - 1)) continue;
    EntityRecord e;
    e.id = make_id("en");
    e.name = k.name;
    e.spriteId = k.sprite;
    e.c = k.c;
    e.r = k.r;
    e.behavior = "static";
    e.speed = 0;
    e.range = 0;
    e.solid = false;
    e.danger = false;
    e.hp = 1;
    out.push_back(std::move(e));
  }
  return out;
}
}  // namespace tw
