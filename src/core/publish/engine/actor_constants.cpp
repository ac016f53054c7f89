/*
 * Turns the engine parameters into the whole numbers the actor routines use, then prints them as
 * text. actor_constants takes positions and the sprite-page layout from layout_of, and scales the
 * physics settings itself. The slot and heart functions decide how many players need sprites,
 * including a second player that only a pop-up choice can bring in. format_actor_constants reads
 * nothing but the finished struct.
 */
#include "core/publish/engine/actor_constants.h"

#include <algorithm>

#include "core/publish/engine/engine_text.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

int scaled(double v, double scale, int lo, int hi) {
  // Rounds before clamping: a speed of 1.35 at scale 32 is 43.2 and becomes 43.
  return js::clamp_int(js::round_half(v * scale), lo, hi);
}

// Does a pop-up in the ROM offer a choice that sets two players?
bool offers_two_players(const PopupEncoding& pe) {
  const auto& b = pe.bytes;
  for (int i = 0; i < std::min(pe.count, kMaxPopups); ++i) {
    const std::size_t h = static_cast<std::size_t>(16 * i);
    // Headers are 16 bytes each; this one is read up to byte 9, so a truncated table ends the
    // search.
    if (h + 10 > b.size()) break;
    const int choices = b[h + 2];
    // Bytes 8 and 9 hold the low and high half of an address; subtracting kPopupBase turns it into
    // an index into the same byte array.
    const int offset = (b[h + 8] | (b[h + 9] << 8)) - kPopupBase;
    for (int c = 0; c < choices && c < 3; ++c) {
      const std::size_t r = static_cast<std::size_t>(offset + 32 * c);
      // Choices are 32 bytes apart and byte 28 is the last one read. The offset sign is tested
      // first, so a wrapped r is not used.
      if (offset < 0 || r + 29 > b.size()) break;
      if (b[r + 27] == 2 && b[r + 28] >= 2) return true;
    }
  }
  return false;
}

}  // namespace

int player_slots(const EngineParams& p) {
  return p.players == 2 || offers_two_players(p.popups) ? 2 : 1;
}

int heart_owners(const EngineParams& p) {
  if (p.players == 2) return 2;
  // With one configured player and a reserved second, 4 lives give both a row of hearts, while 5
  // lives leave hearts to player 1 alone.
  return player_slots(p) == 2 && std::clamp(p.lives, 0, 8) <= 4 ? 2 : 1;
}

int heart_sprites(const EngineParams& p) {
  return p.hearts ? std::clamp(p.lives, 0, 8) * heart_owners(p) : 0;
}

