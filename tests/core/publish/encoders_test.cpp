// Pattern image, palettes, tile animations, sprite pattern plan and the scene map, checked by
// decoding the bytes back and against references computed here from the rules.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/publish/chr_encoder.h"
#include "core/publish/scene_map_encoder.h"
#include "core/publish/sprite_patterns.h"
#include "core/publish/tile_animations.h"

namespace tw {
namespace {

// Draws from the four pixel values. Callers seed the generator with a constant, so a failure
// repeats on the next run.
PixelGrid random_grid(std::mt19937& rng, int w, int h) {
  PixelGrid g(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  for (auto& row : g)
    for (char& c : row) c = ".123"[rng() % 4];
  return g;
}

// The pixel value of (x, y) in tile n of the table at base, decoded from the planar bytes.
int decoded(const std::vector<std::uint8_t>& chr, int base, int n, int x, int y) {
  // A pattern takes 16 bytes: eight rows of the low bit, then eight rows of the high bit, with the
  // leftmost pixel in bit 7. For x = 1 the bit is 6, so a low byte of 0x40 and a high byte of 0
  // give value 1.
  int at = base + n * 16;
  int bit = 7 - x;
  return ((chr[at + y] >> bit) & 1) | (((chr[at + 8 + y] >> bit) & 1) << 1);
}

int grid_value(const PixelGrid& g, int x, int y) {
  char c = g[y][x];
  return c == '.' ? 0 : c - '0';
}

ImageRecord image(const std::string& id, int pal, bool solid = false,
                  PixelGrid px = PixelGrid(8, "........")) {
  ImageRecord r;
  r.id = id;
  r.name = id;
  r.pal = pal;
  r.solid = solid;
  r.pixels = std::move(px);
  return r;
}

// The first action is "act_default" and also the sprite's chosen action; later ones are "act_1",
// "act_2" and so on. The sprite's own pixels copy the first frame, so a given action needs at
// least one frame. The cells argument matters only when there are no actions.
SpriteRecord sprite(const std::string& id, const std::vector<std::vector<PixelGrid>>& actions,
                    int cells = 1) {
  SpriteRecord s;
  s.id = id;
  s.name = id;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    SpriteAction a;
    a.id = i == 0 ? "act_default" : "act_" + std::to_string(i);
    a.name = "a" + std::to_string(i);
    a.frames = actions[i];
    s.actions.push_back(a);
  }
  s.actionId = s.actions.empty() ? "" : s.actions[0].id;
  s.pixels = s.actions.empty() ? PixelGrid(8 * cells, std::string(8 * cells, '.')) : s.actions[0].frames[0];
  return s;
}

// The fill id need not exist in the project; several tests pass "x" because they do not look at
// the tiles.
SceneRecord scene_of(int cols, int rows, const std::string& fill) {
  SceneRecord s;
  s.id = "sc_1";
  s.cols = cols;
  s.rows = rows;
  s.tiles = TileGrid(cols, rows, fill);
  return s;
}

// The order of the images matters: the image at index i becomes background tile i + 1, as tile 0
// stays empty.
ProjectDocument project_with(std::vector<ImageRecord> images) {
  ProjectDocument doc;
  for (auto& i : images) doc.assets.images.emplace_back(std::move(i));
  return doc;
}

TEST(WriteTile, PlanarBytesAndLimits) {
  // Rows 3 to 6 are empty strings, so write_tile must also accept rows shorter than eight pixels.
  PixelGrid g = {"3.......", ".1......", "..2.....", "", "", "", "", ".......1"};
  std::vector<std::uint8_t> chr(kChrSize, 0);
  write_tile(chr, kBackgroundTable, 1, g);
  EXPECT_EQ(chr[16 + 0], 0x80);  // plane 0, row 0: the "3"
  EXPECT_EQ(chr[16 + 8], 0x80);  // plane 1, row 0
  EXPECT_EQ(chr[16 + 1], 0x40);  // "1": plane 0 only
  EXPECT_EQ(chr[16 + 9], 0x00);
  EXPECT_EQ(chr[16 + 2], 0x00);  // "2": plane 1 only
  EXPECT_EQ(chr[16 + 10], 0x20);
  EXPECT_EQ(chr[16 + 7], 0x01);
  // The three calls below must leave the whole image as it was, so it is compared in full and not
  // just at the addressed tiles.
  std::vector<std::uint8_t> before = chr;
  write_tile(chr, kBackgroundTable, 0, g);
  write_tile(chr, kSpriteTable, 256, g);
  write_tile(chr, kSpriteTable, -1, g);
  EXPECT_EQ(chr, before);  // tile 0 and numbers outside 1..255 are never written
}

TEST(BuildChr, DecodesBackToTheSourceGrids) {
  std::mt19937 rng(7);
  std::vector<ImageRecord> imgs;
  for (int i = 0; i < 20; ++i)
    imgs.push_back(image("img_" + std::to_string(i), i % 4, false, random_grid(rng, 8 * (1 + i % 2), 8)));
  ProjectDocument doc = project_with(imgs);
  // A blank sprite comes first so that the plan has to pass over it when it looks for the hero.
  doc.assets.sprites.emplace_back(sprite("blank", {{PixelGrid(8, "........")}}));
  std::vector<PixelGrid> walk = {random_grid(rng, 16, 16), random_grid(rng, 16, 16)};
  std::vector<PixelGrid> jump = {random_grid(rng, 16, 16), random_grid(rng, 16, 16),
                                 random_grid(rng, 16, 16)};
  doc.assets.sprites.emplace_back(sprite("hero", {walk, jump}));
  SceneRecord scene = scene_of(32, 30, "img_0");

  // The plan comes first: build_chr places sprite patterns at the numbers chosen there, and the
  // checks below read the same numbers.
  SpritePatternPlan plan = plan_sprite_patterns(doc, scene);
  std::vector<std::uint8_t> chr = build_chr(doc, plan);
  ASSERT_EQ(chr.size(), 8192u);
  // Odd images are 16 pixels wide, yet image i is still expected at tile i + 1: just the left 8×8
  // cell is stored and the right half takes no tile.
  for (int i = 0; i < 20; ++i)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(decoded(chr, 0, i + 1, x, y), grid_value(imgs[i].pixels, x, y)) << "image " << i;
  for (int k = 0; k < 16; ++k) EXPECT_EQ(chr[k], 0) << "tile 0 of table 0 stays empty";

  // Walk and jump of the hero; the blank sprite adds no action.
  ASSERT_EQ(plan.actions.size(), 2u);
  for (const ActionEntry& a : plan.actions)
    for (int f = 0; f < a.frames; ++f)
      for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 16; ++px) {
          // A 16×16 frame is four patterns, left to right and then down. With base 1, pixel (9, 3)
          // of frame 1 is in tile 1 + 4 + 0 + 1 = 6.
          int tile = a.base + f * 4 + (py / 8) * 2 + px / 8;
          ASSERT_EQ(decoded(chr, 4096, tile, px % 8, py % 8), grid_value(a.grids[f], px, py))
              << a.id << " frame " << f;
        }
  EXPECT_EQ(plan.actions[1].grids[2], jump[2]);
}

TEST(EncodePalettes, FillsGapsAndSharesTheBackdrop) {
  ProjectDocument doc;
  // The two background palettes start with different colours, 26 and 15, which shows below that
  // the backdrop comes from the first one. 70 is over the 6-bit colour range and is masked to 6.
  doc.palettes.edit().bg = {{26, 1, 2, 70}, {15, 7, 23, 40}};
  doc.palettes.edit().spr = {{15, 18, 33, 48}};
  auto p = encode_palettes(doc);
  EXPECT_EQ(p[0], 26);
  EXPECT_EQ(p[3], 6);  // 70 AND 63
  EXPECT_EQ(p[4], 15);
  for (int i = 8; i < 16; ++i) EXPECT_EQ(p[i], 0x0F) << i;  // missing background palettes
  EXPECT_EQ(p[17], 18);
  // On the NES, colour 0 of a sprite palette shares its memory with colour 0 of the matching
  // background palette. Storing the sprite's own 15 at entry 16 would overwrite the backdrop when
  // the palettes are loaded in order.
  for (int i : {16, 20, 24, 28}) EXPECT_EQ(p[i], 26) << "sprite colour 0 is the backdrop";
  EXPECT_EQ(p[21], 0x0F);
}

AnimationRecord anim(const std::string& id, std::vector<std::string> frames, int fps = 4,
                     bool solid = false) {
  AnimationRecord a;
  a.id = id;
  a.frames = std::move(frames);
  a.fps = fps;
  a.solid = solid;
  return a;
}

TEST(TileAnimations, EntriesAndSkips) {
  std::vector<ImageRecord> imgs;
  for (int i = 0; i < 6; ++i) imgs.push_back(image("i" + std::to_string(i), 0));
  ProjectDocument doc = project_with(imgs);
  // The six images hold tiles 1 to 6, so the animations get tiles from 7 on. "none" takes no
  // number, which leaves 8 for "two" and 9 for "fast".
  doc.assets.animations = {anim("six", {"i0", "i1", "i2", "i3", "i4", "i5"}, 0),
                           anim("none", {"gone", "missing"}), anim("two", {"i4", "gone", "i5"}, 7),
                           anim("fast", {"i2"}, 40)};
  TileAnimations t = encode_tile_animations(doc, doc.assets.images);
  ASSERT_EQ(t.entries.size(), 3u);  // the animation without known frames takes no entry
  // An entry is eight bytes: frame count, screen frames per step, the animation's own tile, a
  // zero, then four source tiles. At 4 frames a second a step lasts 60 / 4 = 15.
  const std::vector<std::uint8_t> six(t.table.begin(), t.table.begin() + 8);
  EXPECT_EQ(six, (std::vector<std::uint8_t>{4, 15, 7, 0, 1, 2, 3, 4}));  // first 4 frames, fps 0 -> 4
  // The unknown "gone" is dropped before counting, leaving i4 and i5, which are tiles 5 and 6.
  const std::vector<std::uint8_t> two(t.table.begin() + 8, t.table.begin() + 16);
  EXPECT_EQ(two, (std::vector<std::uint8_t>{2, 9, 8, 0, 5, 6, 6, 6}));  // last frame repeats; 60/7 -> 9
  EXPECT_EQ(t.table[16 + 1], 2);                                        // fps 40 clamps to 30
  EXPECT_EQ(t.tiles.at("six"), 7);
  EXPECT_EQ(t.tiles.count("none"), 0u);
  // Three entries fill 24 bytes; the rest of the table must stay zero.
  for (int i = 24; i < 64; ++i) EXPECT_EQ(t.table[i], 0);
}

TEST(TileAnimations, NoTileLeftAfter255Images) {
  std::vector<ImageRecord> imgs;
  // These images use up tiles 1 to 255, the highest number a byte can hold, so both animations
  // must be left out of the entries and of the tile lookup.
  for (int i = 0; i < 255; ++i) imgs.push_back(image("i" + std::to_string(i), 0));
  ProjectDocument doc = project_with(imgs);
  doc.assets.animations = {anim("a", {"i0"}), anim("b", {"i1", "i2"})};
  TileAnimations t = encode_tile_animations(doc, doc.assets.images);
  EXPECT_TRUE(t.entries.empty());
  EXPECT_TRUE(t.tiles.empty());
}

// Straightforward reference for one area's palette: count, take the most frequent, lower on ties.
std::pair<int, bool> reference_area(const SceneMapData& m, int c0, int r0) {
  std::map<int, int> count;
  for (int r = r0; r < r0 + 2; ++r)
    for (int c = c0; c < c0 + 2; ++c) {
      // Areas may hang over the right or bottom edge when the map size is odd or not a multiple of
      // four; cells outside do not vote.
      if (r >= m.rows || c >= m.cols) continue;
      // The cell palettes come from the encoder, but the random test compares them with its own
      // values before it uses this function, so the check is not circular.
      int p = m.palettes[r * m.cols + c];
      if (p != 255) ++count[p];
    }
  // The map is walked in rising palette order and a later one must be strictly more frequent, so a
  // tie keeps the lower number. An area without known cells gives palette 0 and no conflict.
  int best = 0, best_n = 0;
  for (auto [p, n] : count)
    if (n > best_n) best = p, best_n = n;
  return {best, count.size() > 1};
}

TEST(SceneMap, AttributeRule) {
  ProjectDocument doc = project_with({image("p0", 0), image("p1", 1), image("p2", 2), image("p3", 3)});
  SceneRecord s = scene_of(8, 4, "p0");
  // area (0,0): three of palette 1, one of 2 -> 1, conflict
  s.tiles.set(0, 0, "p1");
  s.tiles.set(1, 0, "p1");
  s.tiles.set(0, 1, "p1");
  s.tiles.set(1, 1, "p2");
  // area (2,0): two of 2 and two of 1 -> 1 (lower), conflict
  s.tiles.set(2, 0, "p2");
  s.tiles.set(3, 0, "p2");
  s.tiles.set(2, 1, "p1");
  s.tiles.set(3, 1, "p1");
  // area (0,2): two of 3 and two unknown -> 3, no conflict
  s.tiles.set(0, 2, "p3");
  s.tiles.set(1, 3, "p3");
  s.tiles.set(1, 2, "nothing");
  s.tiles.set(0, 3, "nothing");
  SceneMapData m = encode_scene_map(doc, doc.assets.images, s, {});
  ASSERT_EQ(m.attrCols, 2);
  ASSERT_EQ(m.attrRows, 1);
  // Two bits per area, in the order top left, top right, bottom left, bottom right: 1 + 4 + 48 + 0
  // = 53.
  EXPECT_EQ(m.attributes[0], 1 | (1 << 2) | (3 << 4) | (0 << 6));
  // Unknown cells beside palette 3 do not count as a conflict, so just the two mixed areas are
  // reported.
  EXPECT_EQ(m.conflicts, 2);
  EXPECT_EQ(m.palettes[1 * 8 + 2], 1);
  // An id found nowhere gets palette 255, meaning no vote, and the empty tile 0.
  EXPECT_EQ(m.palettes[2 * 8 + 1], 255);
  EXPECT_EQ(m.tiles[2 * 8 + 1], 0);
}

TEST(SceneMap, RandomScenesMatchTheReference) {
  std::mt19937 rng(11);
  ProjectDocument doc =
      project_with({image("p0", 0, true), image("p1", 1), image("p2", 2, true), image("p3", 3)});
  // "water" is solid by its own flag although its first frame p3 is not. "ghost" exists but has no
  // known frame, unlike "nothing", which does not exist at all.
  doc.assets.animations = {anim("water", {"p3", "p1"}, 4, true), anim("ghost", {"lost"})};
  const std::vector<std::string> ids = {"p0", "p1", "p2", "p3", "water", "ghost", "nothing"};
  for (int round = 0; round < 20; ++round) {
    // 4 to 63 columns and 4 to 73 rows, so the rounds can include maps that end inside an
    // attribute block and maps taller than two name tables.
    int cols = 4 + rng() % 60, rows = 4 + rng() % 70;
    SceneRecord s = scene_of(cols, rows, "p0");
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) s.tiles.set(c, r, ids[rng() % ids.size()]);
    s.spawn = {0, static_cast<int>(rng() % rows)};
    SceneMapData m = encode_scene_map(doc, doc.assets.images, s, {{"water", 5}});

    int conflicts = 0, solid = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const std::string& id = s.tiles.at(c, r);
        int want_tile = id == "water" ? 5 : id[0] == 'p' ? id[1] - '0' + 1 : 0;
        // An animation takes the palette of its first frame, here 3. "ghost" gets palette 0 and so
        // votes in its area, while "nothing" gets 255 and does not.
        int want_pal = id == "water" ? 3 : id == "ghost" ? 0 : id[0] == 'p' ? id[1] - '0' : 255;
        bool want_solid = id == "p0" || id == "p2" || id == "water";
        ASSERT_EQ(m.tiles[r * cols + c], want_tile) << id;
        ASSERT_EQ(m.palettes[r * cols + c], want_pal) << id;
        ASSERT_EQ(bool(m.solid[r * m.solidBpr + c / 8] & (0x80 >> (c % 8))), want_solid);
        solid += want_solid;
        // the column dictionary gives back every tile
        ASSERT_EQ(m.mapData[cols + r * m.dictCols + m.mapData[c]], m.tiles[r * cols + c]);
      }
    EXPECT_EQ(m.solidCount, solid);
    for (int by = 0; by < m.attrRows; ++by)
      for (int bx = 0; bx < m.attrCols; ++bx) {
        int want = 0;
        for (int k = 0; k < 4; ++k) {
          // Bit 0 of k picks the right-hand area and bit 1 the lower one, matching the bit order
          // in the attribute byte.
          auto [p, mixed] = reference_area(m, 4 * bx + 2 * (k & 1), 4 * by + 2 * (k >> 1));
          want |= p << (2 * k);
          conflicts += mixed;
        }
        ASSERT_EQ(m.attributes[by * m.attrCols + bx], want);
      }
    EXPECT_EQ(m.conflicts, conflicts);
    // Pages are the rows divided by 30, rounded up, with a limit of two: 30 rows give 1, 31 give
    // 2, and 73 would give 3 but stay at 2.
    ASSERT_EQ(m.pages, std::min(2, (rows + 29) / 30));
    // Page attributes need their own pass because page 1 starts at row 30, which is not a multiple
    // of 4, so its blocks do not line up with those of the whole map. For d = 7 the lower areas
    // reach past the page's 30 rows and use the map rows that follow, or 0 beyond its end.
    // Conflicts are not added again here.
    for (int p = 0; p < m.pages; ++p)
      for (int d = 0; d < 8; ++d)
        for (int bx = 0; bx < m.attrCols; ++bx) {
          int want = 0;
          for (int k = 0; k < 4; ++k)
            want |= reference_area(m, 4 * bx + 2 * (k & 1), 30 * p + 4 * d + 2 * (k >> 1)).first << (2 * k);
          ASSERT_EQ(m.pageAttributes[(8 * p + d) * m.attrCols + bx], want);
        }
    EXPECT_EQ(m.mapLen, static_cast<int>(m.mapData.size()));
  }
}

