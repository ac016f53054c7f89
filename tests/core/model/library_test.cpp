/*
 * Pins the contents of the built-in library: tiles, sprites with their actions, tile animations
 * and interface windows. The tests call the library functions and compare the records with tables
 * written out here, mostly by position, so adding or moving an entry in the library means changing
 * these tables as well. Two tests go below the finished records: one checks the drawn art itself,
 * the other builds a sprite through make_library_sprite to reach the limit on actions.
 */
#include "core/model/library.h"

#include <gtest/gtest.h>

#include <set>

#include "core/model/library_art.h"
#include "core/model/pixels.h"

using namespace tw;

TEST(LibraryImages, ThirtyTilesInLibraryOrderWithTheirSettings) {
  // One expected tile. The key is compared with both id and key of the record, since a built-in
  // tile uses the same text for the two.
  struct Row {
    const char *key, *name;
    int pal;
    bool solid;
  };
  // The position in this table counts: row i is compared with image i. A tile inserted in the
  // middle of the library shifts the rows after it.
  const Row expected[] = {
      {"grass", "草地", 0, false},    {"tuft", "草丛", 0, false},       {"flower", "野花", 0, false},
      {"tree", "树", 0, true},        {"bush", "灌木", 0, true},        {"dirt", "泥地", 1, false},
      {"path", "土路", 1, false},     {"fence", "木栅栏", 1, true},     {"wall", "砖墙", 1, true},
      {"roof", "瓦屋顶", 1, true},    {"door", "木门", 1, true},        {"bridge", "木桥", 1, false},
      {"stone", "石板", 2, false},    {"stonewall", "石墙", 2, true},   {"rock", "岩石", 2, true},
      {"water", "水面", 3, true},     {"deep", "深水", 3, true},        {"ice", "冰面", 3, false},
      {"flame", "火焰", 2, false},    {"flame_b", "火焰·跳", 2, false}, {"lava", "熔岩", 1, true},
      {"lava_b", "熔岩·滚", 1, true}, {"sparkle", "星光", 3, false},    {"sparkle_b", "星光·闪", 3, false},
      {"sky", "天空", 3, false},      {"ground", "草皮地面", 0, true},  {"soil", "土层", 1, true},
      {"cloud", "云朵", 2, false},    {"brick", "砖块", 1, true},       {"pipe", "水管", 0, true},
  };
  auto images = library_images();
  // This has to stop the test on a mismatch, because the loop below runs over the images and
  // indexes expected with the same i. One image too many would read past the table.
  ASSERT_EQ(images.size(), std::size(expected));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const ImageRecord& im = images[i];
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(im.id, expected[i].key);
    EXPECT_EQ(im.key, expected[i].key);
    EXPECT_EQ(im.name, expected[i].name);
    EXPECT_EQ(im.pal, expected[i].pal);
    EXPECT_EQ(im.solid, expected[i].solid);
    EXPECT_TRUE(im.builtin);
    EXPECT_EQ(grid_size(im.pixels), (GridTiles{1, 1}));
  }
  // Two tiles are compared pixel by pixel as samples, grass at index 0 and the tree at index 3.
  // The tree also shows '.' for cells of colour 0 around the crown.
  EXPECT_EQ(images[0].pixels, (PixelGrid{"11111111", "11111111", "11112111", "11111111", "11111111",
                                         "12111111", "11111111", "11111111"}));
  EXPECT_EQ(images[3].pixels, (PixelGrid{"..2222..", ".233332.", "22333322", "23333332", "23333332",
                                         ".233332.", "..1221..", "..1221.."}));
}

