/*
 * Checks the generated villages and levels, and the animals, slimes and coins placed on them. The
 * same size and seed must give the same layout, so a grid is turned into text and compared with a
 * stored picture, or generated twice and compared with itself. Other tests hold to rules instead
 * of pictures: ground at the end of a level, no mixed palette areas over many seeds, and grids of
 * the requested size even when that is tiny or large.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/model/builders.h"
#include "core/model/library.h"
#include "core/model/queries.h"
#include "core/model/scene_ops.h"

using namespace tw;

namespace {
// One character per tile id, as in the fixture files.
std::string picture(const TileGrid& g) {
  static const std::map<std::string, char> code = {
      {"grass", '.'}, {"tuft", ','},       {"flower", '*'},    {"tree", 'T'}, {"bush", 'b'},
      {"path", '='},  {"roof", '^'},       {"wall", '#'},      {"door", 'D'}, {"fence", '+'},
      {"dirt", 'd'},  {"anim_water", '~'}, {"deep", 'w'},      {"sky", ' '},  {"ground", 'G'},
      {"soil", 's'},  {"brick", 'B'},      {"stonewall", 'S'}, {"pipe", 'P'}, {"cloud", 'c'}};
  std::string out;
  for (int r = 0; r < g.rows(); ++r) {
    for (int c = 0; c < g.cols(); ++c) {
      auto it = code.find(g.at(c, r));
      // An id missing from the table becomes '?', so an unexpected tile shows up as a difference
      // in the picture.
      out += it == code.end() ? '?' : it->second;
    }
    out += '\n';
  }
  return out;
}

std::string fixture(const std::string& name) {
  // A file that cannot be opened gives an empty string. Each grid row adds a line break to its
  // picture, so the comparison then fails instead of passing unnoticed.
  std::ifstream in(std::string(TW_TEST_DATA) + "/core/model/fixtures/generators/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(SeededRandom, Mulberry32Sequence) {
  SeededRandom r(1);
  EXPECT_DOUBLE_EQ(r(), 0.6270739405881613);
  EXPECT_DOUBLE_EQ(r(), 0.002735721180215478);
  EXPECT_DOUBLE_EQ(r(), 0.5274470399599522);
  // The seed works out to 63352 + 4192 + 30 = 67574; 8, 32 and 30 are also the seed and size of
  // the first village case below.
  SeededRandom v(8 * 7919 + 32 * 131 + 30);
  EXPECT_DOUBLE_EQ(v(), 0.25305383233353496);
}

TEST(Village, MatchesTheReferenceLayoutsCellForCell) {
  struct Case {
    int n, s, seed;
    CellPos spawn;
  };
  const Case cases[] = {{32, 30, 8, {16, 18}}, {64, 60, 3, {32, 36}}, {13, 9, 8, {4, 0}}};
  for (const Case& k : cases) {
    Village v = generate_village(k.n, k.s, k.seed);
    std::string name = "village_" + std::to_string(k.n) + "x" + std::to_string(k.s) + "_seed" +
                       std::to_string(k.seed) + ".txt";
    EXPECT_EQ(picture(v.tiles), fixture(name)) << name;
    EXPECT_EQ(v.spawn, k.spawn) << name;
    // A second run with the same arguments would differ if the generator carried state from one
    // call to the next.
    EXPECT_EQ(generate_village(k.n, k.s, k.seed).tiles, v.tiles) << "not deterministic: " << name;
  }
}

TEST(Village, ScreenVillageHouseAndDefaultSeed) {
  Village v = generate_village(32, 30);
  EXPECT_EQ(v.spawn, (CellPos{16, 18}));
  EXPECT_EQ(v.tiles.at(15, 11), "door");
  EXPECT_EQ(v.tiles.at(12, 8), "roof");
  EXPECT_EQ(v.tiles.at(20, 12), "anim_water");
  EXPECT_EQ(v.tiles.at(21, 13), "deep");
  // Leaving out the seed means seed 8; the next line shows that another seed does change the
  // layout.
  EXPECT_EQ(v.tiles, generate_village(32, 30, 8).tiles);
  EXPECT_NE(v.tiles, generate_village(32, 30, 9).tiles);
}

TEST(Village, AnimalsOnTheBorderAreLeftOut) {
  auto names = [](const std::vector<EntityRecord>& list) {
    std::vector<std::string> out;
    for (const auto& e : list)
      out.push_back(e.spriteId + "@" + std::to_string(e.c) + "," + std::to_string(e.r));
    return out;
  };
  // The expected columns are fixed offsets from half the width: 16 + 3, 16 + 9, 16 - 5 and 16 +
  // 11. At 24 columns the same offsets from 12 give 15, 21, 7 and 23; at 16 columns the second
  // chicken would need 8 + 9 = 17.
  auto animals = village_animals(32, 30);
  EXPECT_EQ(names(animals),
            (std::vector<std::string>{"chicken@19,22", "chicken@25,23", "pig@11,21", "frog@27,17"}));
  for (const auto& e : animals) {
    EXPECT_EQ(e.id.rfind("en_", 0), 0u);
    EXPECT_EQ(e.behavior, "static");
    EXPECT_FALSE(e.solid);
    EXPECT_FALSE(e.danger);
    EXPECT_EQ(e.hp, 1);
  }
  // 24 columns: the frog would stand on the last column (23).
  EXPECT_EQ(names(village_animals(24, 30)),
            (std::vector<std::string>{"chicken@15,22", "chicken@21,23", "pig@7,21"}));
  // 16 x 16: the second chicken and the frog fall outside.
  EXPECT_EQ(names(village_animals(16, 16)), (std::vector<std::string>{"chicken@11,10", "pig@3,9"}));
}

TEST(Level, MatchesTheReferenceLevelsCellForCell) {
  struct Case {
    int n, s, seed;
  };
  for (Case k : {Case{128, 30, 8}, Case{64, 30, 5}, Case{20, 12, 8}}) {
    std::string name = "level_" + std::to_string(k.n) + "x" + std::to_string(k.s) + "_seed" +
                       std::to_string(k.seed) + ".txt";
    TileGrid g = generate_level(k.n, k.s, k.seed);
    EXPECT_EQ(picture(g), fixture(name)) << name;
    EXPECT_EQ(generate_level(k.n, k.s, k.seed), g);
  }
}

TEST(Level, LastSixColumnsAreTwoRowsOfGround) {
  for (int seed : {1, 8, 42, 1000}) {
    TileGrid g = generate_level(128, 30, seed);
    // 128 - 6 = 122 is the first of these columns, and 28 and 29 are the bottom two of 30 rows.
    for (int c = 122; c < 128; ++c) {
      EXPECT_EQ(g.at(c, 28), "ground") << seed;
      EXPECT_EQ(g.at(c, 29), "ground") << seed;
    }
  }
}

// What a new project or a new scene lays down publishes as drawn: no 2x2 attribute area mixes
// palettes (the count behind the editor's attribute warning).
TEST(Generators, NewScenesAreAttributeClean) {
  for (const std::string mode : {"topdown", "platformer"})
    for (const SizePreset& preset : size_presets()) {
      ProjectDocument doc = create_project({"", preset.id, mode, 1, 8});
      // This is a copy because its tiles are replaced for each seed, while the document stays as
      // it is and serves the count.
      SceneRecord scene = *doc.scenes.front();
      ASSERT_EQ(scene.cols, preset.cols);
      EXPECT_EQ(count_mixed_quads(doc, scene), 0) << mode << " " << preset.id << " new project";
      EXPECT_EQ(count_mixed_quads(doc, new_scene(doc, "", preset.id)), 0) << mode << " " << preset.id;
      for (int seed = 0; seed < 200; ++seed) {
        scene.tiles = mode == "platformer" ? generate_level(preset.cols, preset.rows, seed)
                                           : generate_village(preset.cols, preset.rows, seed).tiles;
        ASSERT_EQ(count_mixed_quads(doc, scene), 0) << mode << " " << preset.id << " seed " << seed;
        // A whole project is built only for seeds 0, 50, 100 and 150; the tile grid is checked for
        // all 200.
        if (seed % 50 == 0) {
          EXPECT_EQ(count_mixed_quads(doc, *create_project({"", preset.id, mode, 1, seed}).scenes.front()),
                    0);
        }
      }
    }
}

TEST(Level, EntitiesSlimesAndCoins) {
  auto list = level_entities(128, 30);
  std::vector<std::string> got;
  for (const auto& e : list)
    got.push_back(e.spriteId + "@" + std::to_string(e.c) + "," + std::to_string(e.r));
  EXPECT_EQ(got, (std::vector<std::string>{"coin@16,25", "coin@25,25", "coin@33,25", "slime@49,27",
                                           "coin@60,25", "slime@71,27", "coin@81,25", "slime@90,27"}));
  const EntityRecord& slime = list[3];
  EXPECT_EQ(slime.name, "史莱姆");
  EXPECT_EQ(slime.behavior, "patrol");
  EXPECT_DOUBLE_EQ(slime.speed, 0.75);
  EXPECT_TRUE(slime.solid);
  EXPECT_TRUE(slime.danger);
  const EntityRecord& coin = list[0];
  EXPECT_EQ(coin.name, "金币");
  EXPECT_EQ(coin.behavior, "orbit");
  EXPECT_DOUBLE_EQ(coin.range, 1);
  EXPECT_FALSE(coin.solid);
  EXPECT_FALSE(coin.danger);
  // The first candidate column is 16, which must lie below n - 10.
  EXPECT_TRUE(level_entities(26, 30).empty());
  // With 27 columns the limit is 27 - 10 = 17, so column 16 just fits; with 26 it equals the limit
  // and is refused.
  EXPECT_EQ(level_entities(27, 30).size(), 1u);
}

TEST(Generators, TinyAndLargeScenesStayInsideTheGrid) {
  struct Size {
    int n, s;
  };
  for (Size z : {Size{4, 4}, Size{5, 30}, Size{32, 4}, Size{1, 1}, Size{256, 128}}) {
    Village v = generate_village(z.n, z.s);
    EXPECT_EQ(v.tiles.cols(), z.n);
    EXPECT_EQ(v.tiles.rows(), z.s);
    TileGrid g = generate_level(z.n, z.s);
    EXPECT_EQ(g.size(), std::size_t(z.n) * z.s);
    // At 26 columns or fewer the list is empty, so only the widths 32 and 256 can put an entity to
    // this check.
    for (const auto& e : level_entities(z.n, z.s)) EXPECT_LT(e.c, z.n);
  }
}