TEST(SceneMap, CollisionBytesAndColumnDictionary) {
  ProjectDocument doc = project_with({image("rock", 0, true), image("sky", 1), image("cloud", 2)});
  SceneRecord s = scene_of(20, 6, "sky");
  s.tiles.set(0, 1, "rock");
  SceneMapData m = encode_scene_map(doc, doc.assets.images, s, {});
  // 20 columns need 3 bytes a row, with the last 4 bits unused, so row 1 starts at byte 3.
  EXPECT_EQ(m.solidBpr, 3);
  EXPECT_EQ(m.solid[3], 0x80);  // (row 1, column 0) is bit 7 of byte 3
  EXPECT_EQ(m.solidCount, 1);

  SceneRecord wide = scene_of(64, 30, "sky");
  // All odd columns get the same pattern and the even ones stay plain sky, which leaves two
  // distinct columns.
  for (int c = 1; c < 64; c += 2)
    for (int r = 0; r < 30; r += 3) wide.tiles.set(c, r, "cloud");
  SceneMapData w = encode_scene_map(doc, doc.assets.images, wide, {});
  EXPECT_EQ(w.dictCols, 2);
  // The map data is one index per column followed by the distinct columns stored row by row: 64 +
  // 60 = 124 bytes, against 1920 for the plain grid.
  EXPECT_EQ(w.mapLen, 64 + 2 * 30);
  EXPECT_EQ(w.colIndex[0], 0);
  EXPECT_EQ(w.colIndex[1], 1);
  EXPECT_EQ(w.colIndex[63], 1);
}