// The drawn data must already be in stored form: a typo in a row would otherwise be padded
// or cut silently.
TEST(LibraryArt, EveryPictureAndFrameIsDrawnAtItsFullSize) {
  // A picture in stored form comes back from normalise_grid unchanged. A row of seven characters
  // would return with eight and so fail the comparison.
  for (const auto& t : library::tile_art()) EXPECT_EQ(normalise_grid(t.pixels), t.pixels) << t.key;
  for (const auto& s : library::sprite_art()) {
    EXPECT_EQ(normalise_grid(s.pixels), s.pixels) << s.key;
    // Frames are normalised to the size of the sprite's own picture, not to their own size. A
    // frame of one tile in a sprite of two by two tiles therefore fails, even if its rows are
    // tidy.
    for (const auto& a : library::sprite_actions(s.key))
      for (std::size_t f = 0; f < a.frames.size(); ++f)
        EXPECT_EQ(a.frames[f], normalise_grid(a.frames[f], grid_size(s.pixels).w, grid_size(s.pixels).h))
            << s.key << " " << a.id << " frame " << f;
  }
}

TEST(LibrarySprites, FortyThreeSpritesWithPresetsSizesAndSolidity) {
  auto sprites = library_sprites();
  ASSERT_EQ(sprites.size(), 43u);
  // These sprites are expected not to be solid, and "blank" and "coin" join them in the loop
  // below. A new sprite that should not be solid has to be added to one of the two places.
  const std::set<std::string> items = {"heart", "heart_empty", "potion_red", "potion_blue", "dagger",
                                       "sword", "bow",         "arrow",      "shield",      "key",
                                       "ring",  "torch",       "bullet"};
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const SpriteRecord& s = sprites[i];
    SCOPED_TRACE(s.key);
    EXPECT_EQ(s.id, s.key);
    EXPECT_TRUE(s.builtin);
    // Indices 0 to 37 hold the sprites of a single tile. The five larger ones follow at 38 to 42
    // and are checked against their own table further down.
    if (i < 38) {
      EXPECT_EQ(grid_size(s.pixels), (GridTiles{1, 1}));
    }
    bool expect_solid = !items.count(s.key) && s.key != "blank" && s.key != "coin";
    EXPECT_EQ(s.solid, expect_solid);
    EXPECT_EQ(s.actionId, "act_default");
    EXPECT_EQ(s.actions.front().name, "默认动作");
    EXPECT_EQ(s.actions.front().fps, 6);
    // The sprite's picture repeats the first frame of its first action, so a change to one must
    // reach the other. The loader keeps the same rule for stored sprites.
    EXPECT_EQ(s.pixels, s.actions.front().frames.front());
  }
  EXPECT_EQ(sprites[0].key, "blank");
  EXPECT_EQ(sprites[0].pixels, blank_grid());
  EXPECT_EQ(sprites[0].actions.size(), 1u);

  struct Big {
    const char* key;
    GridTiles size;
    const char* behavior;
    double speed;
  };
  const Big big[] = {{"golem", {2, 2}, "patrol", 0.35},
                     {"crate", {2, 2}, "static", 0},
                     {"cyclops", {2, 3}, "walker", 0.5},
                     {"serpent", {3, 2}, "patrol", 0.45},
                     {"totem", {1, 4}, "static", 0}};
  for (std::size_t i = 0; i < 5; ++i) {
    // The last of the five rows reads index 38 + 4 = 42, the final sprite of the 43 asserted
    // above.
    const SpriteRecord& s = sprites[38 + i];
    EXPECT_EQ(s.key, big[i].key);
    EXPECT_EQ(grid_size(s.pixels), big[i].size) << s.key;
    EXPECT_EQ(s.behavior, big[i].behavior);
    EXPECT_DOUBLE_EQ(s.speed, big[i].speed);
    // Size belongs to the whole sprite: the frames of its other actions must match too, not just
    // the picture that was compared above.
    for (const auto& a : s.actions)
      for (const auto& f : a.frames) EXPECT_EQ(grid_size(f), big[i].size) << s.key << " " << a.id;
  }

  // A sample of sprites with their expected index in the library, so that both the order and the
  // preset behaviour values are pinned.
  struct Preset {
    std::size_t index;
    const char *key, *name;
    int pal;
    const char* behavior;
    double speed, range;
  };
  const Preset presets[] = {
      {1, "hero", "主角", 0, "static", 0, 0},     {2, "slime", "史莱姆", 1, "patrol", 0.75, 0},
      {3, "coin", "金币", 2, "orbit", 0.9, 1},    {14, "bat", "蝙蝠", 0, "flyer", 1, 3},
      {15, "ghost", "幽灵", 3, "chaser", 0.5, 0}, {20, "frog", "青蛙", 1, "jumper", 0.75, 0},
      {22, "chicken", "小鸡", 2, "flee", 0.8, 0}, {37, "bullet", "子弹", 2, "static", 0, 0}};
  for (const Preset& p : presets) {
    const SpriteRecord& s = sprites[p.index];
    EXPECT_EQ(s.key, p.key);
    EXPECT_EQ(s.name, p.name);
    EXPECT_EQ(s.pal, p.pal);
    EXPECT_EQ(s.behavior, p.behavior);
    EXPECT_DOUBLE_EQ(s.speed, p.speed);
    EXPECT_DOUBLE_EQ(s.range, p.range);
  }
  EXPECT_EQ(sprites[1].pixels, (PixelGrid{"..1111..", ".133331.", "..3333..", ".111111.", "11133111",
                                          ".111111.", "..1..1..", "..1..1.."}));
  // The bullet sits at index 37, directly before the larger sprites. Its drawing fills rows 2 to 5
  // and leaves an empty border of two cells on each side.
  EXPECT_EQ(sprites[37].pixels, (PixelGrid{"........", "........", "..1111..", "..1331..", "..1331..",
                                           "..1111..", "........", "........"}));
}

