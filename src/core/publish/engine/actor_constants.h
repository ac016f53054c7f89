#pragma once
// Every number the actors' routines are written with: the physics in 1/32 pixel per frame,
// the players' start columns and the sprite-page layout. The engine text and
// "tilwick-cli engine --constants" both read this one struct.
#include <string>
#include <utility>
#include <vector>

#include "core/publish/engine_params.h"

namespace tw {

struct ActorConstants {
  std::string mode;  // "platformer" or "topdown"
  int players = 1;   // players the project is configured for
  int playerSlots = 1;
  int x1 = 0, y = 0, x2 = 0;  // start positions (world pixels)
  // Platformer.
  int runSpeed = 43, airControl = 16, jumpSpeed = 141, gravity = 11, fallLimit = 192, jumpCut = 19;
  int coyote = 6, jumpBuffer = 6;
  bool autoRun = false, fallRespawn = true;
  // Top-down.
  int walkSpeed = 32, diagonalSpeed = 181;  // the diagonal in 1/256 pixel per frame
  // Hearts and status bar.
  int heartsPerPlayer = 0;
  std::vector<int> heartX;          // every heart, player 1's first
  std::string statusForm = "none";  // none, sprite, background
  // Per digit slot: sprite slot number or nametable offset, and its place (100, 10, 1).
  std::vector<std::pair<int, int>> statusDigits;
  // Sprite page, in bytes from $0200: (start, sprites) or (start, bytes).
  std::pair<int, int> oamHearts{0, 0}, oamStatus{0, 0}, oamPlayers{0, 1}, oamEntities{0, 0};
  int oamBullets = -1;  // -1: no bullets
};

// Sprite slots for players: the configured number, or two when a one-player project has a
// pop-up choice that sets two players (player 2 then needs a sprite of its own).
int player_slots(const EngineParams& p);
// Players whose row of hearts has sprites: as player_slots, except that a reserved player 2
// gets hearts only with at most 4 each (8 hearts fit on one line of sprites).
int heart_owners(const EngineParams& p);
// Heart sprites in the sprite page (0 without hearts).
int heart_sprites(const EngineParams& p);

// The physics part follows the settings alone; everything else the layout of `p`.
ActorConstants actor_constants(const EngineParams& p);
// One line each, as "tilwick-cli engine --constants" prints them.
std::string format_actor_constants(const ActorConstants& c);

}  // namespace tw
