// The ROM of the largest project the cartridge takes: 182 images and 8 tile animations (with
// pop-ups the glyphs take the rest of pattern table 0), a
// 256 x 30 scene of distinct columns, 36 entities (8 of them firing), a sprite status bar,
// 4 pop-ups with choices, 20 variables, a 192-step song and 8 effects.
//   BM_RomEncoders:  the entity, shooting, status-bar, pop-up and audio encoders
//   BM_GenerateEngine: the engine text
//   BM_WholeRom:     every encoder, the limits, the engine text, assembling and the layout
//   BM_BuildRom:     the publish operation (build_rom: the ROM and its log)
//   BM_BuildRomMostEntities: build_rom of the same map with the most entities a ROM holds: 63
//                    one-cell entities of every motion with variable, pop-up and sound touches
//                    (no status bar, hearts or shooters, whose sprites would take their room)
#include <benchmark/benchmark.h>

#include "core/model/builders.h"
#include "core/publish/audio_encoder.h"
#include "core/publish/build_rom.h"
#include "core/publish/entity_encoder.h"
#include "core/publish/generate_engine.h"
#include "core/publish/popup_encoder.h"
#include "core/publish/rom_contents.h"
#include "core/publish/rom_image.h"
#include "core/publish/shooter_encoder.h"
#include "core/publish/sprite_patterns.h"
#include "core/publish/status_bar_encoder.h"

