// Physics settings to the numbers written into the engine, and the --constants listing.
#include "core/publish/engine/actor_constants.h"

#include <gtest/gtest.h>

#include "core/model/builders.h"
#include "core/publish/engine/engine_text.h"
#include "core/publish/popup_encoder.h"

namespace tw {
namespace {

// Pins the integers and the sprite memory layout that actor_constants derives from EngineParams.
// The physics table covers scaling, rounding and limits, and the listing test checks the text that
// format_actor_constants prints from the same struct. A separate test checks the hop tables. The
// last test sends a project document through encode_popups before asking for the layout, because a
// menu choice can change how many players need sprites. Hearts, players and entities follow each
// other in sprite memory, so a different heart count shifts what comes after.
TEST(ActorConstants, DefaultsAndBothEnds) {
  struct Case {
    const char* what;
    PhysicsSettings ph;
    std::vector<int> want;  // run, air, jump, gravity, fall, cut, coyote, buffer, walk, diagonal (1/256)
  };
  // Inputs below the smallest results: air control and coyote may reach 0, the others stop at 1.
  // Walk 1 counts as 8 in 1/256 units, and 8 / sqrt(2) = 5.7 rounds to a diagonal of 6.
  PhysicsSettings low;
  low.runSpeed = low.airControl = low.jumpPower = low.gravity = low.maxFall = low.jumpCut = 0;
  low.coyote = low.jumpBuffer = low.walkSpeed = -5;
  PhysicsSettings high;
  high.runSpeed = high.airControl = high.jumpPower = high.gravity = high.maxFall = high.jumpCut = 99;
  high.coyote = high.jumpBuffer = high.walkSpeed = 99;
  // Gravity is scaled by 32, so 0.359375 lands exactly on a half and shows which way it rounds.
  PhysicsSettings half;
  half.gravity = 0.359375;  // 11.5 → 12
  half.maxFall = 0.1;       // below gravity: the fall limit is the gravity
  half.walkSpeed = 0.0625;  // 2, diagonal 16 / sqrt(2) = 11.3 → 11 (in 1/256)
  const Case cases[] = {
      {"defaults", {}, {43, 16, 141, 11, 192, 19, 6, 6, 32, 181}},
      {"low", low, {1, 0, 1, 1, 1, 1, 0, 1, 1, 6}},
      {"high", high, {255, 16, 255, 63, 255, 32, 20, 20, 255, 1442}},
      {"halves up", half, {43, 16, 141, 12, 12, 19, 6, 6, 2, 11}},
  };
  for (const Case& c : cases) {
    EngineParams p;
    p.mode = "platformer";
    p.physics = c.ph;
    const ActorConstants a = actor_constants(p);
    EXPECT_EQ((std::vector<int>{a.runSpeed, a.airControl, a.jumpSpeed, a.gravity, a.fallLimit, a.jumpCut,
                                a.coyote, a.jumpBuffer, a.walkSpeed, a.diagonalSpeed}),
              c.want)
        << c.what;
  }
}

TEST(ActorConstants, ListingOfLayout) {
  EngineParams p;
  p.mode = "topdown";
  p.players = 2;
  p.cols = 40;
  p.spawnX = 310;  // player 2 clamped to the last column
  p.spawnY = 100;
  p.lives = 3;
  p.hearts = HeartParams{};
  HudEncoding hud;
  hud.form = "bg";
  // The slot at column 3, row 1 with digit index 2 is listed as 35:100, since 32 * 1 + 3 = 35 and
  // 10^2 = 100. The text slot with -1 does not appear in status_digits.
  hud.slots = {{0, 0, "H", -1}, {3, 1, "", 2}, {4, 1, "", 1}, {5, 1, "", 0}};
  hud.variable = 0;
  p.hud = hud;
  p.oamBullet = 100;
  p.pshoot = PlayerShot{};
  const std::string text = format_actor_constants(actor_constants(p));
  // The oam offsets are bytes, four per sprite: 6 hearts fill 0 to 23, 2 players 24 to 31, and
  // entities get the 68 bytes from 32 up to the bullets at 100. Background status text takes 0
  // sprites.
  EXPECT_EQ(text,
            "mode topdown\nplayers 2\nplayer_slots 2\nplayer_start 310 100 312\nrun_speed 43\n"
            "air_control 16\njump_speed 141\ngravity 11\nfall_limit 192\njump_cut 19\ncoyote 6\n"
            "jump_buffer 6\nauto_run 0\nfall_respawn 1\nwalk_speed 32\ndiagonal_speed_256 181\n"
            "hearts_per_player 3\nheart_x 2 12 22 226 236 246\nstatus_form background\n"
            "status_digits 35:100 36:10 37:1\noam_hearts 0 6\noam_status 24 0\noam_players 24 2\n"
            "oam_entities 32 68\noam_bullets 100\n");
}

TEST(ActorConstants, HopRisesThirtySixAndComesBack) {
  const std::vector<int> jd = engine::jdtab_values();
  int sum = 0;
  for (int v : jd) sum += v;
  // A zero sum brings the hop back to the height it started from.
  EXPECT_EQ(sum, 0);
  const std::vector<std::uint8_t> h = engine::hop_heights();
  EXPECT_EQ(h[0], 0);
  EXPECT_EQ(h[23], 4);
  EXPECT_EQ(*std::max_element(h.begin(), h.end()), 36);
}

// Player 2 needs its own sprite (and hearts) whenever a pop-up choice can bring it in, else it
// would be drawn over entity 0 or bullet 0.
TEST(ActorConstants, PlayerTwoReservedForATwoPlayerChoice) {
  struct Case {
    const char* what;
    int players, lives;
    const char* action;  // the menu's choice: "" none, "players" with `value`, "var"
    // Acts as a player count for "players" only: the "var" row also has 2 and still reserves one
    // slot.
    int value;
    int slots, heartSprites;
  };
  const Case cases[] = {
      {"one player, no menu", 1, 3, "", 0, 1, 3},
      {"a 2 PLAYERS choice", 1, 3, "players", 2, 2, 6},
      {"the same with 4 hearts each", 1, 4, "players", 2, 2, 8},
      {"5 hearts: player 2's would not fit one line", 1, 5, "players", 2, 2, 5},
      {"a 1 PLAYER choice", 1, 3, "players", 1, 1, 3},
      {"a variable choice", 1, 3, "var", 2, 1, 3},
      {"two players configured", 2, 3, "", 0, 2, 6},
  };
  for (const Case& c : cases) {
    ProjectDocument doc = create_project({});
    doc.meta.edit().vars = {{"score", 0}};
    if (*c.action) {
      UiWindowRecord menu;
      menu.id = "ui_menu";
      menu.kind = "menu";
      menu.popup = true;
      menu.text = "PICK";
      ChoiceRecord pick;
      pick.text = "PICK";
      pick.action.type = c.action;
      pick.action.var = "score";
      pick.action.value = c.value;
      menu.choices = {ChoiceRecord{"STAY", {}}, pick};
      doc.assets.ui = {Cow<UiWindowRecord>(menu)};
    }
    EngineParams p;
    p.players = c.players;
    p.lives = c.lives;
    p.hearts = HeartParams{};
    p.popups = encode_popups(doc);
    EXPECT_EQ(player_slots(p), c.slots) << c.what;
    EXPECT_EQ(heart_sprites(p), c.heartSprites) << c.what;
    const ActorConstants a = actor_constants(p);
    EXPECT_EQ(a.playerSlots, c.slots) << c.what;
    EXPECT_EQ(a.oamHearts, std::make_pair(0, c.heartSprites)) << c.what;
    EXPECT_EQ(a.oamPlayers, std::make_pair(4 * c.heartSprites, c.slots)) << c.what;
    // With 6 heart sprites and 2 players, entities start at 4 * 6 + 4 * 2 = 32; in the 5-heart row
    // they start at 4 * 5 + 4 * 2 = 28.
    EXPECT_EQ(a.oamEntities.first, 4 * c.heartSprites + 4 * c.slots) << c.what;
    EXPECT_EQ(static_cast<int>(a.heartX.size()), c.heartSprites) << c.what;
  }
}

}  // namespace
}  // namespace tw