TEST(SceneMap, RowBase) {
  struct Case {
    int rows, spawn_row, want;
  } cases[] = {{30, 20, 0}, {60, 40, 24}, {60, 59, 28}, {128, 127, 96}, {128, 16, 0}, {40, 26, 8}};
  // The expected bases are multiples of 4, the height of an attribute block, and leave 30 rows to
  // show. With 60 rows the limit is 30, rounded down to 28; with 40 rows it is 10, rounded down to
  // 8.
  for (const Case& c : cases) {
    SceneRecord s = scene_of(32, c.rows, "x");
    s.spawn = {0, c.spawn_row};
    EXPECT_EQ(map_row_base(s), c.want) << c.rows << " rows, spawn row " << c.spawn_row;
    // The row base depends on the scene alone, so an empty project without images is enough.
    EXPECT_EQ(encode_scene_map(ProjectDocument{}, {}, s, {}).rowBase, c.want);
  }
}

TEST(SpritePlan, PatternNumbersFollowActionsInOrder) {
  ProjectDocument doc;
  // A 16×16 frame takes four patterns, so the two actions of sp_a need 8 and 12, while those of
  // sp_b need one apiece.
  PixelGrid big(16, std::string(16, '1'));
  doc.assets.sprites.emplace_back(sprite("blank", {{PixelGrid(8, "........")}}));
  SpriteRecord a = sprite("sp_a", {{big, big}, {big, big, big}});
  doc.assets.sprites.emplace_back(a);
  SpriteRecord b = sprite("sp_b", {{PixelGrid(8, "11111111")}, {PixelGrid(8, "22222222")}});
  b.actionId = "act_1";  // the default action is the second one: it goes first
  doc.assets.sprites.emplace_back(b);
  doc.assets.sprites.emplace_back(sprite("sp_unused", {{big}}));
  SceneRecord s = scene_of(32, 30, "x");
  EntityRecord e;
  e.spriteId = "sp_b";
  s.entities.push_back(e);
  EntityRecord ghost;
  // An entity whose sprite no longer exists is passed over and adds neither an action nor a used
  // sprite.
  ghost.spriteId = "sp_deleted";
  s.entities.push_back(ghost);

  SpritePatternPlan plan = plan_sprite_patterns(doc, s);
  EXPECT_EQ(plan.heroSpriteId, "sp_a");  // no player sprite set: the first that is not blank
  // Two actions of the hero, then two of sp_b, which an entity uses. "sp_unused" is on no entity
  // and gets no patterns.
  ASSERT_EQ(plan.actions.size(), 4u);
  EXPECT_EQ(plan.actions[0].base, 1);  // patterns 1-8
  EXPECT_EQ(plan.actions[1].base, 9);  // patterns 9-20
  EXPECT_EQ(plan.actions[2].base, 21);
  EXPECT_EQ(plan.actions[2].id, "act_1");
  EXPECT_EQ(plan.actions[3].id, "act_default");
  EXPECT_EQ(plan.actions[0].wait, 10);
  EXPECT_EQ(plan.spritePatternCount, 22);
  // The number is the place in plan.actions, and the sprite's chosen action is at the front of its
  // list.
  EXPECT_EQ(plan.bySprite.at("sp_b").front().number, 2);
  EXPECT_EQ(plan.heroAction, 0);
  EXPECT_EQ(plan.usedSprites, (std::set<std::string>{"sp_a", "sp_b"}));

  // A player's sprite takes the hero's place.
  doc.meta.edit().playerSetup.list = {PlayerRecord{}, PlayerRecord{}};
  doc.meta.edit().playerSetup.list[0].spriteId = "sp_b";
  SpritePatternPlan p2 = plan_sprite_patterns(doc, s);
  EXPECT_EQ(p2.heroSpriteId, "sp_b");
  // sp_b is now both the hero and an entity's sprite but is planned once. sp_a had its place only
  // as the fallback hero and drops out.
  EXPECT_EQ(p2.actions.size(), 2u);
  EXPECT_EQ(p2.heroAction, 0);
}

