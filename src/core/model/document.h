#pragma once
// The project document: the whole game as plain records. Field names, order and defaults
// follow the stored file format "tilwick/project" version 6; see project_io.h for reading
// and writing, builders.h for new records.
//
// A ProjectDocument is a value. Records are held through Cow, so copying a document is cheap
// and an edit copies only what it touches (doc.scenes[i].edit().name = ...).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/tile_grid.h"
#include "core/util/cow.h"
#include "core/util/json.h"

namespace tw {

// Rows of "1", "2", "3" and "." (colour 0); 8..32 pixels each way, multiples of 8.
using PixelGrid = std::vector<std::string>;

struct Palettes {
  std::vector<std::array<int, 4>> bg;   // entry 0 of bg palette 0 is the backdrop
  std::vector<std::array<int, 4>> spr;  // entry 0 is transparent

  bool operator==(const Palettes&) const = default;
};

struct ImageRecord {
  std::string id, key, name;
  int pal = 0;
  bool solid = false;
  bool builtin = false;
  PixelGrid pixels;

  bool operator==(const ImageRecord&) const = default;
};

struct AnimationRecord {
  std::string id, name;
  std::vector<std::string> frames;  // image ids
  int fps = 4;
  bool solid = false;

  bool operator==(const AnimationRecord&) const = default;
};

struct SpriteAction {
  std::string id, name;
  int fps = 6;
  std::vector<PixelGrid> frames;  // 1..8, all of the sprite's size

  bool operator==(const SpriteAction&) const = default;
};

struct SpriteRecord {
  std::string id, key, name;
  int pal = 0;
  bool solid = true;
  std::string behavior = "static";  // motion type id
  double speed = 0;
  double range = 0;
  bool builtin = false;
  PixelGrid pixels;                   // always the first frame of the first action
  std::vector<SpriteAction> actions;  // 1..8
  std::string actionId;               // always the first action's id

  bool operator==(const SpriteRecord&) const = default;
};

struct ChoiceAction {
  std::string type = "none";  // "none", "var", "players"
  std::string var;
  int amount = 1;
  int value = 2;

  bool operator==(const ChoiceAction&) const = default;
};

struct ChoiceRecord {
  std::string text;  // at most 16 UTF-16 units
  ChoiceAction action;

  bool operator==(const ChoiceRecord&) const = default;
};

struct UiWindowRecord {
  std::string id, name;
  std::string kind = "textbox";  // textbox, hud, menu, title, text
  int w = 16, h = 4;
  int pal = 0;
  std::string font = "pixel";  // pixel, bold, slant, system
  std::string text;
  bool popup = false;
  std::vector<ChoiceRecord> choices;  // at most 3

  bool operator==(const UiWindowRecord&) const = default;
};

struct AudioTracks {
  std::string p1, p2, tri, drum;

  bool operator==(const AudioTracks&) const = default;
};

struct AudioRecord {
  std::string id, name;
  std::string kind = "bgm";  // "bgm" or "sfx"
  double bpm = 120;
  double speed = 3;
  bool loop = true;
  int duty1 = 2, duty2 = 1;
  int vol1 = 10, vol2 = 7;
  AudioTracks tracks;

  bool operator==(const AudioRecord&) const = default;
};

struct ShootSettings {
  bool on = false;
  std::string artKind = "sprite";  // "sprite" or "image"
  std::string artId = "bullet";
  std::string mode = "aim";  // aim, facing, left, right, up, down
  bool followMove = false;
  int interval = 90;
  int burst = 1;
  double speed = 2;
  int life = 120;
  int dx = 3, dy = 3;
  bool gravity = false;
  bool hurt = true;
  std::string sfxId;

  static ShootSettings entity_defaults() { return {}; }
  static ShootSettings player_defaults() {
    ShootSettings s;
    s.mode = "facing";
    s.interval = 24;
    s.speed = 3;
    s.life = 90;
    s.dx = 4;
    s.dy = 2;
    return s;
  }

  bool operator==(const ShootSettings&) const = default;
};

struct TriggerEffect {
  std::string type = "none";  // var, popup, sfx, spawn
  std::string var;
  int amount = 1;
  std::string uiId;
  std::string audioId;
  std::string text;
  int spawn = 1;
  std::string sceneId;
  bool once = true;