TEST(LibrarySprites, ActionsFollowTheDefaultActionWithTheirRatesAndFrames) {
  struct Act {
    const char *sprite, *id, *name;
    int fps;
    std::size_t frames;
  };
  const Act acts[] = {{"hero", "act_run", "跑步", 10, 2},     {"hero", "act_attack", "攻击", 12, 3},
                      {"hero", "act_hurt", "受伤", 6, 1},     {"slime", "act_hop", "跳动", 8, 3},
                      {"coin", "act_spin", "旋转", 10, 4},    {"mage", "act_walk", "走路", 6, 2},
                      {"pirate", "act_slash", "挥刀", 12, 3}, {"golem", "act_idle", "待机", 3, 2},
                      {"cyclops", "act_idle", "待机", 3, 2},  {"torch", "act_burn", "燃烧", 8, 3}};
  auto sprites = library_sprites();
  // Returns a reference into the sprites vector, which must therefore stay alive and unchanged
  // while the result is used. An unknown key throws, which ends the test with the missing name
  // instead of handing back a dangling or empty record.
  auto find = [&](const std::string& key) -> const SpriteRecord& {
    for (const auto& s : sprites)
      if (s.key == key) return s;
    throw std::runtime_error("missing " + key);
  };
  for (const Act& a : acts) {
    const SpriteRecord& s = find(a.sprite);
    const SpriteAction* found = nullptr;
    for (const auto& act : s.actions)
      if (act.id == a.id) found = &act;
    // The search leaves a null pointer when the id is missing, so the test has to stop here before
    // the lines below read through it.
    ASSERT_NE(found, nullptr) << a.sprite << " " << a.id;
    EXPECT_EQ(found->name, a.name);
    EXPECT_EQ(found->fps, a.fps);
    EXPECT_EQ(found->frames.size(), a.frames) << a.sprite << " " << a.id;
  }
  const SpriteRecord& hero = find("hero");
  std::vector<std::string> ids;
  for (const auto& a : hero.actions) ids.push_back(a.id);
  // The order is part of the check: the default action comes first and the library's own actions
  // follow it.
  EXPECT_EQ(ids, (std::vector<std::string>{"act_default", "act_run", "act_idle", "act_jump", "act_attack",
                                           "act_hurt"}));
  // Of the 26 animated sprites every one has more than its default action; items without actions have one.
  std::size_t animated = 0;
  // The comparison adds 1 for a sprite with more than one action and 0 otherwise. With 26 of 43
  // animated, 17 sprites have just the default action.
  for (const auto& s : sprites) animated += s.actions.size() > 1;
  EXPECT_EQ(animated, 26u);
}

