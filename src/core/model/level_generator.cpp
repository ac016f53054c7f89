// The first scene of a platformer project: runs of ground with gaps, floating platforms,
// pipes and clouds over a sky; and its slimes and coins.
//
// Everything is laid in whole 2 x 2 attribute areas (each change of palette falls on an even
// row and column), so the level publishes exactly as the editor draws it: the ground is two
// rows of turf, gaps are two columns, platforms, pipes and clouds are two cells deep and an
// even number of cells wide.
#include <cmath>
#include <string>
#include <vector>

#include "core/model/builders.h"
#include "core/model/library.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
std::uint32_t state_of(double seed) {
  return std::uint32_t(js::to_int32(seed));
}
int below(SeededRandom& random, double n) {
  return int(std::floor(random() * n));
}
// The even number at or below x.
int even(int x) {
  return x - (x & 1);
}
}  // namespace

TileGrid generate_level(int n, int s, int seed) {
  SeededRandom random(state_of(double(seed) * 104729 + double(n) * 17 + s));
  std::vector<std::string> ids(std::size_t(std::max(0, n)) * std::max(0, s), "sky");
  auto at = [&](int c, int r) -> std::string* {
    return c >= 0 && r >= 0 && c < n && r < s ? &ids[std::size_t(r) * n + c] : nullptr;
  };
  auto set = [&](int c, int r, const char* id) {
    if (std::string* cell = at(c, r)) *cell = id;
  };
  const int d = s - 2;

  // Runs of ground, with a gap now and then away from both ends.
  for (long p = 0; p < n;) {
    int g = even(10 + below(random, 16));
    for (int b = 0; b < g && p + b < n; ++b) {
      set(int(p + b), d, "ground");
      set(int(p + b), d + 1, "ground");
    }
    p += g;
    if (p > 12 && p < n - 10 && random() > 0.4) p += even(2 + below(random, 2));
  }
  // The goal stretch is always solid.
  for (int c = std::max(0, n - 6); c < n; ++c) {
    set(c, d, "ground");
    set(c, d + 1, "ground");
  }
  // Floating platforms, their lower row above the coins' row.
  auto block = [&](int c, int r, int width, const char* id) {
    for (int k = 0; k < width; ++k) {
      set(c + k, r, id);
      set(c + k, r + 1, id);
    }
  };
  for (int i = 0, count = std::max(2, n / 16); i < count; ++i) {
    int start = even(10 + below(random, std::max(1, n - 22)));
    int row = even(d - 5 - below(random, 6));
    int length = 3 + below(random, 3);
    const char* material = random() > 0.5 ? "brick" : "stonewall";
    block(start, row, length + (length & 1), material);
  }
  // Pipes standing on the ground.
  for (int i = 0, count = std::max(1, n / 40); i < count; ++i) {
    int c = even(14 + below(random, std::max(1, n - 26)));
    const std::string* ground = at(c, d);
    if (ground && *ground == "ground") block(c, d - 2, 2, "pipe");
  }
  // Clouds.
  for (int i = 0, count = n / 10; i < count; ++i) {
    int c = even(below(random, n));
    int r = even(2 + below(random, 6));
    block(c, r, random() > 0.5 ? 4 : 2, "cloud");
  }
  return TileGrid::from_flat(n, s, ids);
}

std::vector<EntityRecord> level_entities(int n, int s, int seed) {
  SeededRandom random(state_of(double(seed) * 6367 + n));
  const int r = s - 2;
  std::vector<EntityRecord> out;
  for (long p = 16; p < n - 10 && out.size() < 8;) {
    EntityRecord e;
    e.id = make_id("en");
    e.c = int(p);
    e.hp = 1;
    if (random() > 0.55) {
      e.name = "史莱姆";
      e.spriteId = "slime";
      e.r = r - 1;
      e.behavior = "patrol";
      e.speed = 0.75;
      e.range = 0;
      e.solid = true;
      e.danger = true;
    } else {
      e.name = "金币";
      e.spriteId = "coin";
      e.r = r - 3;
      e.behavior = "orbit";
      e.speed = 0.9;
      e.range = 1;
      e.solid = false;
      e.danger = false;
    }
    out.push_back(std::move(e));
    p += 8 + below(random, 10);
  }
  return out;
}
}  // namespace tw