ActorConstants actor_constants(const EngineParams& p) {
  const engine::Layout l = engine::layout_of(p);
  const PhysicsSettings& ph = p.physics;
  ActorConstants c;
  c.mode = l.platformer ? "platformer" : "topdown";
  c.players = p.players == 2 ? 2 : 1;
  c.playerSlots = l.playerSlots;
  c.x1 = p.spawnX;
  c.y = p.spawnY;
  c.x2 = l.p2x;
  c.runSpeed = scaled(ph.runSpeed, 32, 1, 255);
  c.airControl = scaled(ph.airControl, 16, 0, 16);
  c.jumpSpeed = scaled(ph.jumpPower, 32, 1, 255);
  c.gravity = scaled(ph.gravity, 32, 1, 63);
  // The limit is never below one frame's gravity: gravity 48 with a maximum fall of 32 gives 48.
  c.fallLimit = std::max(c.gravity, scaled(ph.maxFall, 32, 1, 255));
  c.jumpCut = scaled(ph.jumpCut, 32, 1, 32);
  c.coyote = scaled(ph.coyote, 1, 0, 20);
  c.jumpBuffer = scaled(ph.jumpBuffer, 1, 1, 20);
  c.autoRun = ph.autoRun;
  c.fallRespawn = ph.fallRespawn;
  c.walkSpeed = scaled(ph.walkSpeed, 32, 1, 255);
  // The diagonal counts in 1/256 px, the walk speed (already whole in 1/32) divided by the
  // square root of 2: 23/32 would leave a long diagonal walk a pixel behind the play-test's.
  c.diagonalSpeed = js::clamp_int(js::round_half(c.walkSpeed * 8 * 0.70710678), 1, 2040);
  c.heartsPerPlayer = l.hearts ? l.heartsPerPlayer : 0;
  // Player 1's row grows from the left edge and player 2's ends at 246: three hearts each give 2,
  // 12, 22 and 226, 236, 246.
  for (int who = 0; who < l.heartOwners && l.hearts; ++who)
    for (int k = 0; k < l.heartsPerPlayer; ++k)
      c.heartX.push_back(who == 0 ? 2 + 10 * k : 246 - 10 * (l.heartsPerPlayer - 1 - k));
  if (p.hud) {
    c.statusForm = l.hudBg ? "background" : "sprite";
    static constexpr int kPlace[3] = {1, 10, 100};
    int slot = 0;
    for (const HudSlot& s : p.hud->slots) {
      // For a background bar the position is a nametable offset, so row 2, column 5 is 69. Digit 0
      // is the ones place.
      if (s.digit >= 0 && s.digit <= 2)
        c.statusDigits.push_back({l.hudBg ? s.r * 32 + s.c : slot, kPlace[s.digit]});
      // Advances for non-digit slots too, so the number matches the slot's index in the list.
      ++slot;
    }
  }
  c.oamHearts = {0, l.hearts ? l.heartsPerPlayer * l.heartOwners : 0};
  c.oamStatus = {l.oamHud, l.hudSpr ? p.hud->spriteSlots : 0};
  c.oamPlayers = {l.oamHero, c.playerSlots};
  // The second number is a byte length here, not a sprite count: the entities get the space up to
  // the bullets' start.
  c.oamEntities = {l.oamEntity, std::max(0, p.oamBullet - l.oamEntity)};
  if (l.bullets) c.oamBullets = p.oamBullet;
  return c;
}

std::string format_actor_constants(const ActorConstants& c) {
  std::string out;
  auto line = [&](const std::string& name, const std::string& value) { out += name + " " + value + "\n"; };
  auto num = [](int v) { return std::to_string(v); };
  auto pair = [&](std::pair<int, int> v) { return num(v.first) + " " + num(v.second); };
  line("mode", c.mode);
  line("players", num(c.players));
  line("player_slots", num(c.playerSlots));
  line("player_start", num(c.x1) + " " + num(c.y) + " " + num(c.x2));
  line("run_speed", num(c.runSpeed));
  line("air_control", num(c.airControl));
  line("jump_speed", num(c.jumpSpeed));
  line("gravity", num(c.gravity));
  line("fall_limit", num(c.fallLimit));
  line("jump_cut", num(c.jumpCut));
  line("coyote", num(c.coyote));
  line("jump_buffer", num(c.jumpBuffer));
  line("auto_run", num(c.autoRun ? 1 : 0));
  line("fall_respawn", num(c.fallRespawn ? 1 : 0));
  line("walk_speed", num(c.walkSpeed));
  line("diagonal_speed_256", num(c.diagonalSpeed));
  line("hearts_per_player", num(c.heartsPerPlayer));
  std::string hx;
  // Empty lists are printed as "-", so the line still carries a value after its name.
  for (int x : c.heartX) hx += (hx.empty() ? "" : " ") + num(x);
  line("heart_x", hx.empty() ? "-" : hx);
  line("status_form", c.statusForm);
  std::string digits;
  for (auto [pos, place] : c.statusDigits)
    digits += (digits.empty() ? "" : " ") + num(pos) + ":" + num(place);
  line("status_digits", digits.empty() ? "-" : digits);
  line("oam_hearts", pair(c.oamHearts));
  line("oam_status", pair(c.oamStatus));
  line("oam_players", pair(c.oamPlayers));
  line("oam_entities", pair(c.oamEntities));
  line("oam_bullets", c.oamBullets < 0 ? "none" : num(c.oamBullets));
  return out;
}

}  // namespace tw
