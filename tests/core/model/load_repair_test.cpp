// Damaged or older files open with every value repaired into its range.
#include <gtest/gtest.h>

#include "core/model/default_palettes.h"
#include "core/util/jsnum.h"
#include "load_support.h"

namespace tw {
namespace {
using test::by_id;
using test::load_fixture;

TEST(LoadRepair, OversizedSceneIsCutAndUnknownTilesBecomeTheFill) {
  ProjectDocument doc = load_fixture("wide_scene.json");
  const SceneRecord& top = *doc.scenes[0];
  EXPECT_EQ(top.cols, 256);
  EXPECT_EQ(top.rows, 4);
  EXPECT_EQ(top.tiles.cols(), 256);
  // The grid has to agree with the repaired size, not with the stored one: 256 columns by 4 rows
  // make 1024 cells.
  EXPECT_EQ(top.tiles.size(), 256u * 4);
  const char* expected[] = {"tree", "grass", "grass", "grass", "water", "grass"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(top.tiles.at(std::size_t(i)), expected[i]) << i;
  EXPECT_EQ(top.tiles.at(255, 3), "grass");

  const SceneRecord& plat = *doc.scenes[1];
  EXPECT_EQ(plat.cols, 4);
  EXPECT_EQ(plat.rows, 128);
  // The fill depends on the scene. Empty cells are sky here, while the first scene uses grass.
  EXPECT_EQ(plat.tiles.at(0, 0), "sky");
  EXPECT_EQ(plat.tiles.at(1, 0), "ground");
  EXPECT_EQ(plat.tiles.at(3, 127), "sky");
  EXPECT_EQ(doc.activeSceneId, "sc_top");
}

TEST(LoadRepair, ScenesWithoutStoredTilesShareTheirRows) {
  // A tiny file may describe many large empty scenes; they must not each cost a full grid.
  std::string text = R"({"scenes":[)";
  // Fully stored, 200 scenes of 256 * 128 = 32768 cells would hold over 6.5 million cells,
  // although the text gives a single tile for each scene.
  for (int i = 0; i < 200; ++i)
    text += std::string(i ? "," : "") + R"({"cols":256,"rows":128,"tiles":["tree"]})";
  text += "]}";
  ProjectDocument doc = load_project(text);
  ASSERT_EQ(doc.scenes.size(), 200u);
  const TileGrid& a = doc.scenes[0]->tiles;
  const TileGrid& b = doc.scenes[199]->tiles;
  EXPECT_EQ(a.at(0, 0), "tree");
  EXPECT_EQ(b.at(1, 0), "grass");
  EXPECT_FALSE(a.same_row(b, 0));  // the row the file changes is the scene's own
  // Compares the first scene with the last, so the sharing must reach across the whole file and
  // not just between neighbours. Row 0 is left out because it holds the stored tile.
  for (int r = 1; r < 128; ++r) ASSERT_TRUE(a.same_row(b, r)) << r;
}

TEST(LoadRepair, EntitiesOfDeletedSpritesVanishAndStaleActionsClear) {
  ProjectDocument doc = load_fixture("deleted_sprite.json");
  const auto& entities = doc.scenes[0]->entities;
  ASSERT_EQ(entities.size(), 1u);
  const EntityRecord& e = entities[0];
  EXPECT_EQ(e.id, "en_keep");
  EXPECT_EQ(e.c, 7);
  EXPECT_EQ(e.r, 0);
  // A cleared action is an empty string. The other action reference of the same entity is kept, so
  // the two are judged separately.
  EXPECT_EQ(e.actionId, "");
  EXPECT_EQ(e.moveActionId, "walk");
  EXPECT_EQ(e.moveSec, 25.5);
  EXPECT_EQ(e.restSec, 0);
  EXPECT_EQ(e.hp, 1);
  EXPECT_EQ(e.behavior, "static");
  EXPECT_DOUBLE_EQ(e.speed, 0.1);
  EXPECT_TRUE(e.solid);
  EXPECT_EQ(e.shoot.artId, "bullet");
}

TEST(LoadRepair, TouchEffects) {
  ProjectDocument doc = load_fixture("effects.json");
  // Joins the effect types in order, each followed by a space, so one comparison covers number,
  // kind and order. An entity without effects gives an empty string.
  auto types = [&](const char* id) {
    std::string out;
    for (const auto& fx : by_id(doc.scenes[0]->entities, id)->effects) out += fx.type + " ";
    return out;
  };
  EXPECT_EQ(types("en_single"), "var ");
  EXPECT_EQ(types("en_twovar"), "var ");
  EXPECT_EQ(types("en_mixed"), "var popup sfx spawn ");
  EXPECT_EQ(types("en_none_object"), "");
  EXPECT_EQ(types("en_null_effects"), "sfx ");

  const auto& single = by_id(doc.scenes[0]->entities, "en_single")->effects[0];
  EXPECT_EQ(single.var, "coins");
  EXPECT_EQ(single.amount, 3);
  EXPECT_TRUE(single.once);
  EXPECT_EQ(single.spawn, 1);
  EXPECT_EQ(by_id(doc.scenes[0]->entities, "en_twovar")->effects[0].var, "a");
  const auto& mixed = by_id(doc.scenes[0]->entities, "en_mixed")->effects;
  // A cleared window reference does not remove the effect: the popup stays in second place with an
  // empty id, so the indices of the effects after it do not move.
  EXPECT_EQ(mixed[1].uiId, "");
  EXPECT_EQ(mixed[2].audioId, "au_demo_coin");
  EXPECT_EQ(mixed[3].spawn, 9);
  EXPECT_FALSE(by_id(doc.scenes[0]->entities, "en_null_effects")->effects[0].once);
}

TEST(LoadRepair, VariableTable) {
  ProjectDocument doc = load_fixture("variables.json");
  // The variables are a list of pairs rather than a map, so this comparison also checks that they
  // keep their order.
  std::vector<std::pair<std::string, int>> expected = {
      {"coins", 3}, {"big", 999999}, {"neg", -2}, {"text", 12}, {"junk", 0}, {"sp", 4}, {"a_1", 2}};
  EXPECT_EQ(doc.meta->vars, expected);

  ProjectDocument many = load_fixture("variables_many.json");
  // The table is limited to 20 variables. The last name must be v19, so a longer list loses its
  // end and not its beginning.
  ASSERT_EQ(many.meta->vars.size(), 20u);
  EXPECT_EQ(many.meta->vars.back().first, "v19");
}

TEST(LoadRepair, PaletteRevisions) {
  const Palettes defaults = default_palettes();
  ProjectDocument rev1 = load_fixture("palette_rev1.json");
  // Short lists keep as many palettes as stored.
  ASSERT_EQ(rev1.palettes->bg.size(), 2u);
  EXPECT_EQ(rev1.palettes->bg[0], (std::array<int, 4>{0x00, 0x06, 0x32, 0x0E}));
  EXPECT_EQ(rev1.palettes->bg[1], (std::array<int, 4>{0x00, 0x0E, 0x00, 0x00}));
  ASSERT_EQ(rev1.palettes->spr.size(), 1u);
  EXPECT_EQ(rev1.palettes->spr[0], (std::array<int, 4>{0x20, 0x00, 0x20, 0x34}));
  // The loaded document carries revision 2, so colours already converted are not treated as old
  // ones again after saving and reloading.
  EXPECT_EQ(rev1.meta->paletteRev, 2);

  // An old file without stored palettes keeps today's defaults untouched.
  ProjectDocument bare = load_fixture("palette_rev1_no_palettes.json");
  EXPECT_EQ(bare.palettes->bg, defaults.bg);
  EXPECT_EQ(bare.palettes->spr, defaults.spr);

  ProjectDocument rev2 = load_fixture("palette_rev2.json");
  // Five palettes stay five: a list is not cut to a fixed number here, just as the short lists
  // above are not filled up.
  ASSERT_EQ(rev2.palettes->bg.size(), 5u);
  EXPECT_EQ(rev2.palettes->bg[0], (std::array<int, 4>{6, 15, 7, 0}));
  EXPECT_EQ(rev2.palettes->bg[4], (std::array<int, 4>{13, 14, 15, 16}));
  // The two lists are handled separately. Here the sprite palettes equal the defaults while the
  // background palettes come from the file.
  EXPECT_EQ(rev2.palettes->spr, defaults.spr);
}

TEST(LoadRepair, SpriteActions) {
  ProjectDocument doc = load_fixture("sprite_actions.json");
  const auto& sprites = doc.assets.sprites;
  ASSERT_EQ(sprites.size(), 4u);
  // A blank sprite present in the file keeps its own name, palette and solid flag. Compare the
  // sprite created when it is missing, which is named "空白" and is not solid.
  const SpriteRecord& blank = *sprites[0];
  EXPECT_EQ(blank.id, "blank");
  EXPECT_EQ(blank.name, "透明");
  EXPECT_EQ(blank.pal, 3);
  EXPECT_TRUE(blank.solid);
  EXPECT_EQ(blank.behavior, "static");
  EXPECT_TRUE(blank.builtin);
  EXPECT_EQ(blank.pixels, PixelGrid(8, "........"));
  ASSERT_EQ(blank.actions.size(), 1u);

  const SpriteRecord& none = *by_id(sprites, "sp_none");
  EXPECT_EQ(none.name, "精灵");
  // A short row is padded on the right with '.', and missing rows are added as empty ones, up to
  // the 8 by 8 cells of a single tile.
  EXPECT_EQ(none.pixels[0], "123.....");
  EXPECT_EQ(none.pixels[1], "........");
  EXPECT_EQ(none.pixels.size(), 8u);
  ASSERT_EQ(none.actions.size(), 1u);
  EXPECT_EQ(none.actions[0].id, "act_default");
  EXPECT_EQ(none.actions[0].name, "默认动作");
  EXPECT_EQ(none.actions[0].fps, 6);
  // A sprite without usable actions gets a default action whose one frame is its own picture, so
  // later code can rely on at least one action with one frame.
  EXPECT_EQ(none.actions[0].frames, std::vector<PixelGrid>{none.pixels});
  EXPECT_EQ(none.actionId, "act_default");
  EXPECT_EQ(none.speed, 1);
  EXPECT_EQ(none.range, 3);

  const SpriteRecord& ten = *by_id(sprites, "sp_ten");
  // The same limit of eight that the built-in sprites have. The first eight are kept, so the last
  // one left is a7.
  ASSERT_EQ(ten.actions.size(), 8u);
  EXPECT_EQ(ten.actions[0].fps, 6);
  EXPECT_EQ(ten.actions[7].fps, 30);
  EXPECT_EQ(ten.actions[7].id, "a7");
  // Sixteen rows mean a frame two tiles high, and the row below has one digit and 15 dots, so
  // frames are padded to larger sizes too.
  EXPECT_EQ(ten.actions[3].frames[0].size(), 16u);
  EXPECT_EQ(ten.actions[3].frames[0][0], "1...............");
  EXPECT_EQ(ten.pixels, ten.actions[0].frames[0]);  // the picture is the first frame

  const SpriteRecord& dup = *by_id(sprites, "sp_dup");
  ASSERT_EQ(dup.actions.size(), 3u);
  EXPECT_EQ(dup.actions[0].id, "run");
  // Ids must be unique within a sprite. The first holder keeps "run" and later ones get a new id.
  // The new id is not predictable, so just its "act_" prefix and its difference from the others
  // are checked.
  EXPECT_NE(dup.actions[1].id, "run");
  EXPECT_EQ(dup.actions[1].id.rfind("act_", 0), 0u);
  EXPECT_NE(dup.actions[2].id, dup.actions[1].id);
  // The replacement name counts from 1 by position, so the action at index 1 is called "动作 2".
  EXPECT_EQ(dup.actions[1].name, "动作 2");
  EXPECT_EQ(dup.actions[2].name, "动作 3");
}

TEST(LoadRepair, PixelGridSizes) {
  struct Case {
    int rows, width;
    std::size_t expected_rows, expected_width;
  };
  // Each side: length / 8 rounded half up, clamped to 1..4 cells.
  const Case cases[] = {{0, 0, 8, 8},      {3, 3, 8, 8},         {12, 12, 16, 16}, {11, 20, 8, 24},
                        {28, 100, 32, 32}, {1000, 5000, 32, 32}, {36, 33, 32, 32}};
  for (const auto& c : cases) {
    Json pixels = Json::array();
    // Even rows are filled with 'x', which is no valid colour, and odd rows with '3', so one
    // picture shows both what is replaced and what is kept.
    for (int r = 0; r < c.rows; ++r) pixels.push_back(std::string(std::size_t(c.width), r % 2 ? '3' : 'x'));
    // The scenes list holds one empty object because the loader refuses a file without scenes
    // before the image could be looked at.
    Json file = {{"assets", {{"images", {{{"id", "img_t"}, {"pixels", pixels}}}}}},
                 {"scenes", Json::array({Json::object()})}};
    ProjectDocument doc = load_project(file.dump());
    const PixelGrid& grid = by_id(doc.assets.images, "img_t")->pixels;
    ASSERT_EQ(grid.size(), c.expected_rows) << c.rows << "x" << c.width;
    for (const auto& row : grid) ASSERT_EQ(row.size(), c.expected_width);
    // Row 1 is read below, so the picture needs at least two stored rows, and cells to compare.
    if (c.rows > 1 && c.width > 0) {
      EXPECT_EQ(grid[0][0], '.');  // other characters become colour 0
      EXPECT_EQ(grid[1][0], '3');
    }
  }
}

TEST(LoadRepair, MissingBlankSpriteAndPlayers) {
  ProjectDocument doc = load_fixture("no_blank.json");
  ASSERT_EQ(doc.assets.sprites.size(), 2u);
  // The missing blank sprite is inserted at the front, which makes two sprites in total and keeps
  // it at index 0.
  EXPECT_EQ(doc.assets.sprites[0]->id, "blank");
  EXPECT_EQ(doc.assets.sprites[0]->name, "空白");
  EXPECT_FALSE(doc.assets.sprites[0]->solid);

  const PlayerSetup& setup = doc.meta->playerSetup;
  ASSERT_EQ(setup.list.size(), 2u);
  const PlayerRecord& p1 = setup.list[0];
  EXPECT_EQ(p1.spriteId, std::nullopt);
  // Player names are cut to 12 characters, counted as characters and not as bytes; this one takes
  // 36 bytes in UTF-8.
  EXPECT_EQ(p1.name, "超级长的名字一二三四五六");
  EXPECT_EQ(p1.mark, "#ABCDEF");
  EXPECT_EQ(p1.keys.left, "KeyQ");
  EXPECT_EQ(p1.keys.right, "KeyD");
  EXPECT_EQ(p1.keys.up, "KeyW");
  EXPECT_EQ(p1.keys.jump, "KeyJ");
  const PlayerRecord& p2 = setup.list[1];
  EXPECT_EQ(p2.spriteId, std::optional<std::string>("sp_cat"));
  EXPECT_EQ(p2.name, "2P");
  EXPECT_EQ(p2.mark, "#ffab3c");
  EXPECT_EQ(p2.keys.jump, "Comma");
  EXPECT_EQ(setup.start.sceneId, "");
  EXPECT_EQ(setup.start.spawn, 3);
  // Respawn is optional, so the expected value is wrapped to make sure it is present and not just
  // equal to some default text.
  EXPECT_EQ(setup.respawn, std::optional<std::string>("current"));
}

TEST(LoadRepair, PlayerCountAndLives) {
  struct Case {
    const char* fixture;
    int players, lives;
  };
  // Name and expectation belong together: players_three.json gives 1, although players_text.json
  // shows that a count of 2 can be loaded. Lives fall to 0 in three of the four files.
  for (const Case& c : {Case{"players_text.json", 2, 9}, Case{"players_three.json", 1, 0},
                        Case{"nan_strings.json", 1, 0}, Case{"huge_numbers.json", 1, 0}}) {
    ProjectDocument doc = load_fixture(c.fixture);
    EXPECT_EQ(doc.meta->players, c.players) << c.fixture;
    EXPECT_EQ(doc.meta->lives, c.lives) << c.fixture;
  }
}

TEST(LoadRepair, NumberLikeText) {
  ProjectDocument doc = load_fixture("nan_strings.json");
  const ShootSettings& shoot = doc.meta->playerShoot;
  EXPECT_EQ(shoot.interval, 90);  // the entity default, also for the players' gun
  EXPECT_EQ(shoot.speed, 4);
  EXPECT_EQ(shoot.burst, 1);
  EXPECT_EQ(shoot.life, 32);
  EXPECT_EQ(shoot.mode, "aim");
  const PhysicsSettings& physics = doc.meta->playerSetup.physics;
  EXPECT_EQ(physics.gravity, 0.34);
  EXPECT_EQ(physics.jumpPower, 10);
  EXPECT_EQ(physics.coyote, 0);
  const SceneRecord& s = *doc.scenes[0];
  EXPECT_EQ(s.cols, 32);
  // The stored size is brought into range before the rest of the scene is used. 128 is the largest
  // number of rows, the same limit as in the oversized scene.
  EXPECT_EQ(s.rows, 128);
  EXPECT_EQ(s.spawn, (CellPos{0, 0}));
  EXPECT_EQ(s.scroll.dir, "up");
  EXPECT_EQ(s.scroll.speed, 1);
  const UiWindowRecord& w = *by_id(doc.assets.ui, "ui_a");
  EXPECT_EQ(w.w, 16);
  EXPECT_EQ(w.h, 4);
  EXPECT_EQ(w.pal, 0);
  ASSERT_EQ(w.choices.size(), 1u);
  EXPECT_EQ(w.choices[0].text, "好");
  EXPECT_EQ(w.choices[0].action.amount, 1);
  EXPECT_EQ(w.choices[0].action.value, 2);
}

TEST(LoadRepair, HugeNumbers) {
  ProjectDocument doc = load_fixture("huge_numbers.json");
  const SceneRecord& s = *doc.scenes[0];
  // The low 32 bits of 1e20 are 0x63100000, or 1661992960, which the column limit then cuts to
  // 256. A value wrapping to zero or below would end at the least size, 4, instead.
  EXPECT_EQ(s.cols, 256);  // 1e20 wraps as a 32-bit integer to a large positive number
  EXPECT_EQ(s.rows, 4);
  EXPECT_EQ(s.tiles.size(), 256u * 4);
  EXPECT_EQ(s.spawn, (CellPos{0, 0}));
  EXPECT_EQ(s.scroll.speed, 4);
  EXPECT_EQ(doc.palettes->bg[0], (std::array<int, 4>{0, 0, 1, 0}));
  const SpriteRecord& sp = *by_id(doc.assets.sprites, "sp_h");
  EXPECT_EQ(sp.speed, 4);
  EXPECT_EQ(sp.range, 0);
  EXPECT_EQ(sp.pal, 1);
  // The range is not symmetric: the upper end has six digits and the lower end five.
  std::vector<std::pair<std::string, int>> vars = {{"a", 999999}, {"b", -99999}, {"c", 999999}};
  EXPECT_EQ(doc.meta->vars, vars);
  // The creation time is kept as a JSON value and is not forced into a range, unlike the scene
  // sizes and variables above.
  EXPECT_EQ(doc.meta->createdAt, Json(1.5e300));
  // Written back as plain digits and read again unchanged.
  ProjectDocument again = load_project(serialize_project(doc));
  EXPECT_EQ(again.meta->createdAt.get<double>(), 1.5e300);
}

TEST(LoadRepair, NestedJunkAndBrokenText) {
  ProjectDocument deep = load_fixture("deep_nesting.json");
  EXPECT_EQ(deep.scenes[0]->name, "场景 1");

  ProjectDocument bad = load_fixture("invalid_utf8.json");
  const std::string& name = bad.meta->name;
  // Cleaning the text once more changes nothing, which means the loaded name is already valid
  // UTF-8. The saving step depends on that.
  EXPECT_EQ(js::sanitize_utf8(name), name);
  EXPECT_EQ(name.rfind("工", 0), 0u);
  // Broken bytes are replaced by U+FFFD and not silently dropped, so the damage stays visible in
  // the name.
  EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos);
  const std::string& scene = bad.scenes[0]->name;
  EXPECT_EQ(js::sanitize_utf8(scene), scene);
  // The characters on both sides of the damage survive, so the repair does not cut the text at the
  // first bad byte.
  EXPECT_EQ(scene.front(), 'A');
  EXPECT_EQ(scene.back(), 'C');
  EXPECT_NO_THROW(load_project(serialize_project(bad)));
}

TEST(LoadRepair, UnknownKeysAreDropped) {
  ProjectDocument doc = load_project(
      R"({"extra": 1, "meta": {"paletteRev": 2, "secret": "x"}, "scenes": [{"id": "sc_k", "mystery": [1]}]})");
  // Looks at the JSON that would be saved, since a document with typed fields has no place where
  // an unknown key could be seen.
  Json j = project_to_json(doc);
  EXPECT_FALSE(j.contains("extra"));
  EXPECT_FALSE(j["meta"].contains("secret"));
  EXPECT_FALSE(j["scenes"][0].contains("mystery"));
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  // The order of the keys is compared too, so Json has to keep them as inserted. An object sorted
  // by name would start with activeSceneId.
  EXPECT_EQ(keys, (std::vector<std::string>{"format", "version", "id", "meta", "palettes", "assets", "scenes",
                                            "activeSceneId"}));
}
}  // namespace
}  // namespace tw