TEST(LibrarySprites, EightLibraryActionsKeepTheDefaultAndSevenOfThem) {
  const library::SpriteArt& art = library::sprite_art()[1];
  std::vector<library::ActionArt> extra;
  const char* ids[] = {"act_a", "act_b", "act_c", "act_d", "act_e", "act_f", "act_g", "act_h"};
  // The sprite's own picture serves as the single frame, so the frames already have the right size
  // and the number of actions is the one thing under test.
  for (const char* id : ids) extra.push_back({id, "动作", 8, {art.pixels}});
  // The default action takes the first of eight places. With eight extra actions there would be
  // nine, so act_a to act_g fill places 1 to 7 and act_h is dropped.
  SpriteRecord s = library::make_library_sprite(art, extra);
  ASSERT_EQ(s.actions.size(), 8u);
  EXPECT_EQ(s.actions[0].id, "act_default");
  EXPECT_EQ(s.actions[7].id, "act_g");
}

TEST(LibraryAnimations, FiveAnimationsOverLibraryTiles) {
  auto anims = library_animations();
  ASSERT_EQ(anims.size(), 5u);
  struct Row {
    const char *id, *name, *a, *b;
    int fps;
    bool solid;
  };
  // The two frame names are tile ids from the table in LibraryImages. The solid flag of an
  // animation agrees with that of its tiles: water and deep are solid, flower and tuft are not.
  const Row rows[] = {{"anim_water", "水面波纹", "water", "deep", 3, true},
                      {"anim_flower", "花丛摇曳", "flower", "tuft", 4, false},
                      {"anim_flame", "火焰跳动", "flame", "flame_b", 8, false},
                      {"anim_lava", "熔岩翻滚", "lava", "lava_b", 4, true},
                      {"anim_sparkle", "星光闪烁", "sparkle", "sparkle_b", 6, false}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(anims[i].id, rows[i].id);
    EXPECT_EQ(anims[i].name, rows[i].name);
    EXPECT_EQ(anims[i].frames, (std::vector<std::string>{rows[i].a, rows[i].b}));
    EXPECT_EQ(anims[i].fps, rows[i].fps);
    EXPECT_EQ(anims[i].solid, rows[i].solid);
  }
}

TEST(LibraryWindows, DialogHudAndTitle) {
  auto w = builtin_windows();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].id, "ui_dialog");
  EXPECT_EQ(w[0].name, "对话框");
  EXPECT_EQ(w[0].kind, "textbox");
  // Comparing width and height as a pair makes a failure show both numbers at once.
  EXPECT_EQ(std::pair(w[0].w, w[0].h), std::pair(24, 5));
  EXPECT_EQ(w[0].pal, 2);
  EXPECT_EQ(w[0].font, "system");
  EXPECT_EQ(w[0].text, "勇者，欢迎来到像素村。");
  EXPECT_EQ(w[1].id, "ui_hud");
  EXPECT_EQ(w[1].kind, "hud");
  EXPECT_EQ(std::pair(w[1].w, w[1].h), std::pair(32, 2));
  EXPECT_EQ(w[1].text, "SCORE 000000   HP 03");
  EXPECT_EQ(w[2].id, "ui_title");
  EXPECT_EQ(w[2].name, "标题条");
  EXPECT_EQ(std::pair(w[2].w, w[2].h), std::pair(20, 3));
  EXPECT_EQ(w[2].pal, 1);
  EXPECT_EQ(w[2].font, "pixel");
  EXPECT_EQ(w[2].text, "TILWICK");
  // The built-in windows share these two settings: none is a popup and none offers choices.
  for (const auto& win : w) {
    EXPECT_FALSE(win.popup);
    EXPECT_TRUE(win.choices.empty());
  }
}