  bool operator==(const TriggerEffect&) const = default;
};

struct EntityRecord {
  std::string id, name;
  std::string spriteId;
  int c = 0, r = 0;
  std::string behavior = "static";
  double speed = 0;
  double range = 0;
  bool solid = true;
  int spawn = 0;
  std::string actionId;
  std::string moveActionId;
  double moveSec = 0;
  double restSec = 0;
  bool danger = false;
  double hp = 1;
  std::string vanish = "none";  // none, now, action
  std::string vanishActionId;
  std::string script;
  std::vector<TriggerEffect> effects;  // at most 4, one per type
  ShootSettings shoot;

  bool operator==(const EntityRecord&) const = default;
};

struct UiSlot {
  std::string id, uiId;
  int c = 0, r = 0;

  bool operator==(const UiSlot&) const = default;
};

struct CellPos {
  int c = 0, r = 0;
  bool operator==(const CellPos&) const = default;
};

struct ScrollSetting {
  std::string dir = "none";  // none, right, left, down, up
  double speed = 1;

  bool operator==(const ScrollSetting&) const = default;
};

struct SceneRecord {
  std::string id, name;
  std::string view = "topdown";  // "topdown" or "platformer"
  int cols = 32, rows = 30;
  TileGrid tiles;
  CellPos spawn;
  std::vector<EntityRecord> entities;
  std::vector<UiSlot> ui;
  std::string bgm;
  ScrollSetting scroll;

  bool operator==(const SceneRecord&) const = default;
};

struct PhysicsSettings {
  double gravity = 0.34;
  double jumpPower = 4.4;
  double runSpeed = 1.35;
  double walkSpeed = 1;
  double maxFall = 6;
  double airControl = 1;
  double jumpCut = 0.6;
  double coyote = 6;
  double jumpBuffer = 6;
  bool fallRespawn = true;
  bool autoRun = false;

  bool operator==(const PhysicsSettings&) const = default;
};

struct PlayerKeys {
  std::string left, right, up, down, jump, action;

  bool operator==(const PlayerKeys&) const = default;
};

struct PlayerRecord {
  std::string name;
  std::optional<std::string> spriteId;  // null when unset
  std::string mark;
  PlayerKeys keys;

  static PlayerRecord defaults(int index);  // 0 = "1P", 1 = "2P"

  bool operator==(const PlayerRecord&) const = default;
};

struct PlayerStart {
  std::string sceneId;
  int spawn = 0;

  bool operator==(const PlayerStart&) const = default;
};

struct PlayerSetup {
  PhysicsSettings physics;
  std::vector<PlayerRecord> list;  // exactly two
  PlayerStart start;
  std::optional<std::string> respawn;  // "current" or "start"; a new project has none

  bool operator==(const PlayerSetup&) const = default;
};

struct ProjectMeta {
  std::string name = "未命名工程";
  std::string note;
  std::string platform = "nes";
  std::string mode = "topdown";
  int players = 1;
  int lives = 0;
  std::string startMenu;
  std::vector<std::pair<std::string, int>> vars;  // insertion order, at most 20
  PlayerSetup playerSetup;
  ShootSettings playerShoot = ShootSettings::player_defaults();
  int paletteRev = 2;
  Json createdAt;  // number (ms) or string, kept as stored
  Json updatedAt;  // number until the first save, then ISO 8601 text

  bool operator==(const ProjectMeta&) const = default;
};

struct Assets {
  std::vector<Cow<ImageRecord>> images;
  std::vector<Cow<AnimationRecord>> animations;
  std::vector<Cow<SpriteRecord>> sprites;
  std::vector<Cow<UiWindowRecord>> ui;
  std::vector<Cow<AudioRecord>> audio;
};

struct ProjectDocument {
  std::string format = "tilwick/project";
  int version = 6;
  std::string id;
  Cow<ProjectMeta> meta;
  Cow<Palettes> palettes;
  Assets assets;
  std::vector<Cow<SceneRecord>> scenes;
  std::string activeSceneId;

  // Where the document is stored (a file path or a key-value key); never written to the file.
  std::string location;
};

}  // namespace tw
