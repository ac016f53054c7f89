#pragma once
// Engine parameters for the layouts whose program is largest: every routine the template can
// hold, over the map sizes whose row tables are longest, in every combination of the choices
// that pick between routines (mode, players, camera, respawn, physics switches). Shared by the
// code-size test and bench/engine_size.cpp.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/publish/engine_params.h"
#include "core/publish/popup_encoder.h"

namespace tw::engine_layouts {

struct MapSize {
  int cols, rows;
};

// Sizes a build accepts (collision bitmap and attribute grid within 1024 bytes each) whose
// row tables, column tests or scrolling code are the longest: one screen, both scroll
// directions at their tallest, the full and the one-short width.
inline const std::vector<MapSize>& extreme_sizes() {
  static const std::vector<MapSize> sizes = {{32, 30},  {32, 60},  {32, 128}, {64, 60},
                                             {64, 128}, {128, 64}, {255, 32}, {256, 30}};
  return sizes;
}

// Whether a scene of this size is accepted by the ROM build (the limits of prepare_rom).
inline bool legal_size(int cols, int rows) {
  if (cols < 1 || cols > 256 || rows < 1 || rows > 128) return false;
  const bool vertical = rows > 30 && cols <= 32;
  const int solid = (cols + 7) / 8 * rows;
  const int attr_cols = (cols + 3) / 4;
  const int attr = vertical ? attr_cols * ((rows + 29) / 30) * 8 : attr_cols * ((rows + 3) / 4);
  return solid <= 1024 && attr <= 1024;
}

// The map fields of a cols x rows scene (a dictionary of one column per world column, which
// fits every legal size).
inline void set_map(EngineParams& p, int cols, int rows) {
  p.cols = cols;
  p.rows = rows;
  p.scrollMode = rows > 30 && cols <= 32 ? "y" : "x";
  const bool vertical = p.scrollMode == "y";
  p.dictCols = std::min(cols, std::max(1, (8192 - cols) / rows));
  p.attrCols = (cols + 3) / 4;
  p.attrRows = vertical ? (rows + 29) / 30 * 8 : (rows + 3) / 4;
  p.solidBpr = (cols + 7) / 8;
  p.maxCam = std::max(0, (cols - 32) * 8);
  p.maxCamY = vertical ? std::min(240, std::max(0, (rows - 30) * 8)) : 0;
  p.rowBase = vertical ? 0 : std::max(0, rows - 30) / 4 * 4;
  p.spawnX = std::min(cols * 8 - 8, 24);
  p.spawnY = std::max(0, rows * 8 - 24);
  p.initCamx = 0;
  p.initCamy = vertical ? p.maxCamY : p.rowBase * 8;
  p.maxSprY = std::max(8, rows * 8 - 8);
}

// One pop-up whose first choice sets two players (a start menu with "2 PLAYERS").
inline PopupEncoding popups_with_two_player_choice(int count) {
  PopupEncoding e;
  e.count = count;
  e.bytes.assign(16 * 4 + 32, 0);
  e.bytes[2] = 1;  // one choice
  const int records = kPopupBase + 64;
  e.bytes[8] = static_cast<std::uint8_t>(records & 0xFF);
  e.bytes[9] = static_cast<std::uint8_t>(records >> 8);
  e.bytes[64 + 27] = 2;  // set the number of players
  e.bytes[64 + 28] = 2;
  for (int i = 0; i < count; ++i) e.items.push_back(PopupItem{});
  return e;
}

// The status bar: the sprite form with all 16 slots (a three-digit field), or a two-row strip
// in the background with three digits.
inline HudEncoding full_status_bar(bool background) {
  HudEncoding h;
  h.form = background ? "bg" : "spr";
  h.rows = 2;
  h.variable = 19;
  h.digits = 3;
  h.glyphs = {" ", "H", "P", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int i = 0; i < static_cast<int>(h.glyphs.size()); ++i) h.glyphOf[h.glyphs[i]] = i;
  h.digitBase = 3;
  const int cells = 16;
  for (int i = 0; i < cells; ++i)
    h.slots.push_back(HudSlot{i % 8, i / 8, i % 2 ? "H" : "P", i >= cells - 3 ? cells - 1 - i : -1});
  h.spriteSlots = background ? 0 : cells;
  return h;
}

// What picks between routines beside the size.
struct Choices {
  bool platformer = true;
  int players = 2;               // 1 or 2
  bool twoPlayerChoice = false;  // a one-player project whose pop-up can bring player 2 in
  int autoScroll = 0;            // 0 none, 1 forward (right / down), 2 back (left / up)
  bool respawnCurrent = false, fallRespawn = true, autoRun = false;
  bool backgroundBar = false;  // only on a one-screen scene
};

// Everything on: 2 players' worth of hearts (8 each), the status bar, 4 pop-ups with a start
// menu, music and effects, 8 shooters and the player's shot, 8 tile animations, 32 actions,
// 20 variables and 63 entities.
inline EngineParams full_layout(int cols, int rows, const Choices& c) {
  EngineParams p;
  set_map(p, cols, rows);
  p.mode = c.platformer ? "platformer" : "topdown";
  p.players = c.players;
  p.lives = c.players == 1 && c.twoPlayerChoice ? 4 : 8;
  p.hearts = HeartParams{200, 201, 3};
  p.respawnCurrent = c.respawnCurrent;
  p.physics.fallRespawn = c.fallRespawn;
  p.physics.autoRun = c.autoRun;
  if (c.autoScroll && (p.maxCam > 0 || p.maxCamY > 0)) {
    const bool vertical = p.scrollMode == "y";
    const char* dir = c.autoScroll == 1 ? (vertical ? "down" : "right") : (vertical ? "up" : "left");
    p.autoScroll = AutoScrollParams{dir, 1.5};
  }
  p.varCount = 20;
  p.animCount = 8;
  p.actionCount = 32;
  p.entCount = 63;
  p.heroAction = 3;
  p.heroTile = 12;
  p.heroCells = 4;
  p.hud = full_status_bar(c.backgroundBar && cols <= 32 && rows <= 30);
  if (p.hud->form == "bg") {
    StatusStrip strip;
    strip.address = 0xA000 + cols + p.dictCols * rows;
    strip.rows = 2;
    p.hudStrip = strip;
  }
  p.popups = popups_with_two_player_choice(4);
  if (c.players == 1 && !c.twoPlayerChoice) p.popups.bytes[64 + 28] = 1;  // the choice sets one player
  p.popSolid = 40;
  p.popGlyphBase = 41;
  p.popCursor = 250;
  p.startMenu = 0;
  p.audio.hasAudio = true;
  p.audio.music = MusicSummary{"au_1", "song", 64, 64, 6, true};
  p.shooters.records.assign(8, {});
  p.pshoot = PlayerShot{};
  p.oamBullet = 224;
  p.chrBgTiles = 256;
  p.chrSprTiles = 256;
  return p;
}

struct NamedLayout {
  std::string name;
  EngineParams params;
};

// Every combination of the choices for every extreme size.
inline std::vector<NamedLayout> extreme_layouts() {
  std::vector<NamedLayout> out;
  for (const MapSize& s : extreme_sizes()) {
    const bool scrolls = s.cols > 32 || s.rows > 30;
    for (int mode = 0; mode < 2; ++mode)
      for (int who = 0; who < 3; ++who)
        for (int scroll = 0; scroll < (scrolls ? 3 : 1); ++scroll)
          for (int flags = 0; flags < 8; ++flags)
            for (int bar = 0; bar < (scrolls ? 1 : 2); ++bar) {
              Choices c;
              c.platformer = mode == 0;
              c.players = who == 0 ? 2 : 1;
              c.twoPlayerChoice = who == 1;
              c.autoScroll = scroll;
              c.respawnCurrent = flags & 1;
              c.fallRespawn = flags & 2;
              c.autoRun = flags & 4;
              c.backgroundBar = bar == 1;
              if (!c.platformer && (c.fallRespawn || c.autoRun)) continue;  // platformer switches
              std::string name = std::to_string(s.cols) + "x" + std::to_string(s.rows) + " " +
                                 (c.platformer ? "platformer" : "topdown") + " " +
                                 (who == 0   ? "2P"
                                  : who == 1 ? "1P+2P-choice"
                                             : "1P");
              if (scroll) name += scroll == 1 ? " autoscroll-fwd" : " autoscroll-back";
              if (c.respawnCurrent) name += " respawn-current";
              if (c.fallRespawn) name += " fall-respawn";
              if (c.autoRun) name += " auto-run";
              name += c.backgroundBar ? " bar-bg" : " bar-spr";
              out.push_back({name, full_layout(s.cols, s.rows, c)});
            }
  }
  return out;
}

// A random legal layout with everything on and random choices (for a stress search).
inline EngineParams random_full_layout(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int cols = 0, rows = 0;
  do {
    cols = pick(1, 256);
    rows = pick(1, 128);
  } while (!legal_size(cols, rows));
  Choices c;
  c.platformer = pick(0, 1);
  c.players = pick(1, 2);
  c.twoPlayerChoice = c.players == 1 && pick(0, 1);
  c.autoScroll = pick(0, 2);
  c.respawnCurrent = pick(0, 1);
  c.fallRespawn = c.platformer && pick(0, 1);
  c.autoRun = c.platformer && pick(0, 1);
  c.backgroundBar = pick(0, 1);
  return full_layout(cols, rows, c);
}

}  // namespace tw::engine_layouts