namespace tw {
namespace {

ProjectDocument largest_project() {
  CreateOptions options;
  options.mode = "platformer";
  ProjectDocument doc = create_project(options);
  while (doc.assets.images.size() < 182) {
    ImageRecord img = new_image(doc);
    img.pixels = PixelGrid(8, "12.3.21.");
    img.pixels[doc.assets.images.size() % 8][doc.assets.images.size() % 7] = '3';
    doc.assets.images.push_back(Cow<ImageRecord>(img));
  }
  while (doc.assets.animations.size() < 8)
    doc.assets.animations.push_back(Cow<AnimationRecord>(new_animation(doc, "", doc.assets.images[3]->id)));
  std::vector<std::pair<std::string, int>> vars;
  for (int i = 0; i < 20; ++i) vars.push_back({"v" + std::to_string(i), i * 13});
  doc.meta.edit().vars = vars;
  doc.meta.edit().lives = 0;
  SceneRecord& scene = doc.scenes[0].edit();
  scene.cols = 256;
  scene.rows = 30;
  scene.tiles = TileGrid(256, 30, "");
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < 30; ++r)
      scene.tiles.set(
          c, r, doc.assets.images[static_cast<std::size_t>((c * 31 + r * 7 + (r == 0 ? c : 0)) % 182)]->id);
  UiWindowRecord hud;
  hud.id = "ui_bar";
  hud.kind = "hud";
  hud.text = "COINS $v0 HP $v1:2 LV $v2";
  UiWindowRecord pops[4];
  for (int i = 0; i < 4; ++i) {
    pops[i].id = "ui_pop" + std::to_string(i);
    pops[i].name = pops[i].id;
    pops[i].popup = true;
    pops[i].text = "WELCOME TO THE VILLAGE $v3\nTHE ROAD IS LONG.\n\nTAKE THIS.";
    pops[i].choices = {ChoiceRecord{"YES", {"var", "v4", 1, 2}}, ChoiceRecord{"NO", {"none", "", 1, 2}},
                       ChoiceRecord{"2 PLAYERS", {"players", "", 1, 2}}};
  }
  doc.assets.ui = {Cow<UiWindowRecord>(hud)};
  for (auto& p : pops) doc.assets.ui.push_back(Cow<UiWindowRecord>(p));
  scene.ui = {UiSlot{"su_bar", "ui_bar", 0, 0}};
  doc.assets.audio.clear();
  AudioRecord song;
  song.id = "au_song";
  song.name = "song";
  for (int i = 0; i < 48; ++i) song.tracks.p1 += "C4:1 E4:1 G4:1 C5:1 ";
  song.tracks.tri = "C3:64 G2:64 C3:64";
  song.tracks.drum = "K:4 S:4 K:4 S:4";
  doc.assets.audio.push_back(Cow<AudioRecord>(song));
  for (int i = 0; i < 8; ++i) {
    AudioRecord fx;
    fx.id = "au_fx" + std::to_string(i);
    fx.kind = "sfx";
    fx.tracks.p1 = "C5:1 E5:1 G5:1 C6:2";
    doc.assets.audio.push_back(Cow<AudioRecord>(fx));
  }
  scene.bgm = "au_song";
  scene.entities.clear();
  const char* sprites[] = {"coin", "slime", "bat", "ghost"};
  for (int i = 0; i < 36; ++i) {
    EntityRecord e = new_entity(doc, sprites[i % 4], 4 + i * 7, 20);
    TriggerEffect var, pop, sfx;
    var.type = "var", var.var = "v0";
    pop.type = "popup", pop.uiId = pops[i % 4].id;
    sfx.type = "sfx", sfx.audioId = "au_fx" + std::to_string(i % 8);
    e.effects = {var, pop, sfx};
    e.moveSec = 1.5, e.restSec = 0.5;
    e.shoot.on = i < 8;
    scene.entities.push_back(e);
  }
  return doc;
}

// The same map, pop-ups, variables and audio with 63 entities: the sprite page's 64 sprites
// are the player and the entities.
ProjectDocument most_entities_project() {
  ProjectDocument doc = largest_project();
  doc.assets.ui.erase(doc.assets.ui.begin());  // the status bar
  // No "2 PLAYERS" choice: player 2 would need a sprite of its own.
  for (auto& w : doc.assets.ui) w.edit().choices.back() = ChoiceRecord{"MORE", {"var", "v5", 1, 2}};
  SceneRecord& scene = doc.scenes[0].edit();
  scene.ui.clear();
  scene.entities.clear();
  const char* sprites[] = {"coin", "slime", "bat", "ghost", "frog", "skull", "npc"};
  const char* motions[] = {"static", "patrol", "walker", "jumper", "chaser", "flee", "flyer", "orbit"};
  for (int i = 0; i < 63; ++i) {
    EntityRecord e = new_entity(doc, sprites[i % 7], 3 + i * 4, 20);
    e.behavior = motions[i % 8];
    TriggerEffect var, pop, sfx;
    var.type = "var", var.var = "v" + std::to_string(i % 20);
    pop.type = "popup", pop.uiId = "ui_pop" + std::to_string(i % 4);
    sfx.type = "sfx", sfx.audioId = "au_fx" + std::to_string(i % 8);
    e.effects = {var, pop, sfx};
    e.danger = i % 3 == 0;
    e.moveSec = 1.5, e.restSec = 0.5;
    scene.entities.push_back(e);
  }
  return doc;
}

const ProjectDocument& project() {
  static const ProjectDocument doc = largest_project();
  return doc;
}

void BM_RomEncoders(benchmark::State& state) {
  const ProjectDocument& doc = project();
  const SceneRecord& scene = *doc.scenes.front();
  const RomContents rc = prepare_rom(doc, scene);
  EntityNumbering numbers;
  for (std::size_t i = 0; i < rc.variables.size(); ++i)
    numbers.variables[rc.variables[i]] = static_cast<int>(i);
  numbers.popups = rc.params.popups.numbers;
  numbers.effects = rc.params.audio.numbers;
  for (auto _ : state) {
    EntityTables e = encode_entities(doc, scene, numbers, 47, rc.plan);
    ShooterRecords s = encode_shooters(doc, rc.plan, e.exported);
    auto shot = encode_player_shot(doc, rc.plan);
    auto hud = encode_status_bar(doc, scene, HudOptions{false, 1});
    PopupEncoding pops = encode_popups(doc);
    AudioEncoding audio = encode_audio(doc, scene);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(shot);
    benchmark::DoNotOptimize(hud);
    benchmark::DoNotOptimize(pops);
    benchmark::DoNotOptimize(audio);
  }
  state.counters["entities"] = rc.entities.count;
  state.counters["popupBytes"] = static_cast<double>(rc.params.popups.bytes.size());
  state.counters["audioBytes"] = static_cast<double>(rc.params.audio.bytes.size());
}
BENCHMARK(BM_RomEncoders)->Unit(benchmark::kMicrosecond);

// Each encoder alone: 0 entities, 1 shooters and the player's shot, 2 status bar, 3 pop-ups, 4 audio.
void BM_OneEncoder(benchmark::State& state) {
  const ProjectDocument& doc = project();
  const SceneRecord& scene = *doc.scenes.front();
  const RomContents rc = prepare_rom(doc, scene);
  EntityNumbering numbers;
  numbers.popups = rc.params.popups.numbers;
  numbers.effects = rc.params.audio.numbers;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        benchmark::DoNotOptimize(encode_entities(doc, scene, numbers, 47, rc.plan));
        break;
      case 1:
        benchmark::DoNotOptimize(encode_shooters(doc, rc.plan, rc.entities.exported));
        benchmark::DoNotOptimize(encode_player_shot(doc, rc.plan));
        break;
      case 2:
        benchmark::DoNotOptimize(encode_status_bar(doc, scene, HudOptions{false, 1}));
        break;
      case 3:
        benchmark::DoNotOptimize(encode_popups(doc));
        break;
      default:
        benchmark::DoNotOptimize(encode_audio(doc, scene));
        break;
    }
  }
}
BENCHMARK(BM_OneEncoder)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_GenerateEngine(benchmark::State& state) {
  const RomContents rc = prepare_rom(project(), *project().scenes.front());
  std::size_t size = 0;
  for (auto _ : state) {
    std::string text = generate_engine(rc.params);
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["chars"] = static_cast<double>(size);
}
BENCHMARK(BM_GenerateEngine)->Unit(benchmark::kMicrosecond);

void BM_WholeRom(benchmark::State& state) {
  const ProjectDocument& doc = project();
  std::size_t code = 0;
  for (auto _ : state) {
    const RomContents rc = prepare_rom(doc, *doc.scenes.front());
    const AssemblyResult engine = assemble_engine(rc.params);
    std::vector<std::uint8_t> rom = rom_image(rc, engine);
    code = engine.bytes.size();
    benchmark::DoNotOptimize(rom);
  }
  state.counters["code"] = static_cast<double>(code);
}
BENCHMARK(BM_WholeRom)->Unit(benchmark::kMillisecond);

// The publish operation as the dialog and "tilwick-cli publish" run it: the ROM and its log.
void BM_BuildRom(benchmark::State& state) {
  const ProjectDocument& doc = project();
  std::size_t lines = 0;
  for (auto _ : state) {
    BuildResult r = build_rom(doc);
    lines = r.log.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["log"] = static_cast<double>(lines);
}
BENCHMARK(BM_BuildRom)->Unit(benchmark::kMillisecond);

void BM_BuildRomMostEntities(benchmark::State& state) {
  static const ProjectDocument doc = most_entities_project();
  BuildResult r = build_rom(doc);  // throws when the project stops being one the cartridge takes
  for (auto _ : state) {
    r = build_rom(doc);
    benchmark::DoNotOptimize(r);
  }
  state.counters["entities"] = r.layout.entityCount;
  state.counters["popups"] = r.layout.popupCount;
  state.counters["code"] = r.codeLength;
  state.counters["log"] = static_cast<double>(r.log.size());
}
BENCHMARK(BM_BuildRomMostEntities)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
