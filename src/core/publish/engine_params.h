#pragma once
// What the engine program is generated from: the project's numbers and which routines exist.
#include <optional>
#include <string>

#include "core/model/document.h"
#include "core/publish/audio_encoder.h"
#include "core/publish/popup_encoder.h"
#include "core/publish/shooter_encoder.h"
#include "core/publish/status_bar_encoder.h"

namespace tw {

struct AutoScrollParams {
  std::string dir;  // right, left, down, up
  double speed = 1;
};

struct HeartParams {
  int full = 0, empty = 0, pal = 3;  // sprite tiles and palette
};

struct EngineParams {
  std::string scrollMode = "x";  // "x": horizontal scrolling, "y": vertical
  int cols = 32, rows = 30;
  int dictCols = 1, attrCols = 8, attrRows = 8, solidBpr = 4;
  int rowBase = 0;
  int spawnX = 0, spawnY = 0;
  int initCamx = 0, initCamy = 0, maxCam = 0, maxCamY = 0;
  int maxSprY = 8;
  std::optional<AutoScrollParams> autoScroll;
  std::string mode = "topdown";  // "platformer" or "topdown"
  PhysicsSettings physics;
  bool respawnCurrent = false;
  int players = 1, lives = 0;
  std::optional<HeartParams> hearts;
  int varCount = 0, animCount = 0, actionCount = 0, entCount = 0;
  int heroAction = -1, heroTile = 0, heroAttr = 0;
  int heroCells = 1;  // cells of the hero sprite (frames are that many patterns apart)
  std::optional<HudEncoding> hud;
  std::optional<StatusStrip> hudStrip;  // background form only
  PopupEncoding popups;
  int popGlyphBase = 0, popSolid = 0, popCursor = 0, startMenu = -1;
  AudioEncoding audio;
  ShooterRecords shooters;
  std::optional<PlayerShot> pshoot;
  int oamBullet = 0;
  int chrBgTiles = 256, chrSprTiles = 256;  // tiles allocated in each pattern table (from 0)
};

}  // namespace tw