TEST(SpritePlan, ShootersShareBulletArt) {
  ProjectDocument doc = project_with({image("img_star", 3, false, PixelGrid(8, "33333333"))});
  doc.assets.sprites.emplace_back(sprite("hero", {{PixelGrid(8, "11111111")}}));
  SpriteRecord bullet = sprite("bullet", {{PixelGrid(8, "...22...")}});
  bullet.pal = 1;
  doc.assets.sprites.emplace_back(bullet);
  SceneRecord s = scene_of(32, 30, "x");
  auto shooter = [](bool on, const std::string& kind, const std::string& art) {
    EntityRecord e;
    e.spriteId = "hero";
    e.shoot.on = on;
    e.shoot.artKind = kind;
    e.shoot.artId = art;
    return e;
  };
  // The shooter that is switched off names art of its own, so a plan that ignored the switch would
  // show a fourth bullet.
  s.entities = {shooter(true, "sprite", "bullet"), shooter(false, "image", "img_off"),
                shooter(true, "sprite", "bullet"), shooter(true, "image", "img_star"),
                shooter(true, "image", "img_gone")};
  doc.meta.edit().playerShoot.on = true;
  doc.meta.edit().playerShoot.artId = "bullet";

  SpritePatternPlan plan = plan_sprite_patterns(doc, s);
  // Entries are shared by art kind and id and keep the order of first use: the sprite, the star
  // image, then the built-in bullet that stands in for "img_gone".
  ASSERT_EQ(plan.bullets.size(), 3u);  // two shooters and the players share sprite:bullet
  EXPECT_EQ(plan.bullets[0].key, "sprite:bullet");
  EXPECT_EQ(plan.bullets[0].tile, 2);  // after the hero's single pattern
  EXPECT_EQ(plan.bullets[0].pal, 1);
  EXPECT_EQ(plan.bullets[1].key, "image:img_star");
  EXPECT_EQ(plan.bullets[1].pal, 3);
  EXPECT_EQ(plan.bulletTiles.at("image:img_gone"), 4);  // a missing art uses the built-in bullet
  EXPECT_FALSE(plan.bullets[2].pixels.empty());
  // One hero pattern plus three bullets.
  EXPECT_EQ(plan.spritePatternCount, 4);

  std::vector<std::uint8_t> chr = build_chr(doc, plan);
  // Reads the art back at the planned numbers: pixel 3 of the sprite bullet's top row is a 2, and
  // the star is filled with 3.
  EXPECT_EQ(decoded(chr, 4096, 2, 3, 0), 2);
  EXPECT_EQ(decoded(chr, 4096, 3, 0, 0), 3);
}

}  // namespace
}  // namespace tw
