/*
 * Gathers all that one scene's ROM needs into a RomContents: patterns, palettes, map, pop-ups,
 * status bar, audio, entities and engine parameters. prepare_rom runs the steps and throws
 * UserError as soon as a table would overflow. Their order matters, because tile numbers are
 * running totals: the background table takes images, animations, pop-up tiles and then status-bar
 * glyphs, the sprite table takes sprite patterns, status-bar glyphs, hearts and the cursor.
 * Variable, pop-up and sound numbers must likewise exist before the entities that refer to them
 * are encoded. The result keeps a pointer to the scene, which must outlive it.
 */
#include "core/publish/rom_contents.h"

#include <algorithm>

#include "core/model/library.h"
#include "core/model/pixels.h"
#include "core/model/queries.h"
#include "core/publish/chr_encoder.h"
#include "core/publish/engine/actor_constants.h"
#include "core/publish/glyph_tiles.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {

std::string n(int v) {
  return std::to_string(v);
}

// The first map row shown in a horizontally scrolled scene, from the start cell's row.
int row_base_for(int start_row, int rows) {
  // Leaves up to 15 rows above the start but keeps 30 rows in view, then rounds down to a multiple
  // of 4, the height of one NES attribute byte. Start row 40 of 60 gives 25, then 24.
  int base = std::clamp(start_row - 15, 0, std::max(0, rows - 30));
  return base / 4 * 4;
}

// The first match wins. The pointer leads into the project and is null when no sprite has the key.
const SpriteRecord* sprite_by_key(const ProjectDocument& project, const std::string& key) {
  for (const auto& s : project.assets.sprites)
    if (s->key == key) return &*s;
  return nullptr;
}

// Unlike sprite_by_key this also matches the id, and it hands out a copy.
std::optional<SpriteRecord> library_sprite(const std::string& key) {
  for (SpriteRecord& s : library_sprites())
    if (s.key == key || s.id == key) return s;
  return std::nullopt;
}

// The status bar's glyphs: set pixels in colour 3 on an opaque box of colour 1.
void draw_hud_glyphs(std::vector<std::uint8_t>& chr, int table, const HudEncoding& hud) {
  // Only the first code point of each glyph string is drawn. tileBase must be set before the call,
  // as glyph g lands in tile tileBase + g.
  for (std::size_t g = 0; g < hud.glyphs.size(); ++g) {
    std::size_t at = 0;
    const char32_t c = js::next_code_point(hud.glyphs[g], at);
    write_glyph_tile(chr, table, hud.tileBase + static_cast<int>(g), c, 3, 1, true);
  }
}

// Step 6: players and hearts; step 9: the heart tiles.
void plan_hearts(const ProjectDocument& project, RomContents& rc, int hud_glyphs) {
  EngineParams& p = rc.params;
  p.players = project.meta->players == 2 ? 2 : 1;
  // Keeps the number as entered, while p.lives holds the clamped one.
  rc.heartsAsked = project.meta->lives;
  p.lives = std::clamp(project.meta->lives, 0, p.players == 2 ? 4 : 8);
  // With no lives p.hearts stays unset, and the cursor and tile counts later reserve nothing for
  // hearts.
  if (p.lives <= 0) return;
  // The project's own sprite goes before the library's, and a missing empty heart borrows the full
  // one. If none is found, the tile is not written and palette 3 is used.
  std::optional<SpriteRecord> full, empty;
  if (const SpriteRecord* s = sprite_by_key(project, "heart")) full = *s;
  if (!full) full = library_sprite("heart");
  if (const SpriteRecord* s = sprite_by_key(project, "heart_empty")) empty = *s;
  if (!empty) empty = library_sprite("heart_empty");
  if (!empty) empty = full;
  HeartParams h;
  // Tile 0, the sprite patterns and the status-bar glyphs come first: 20 patterns and 5 glyphs put
  // the hearts in tiles 26 and 27.
  h.full = rc.plan.spritePatternCount + 1 + hud_glyphs;
  h.empty = h.full + 1;
  if (h.empty > 255) throw UserError("精灵图案不够画红心：精灵 + 状态栏 + 2 枚红心 > 256");
  h.pal = (full ? full->pal : 3) & 3;
  if (full) write_tile(rc.chr, kSpriteTable, h.full, full->pixels);
  if (empty) write_tile(rc.chr, kSpriteTable, h.empty, empty->pixels);
  p.hearts = h;
}

// Step 12: the start cell, the spawn and the camera.
void plan_start(const ProjectDocument& project, const SceneRecord& scene, RomContents& rc) {
  EngineParams& p = rc.params;
  // The scene's spawn stands unless an entity carries the wanted spawn number; the first such
  // entity wins.
  CellPos start = scene.spawn;
  const int wanted = project.meta->playerSetup.start.spawn;
  if (wanted > 0) {
    for (const EntityRecord& e : scene.entities) {
      if (e.spawn == wanted) {
        start = {e.c, e.r};
        break;
      }
    }
  }
  p.spawnX = std::max(0, 8 * start.c);
  // Row 26 gives 207; row 0 would give -1 and is raised to 0. The upper bound keeps the start
  // within the last row.
  p.spawnY = std::clamp(8 * start.r - 1, 0, std::max(0, p.rows * 8 - 8));
  p.maxCam = std::max(0, (p.cols - 32) * 8);
  const bool vertical = p.scrollMode == "y";
  // 240 pixels are the 30 rows that two nametables hold beyond one screen: 50 rows allow 160, 80
  // rows are limited to 240.
  p.maxCamY = vertical ? std::min(240, std::max(0, (p.rows - 30) * 8)) : 0;
  p.initCamx = camera_start_x(p.cols, start.c);
  if (vertical) {
    // Two nametables hold 60 rows: the camera never starts below its limit.
    p.initCamy = std::min(p.maxCamY, camera_start_y(p.rows, start.r));
    p.rowBase = 0;
  } else {
    // The rows shown start at rowBase, taken from the start cell so the player is on them;
    // sprites are placed relative to the same rows.
    p.rowBase = row_base_for(start.r, p.rows);
    p.initCamy = p.rowBase * 8;
  }
  if (auto scroll = effective_scroll(scene)) {
    const bool can = scroll->axis == 'x' ? p.maxCam > 0 : p.maxCamY > 0;
    // Automatic scrolling is kept only if its axis has room to move and is the one the scene
    // scrolls on. A horizontal scroll in a 32-column scene is dropped, as maxCam is 0.
    if (can && (scroll->axis == 'y') == vertical) p.autoScroll = AutoScrollParams{scroll->dir, scroll->speed};
  }
  p.maxSprY = std::max(8, p.rows * 8 - 8);
}

}  // namespace

// Vertical only for scenes taller than 30 rows and no wider than one screen. A 40x60 scene scrolls
// horizontally and shows 30 of its rows, chosen by row_base_for.
std::string scroll_mode_of(int cols, int rows) {
  return rows > 30 && cols <= 32 ? "y" : "x";
}

int camera_start_x(int cols, int c) {
  const int max = std::max(0, (cols - 32) * 8);
  // Puts 14 columns to the left of the start cell and rounds down to whole tiles, within the
  // scene.
  int x = std::min(max, std::max(0, 8 * c - 112)) / 8 * 8;
  // A start exactly on a 32-column boundary moves one tile on, except at either end: in 128
  // columns, cell 46 gives 368 - 112 = 256, which becomes 264.
  if (x > 0 && x < max && (x / 8) % 32 == 0) x += 8;
  return std::min(max, x);
}

int camera_start_y(int rows, int r) {
  const int max = std::max(0, (rows - 30) * 8);
  // Start row 40 of 60 gives 319 - 120 = 199, rounded down to 192; the limit is 240.
  return std::min(max, std::max(0, (8 * r - 1) - 120)) / 8 * 8;
}

RomContents prepare_rom(const ProjectDocument& project, const SceneRecord& scene) {
  RomContents rc;
  rc.scene = &scene;
  // A reference into rc, so the helpers that receive rc see and extend the same parameters.
  EngineParams& p = rc.params;
  const int images = static_cast<int>(project.assets.images.size());
  // 1-2: images and the scene's size.
  if (images > 255)
    throw UserError("背景图片过多（" + n(images) + " > 255），图案表 0 只放得下 255 枚 8×8 图案");
  if (scene.cols > 256) throw UserError("场景过宽（" + n(scene.cols) + " 格）：ROM 地图上限 256 格（8 屏）");
  if (scene.rows > 128) throw UserError("场景过高（" + n(scene.rows) + " 行）：ROM 地图上限 128 行");
  p.cols = scene.cols;
  p.rows = scene.rows;
  // A platformer when the scene or the project says so, as in the play-test.
  p.mode = scene.view == "platformer" || project.meta->mode == "platformer" ? "platformer" : "topdown";
  p.physics = project.meta->playerSetup.physics;
  p.respawnCurrent = project.meta->playerSetup.respawn.value_or("") == "current";

  // 3: sprite patterns.
  rc.plan = plan_sprite_patterns(project, scene);
  const int actions = static_cast<int>(rc.plan.actions.size());
  // The 32 actions bound the three-byte entries written to acttab further down.
  if (actions > 32)
    throw UserError("动作太多（" + n(actions) +
                    " > 32）：一张 ROM 的动作表只放得下 32 个动作，请减少这个场景里用到的精灵 / 动作数量");
  if (rc.plan.spritePatternCount > 255)
    throw UserError("精灵图案不够：动作总帧数 " + n(rc.plan.spritePatternCount) +
                    " > 255（图案表 1 只放得下 255 枚 8×8）");

  // 4: patterns, palettes and tile animations (each animated tile starts on its first frame).
  rc.chr = build_chr(project, rc.plan);
  rc.palettes = encode_palettes(project);
  // Must come before the map, which is encoded with the tiles assigned here.
  rc.animations = encode_tile_animations(project, project.assets.images);
  for (const TileAnimationEntry& a : rc.animations.entries) {
    // Frame numbers count from 1, so frame 3 is images[2]. An animation without frames, or one
    // naming a missing image, leaves its tile as build_chr made it.
    const int image = a.frames.empty() ? 0 : a.frames.front() - 1;
    if (image >= 0 && image < images)
      write_tile(rc.chr, kBackgroundTable, a.tile,
                 project.assets.images[static_cast<std::size_t>(image)]->pixels);
  }
  const int anims = static_cast<int>(rc.animations.entries.size());

  // 5: the map.
  rc.map = encode_scene_map(project, project.assets.images, scene, rc.animations.tiles);
  if (rc.map.mapLen > 8192)
    throw UserError("场景过大（" + n(scene.cols) + "×" + n(scene.rows) + "）：列调色板压缩后地图仍需 " +
                    n(rc.map.mapLen) +
                    " 字节，超出 PRG 可用空间（8192 字节）—— 多画些重复的列，或把场景改窄一点");
  p.dictCols = rc.map.dictCols;
  p.attrCols = rc.map.attrCols;
  p.solidBpr = rc.map.solidBpr;

  // 7: pop-ups and their tiles.
  p.popups = encode_popups(project);
  const bool popups = p.popups.count > 0;
  // With 10 images and 2 animations the solid tile is 13 and the 64 glyphs take 14 to 77. Both
  // numbers are set even without pop-ups.
  p.popSolid = images + anims + 1;
  p.popGlyphBase = images + anims + 2;

  // 8: the status bar.
  HudOptions hud_options;
  // A status bar in the background is allowed only when the scene fits on one screen and so does
  // not scroll.
  hud_options.backgroundAllowed = scene.cols <= 32 && scene.rows <= 30;
  hud_options.textRow = 1;
  p.hud = encode_status_bar(project, scene, hud_options);
  // Stays 0 for a background status bar, so hearts and cursor follow the sprite patterns directly.
  int sprite_hud_glyphs = 0;
  if (p.hud) {
    const int glyphs = static_cast<int>(p.hud->glyphs.size());
    if (p.hud->form == "bg") {
      // Starts behind the pop-up tiles: 10 images and 2 animations give 78 with pop-ups and 14
      // without. It must be set before the strip is encoded and the glyphs are drawn.
      p.hud->tileBase = images + anims + 2 + (popups ? 64 : 0);
      if (p.hud->tileBase + glyphs > 256)
        throw UserError("背景图案表放不下状态栏文字：图像 " + n(images) + " + 动画 " + n(anims) +
                        " + 状态栏 " + n(glyphs) + " > 256");
      p.hudStrip = encode_status_strip(*p.hud, rc.map, scene.cols, scene.rows);
      draw_hud_glyphs(rc.chr, kBackgroundTable, *p.hud);
    } else {
      p.hud->tileBase = rc.plan.spritePatternCount + 1;
      if (p.hud->tileBase + glyphs > 256)
        throw UserError("精灵图案不够画状态栏：精灵动作帧 " + n(rc.plan.spritePatternCount) + " + 状态栏 " +
                        n(glyphs) + " 个字符 > 256");
      sprite_hud_glyphs = glyphs;
      draw_hud_glyphs(rc.chr, kSpriteTable, *p.hud);
    }
  }

  // 6 and 9: players and hearts.
  plan_hearts(project, rc, sprite_hud_glyphs);

  // 10: the pop-up cursor.
  if (popups) {
    // 65 is the solid tile plus 64 glyphs; the last glyph lands in tile images + anims + 65.
    if (images + anims + 65 > 255)
      throw UserError("背景图案表放不下对话框字模：图像 " + n(images) + " + 动画 " + n(anims) +
                      " + 边框 1 + 字模 64 > 256");
    // Follows the two heart tiles, if any, so plan_hearts has to run first.
    p.popCursor = rc.plan.spritePatternCount + 1 + sprite_hud_glyphs + (p.hearts ? 2 : 0);
    if (p.popCursor > 255) throw UserError("精灵图案表放不下对话框游标");
    // There is one glyph set for all pop-ups, so the first one's palette decides the colour index
    // for the others too.
    const int c = brightest_colour(rc.palettes, p.popups.items.front().palette);
    write_solid_tile(rc.chr, kBackgroundTable, p.popSolid, c);
    // The 64 codes that the stored pop-up lines use; lower-case letters have no tile.
    for (char32_t ch = 32; ch <= 95; ++ch)
      write_glyph_tile(rc.chr, kBackgroundTable, p.popGlyphBase + static_cast<int>(ch - 32), ch, c, 0);
    write_glyph_tile(rc.chr, kSpriteTable, p.popCursor, U'>', c, 0);
  }

  // 11: scrolling and the map's other tables.
  p.scrollMode = scroll_mode_of(scene.cols, scene.rows);
  const bool vertical = p.scrollMode == "y";
  rc.attributes = vertical ? rc.map.pageAttributes : rc.map.attributes;
  p.attrRows = vertical ? rc.map.pages * 8 : rc.map.attrRows;
  if (rc.attributes.size() > 1024) throw UserError("属性表超出 PRG 可用空间");
  if (rc.map.solid.size() > 1024) throw UserError("实心位图超出 PRG 可用空间");

  // 12: start and camera.
  plan_start(project, scene, rc);

  // 13: variables.
  for (const auto& [name, value] : project.meta->vars) {
    // The same order and limit of 20 as in encode_popups, so the variable numbers inside choice
    // records also fit this list.
    if (rc.variables.size() >= 20) break;
    // The current size is the new variable's number, so the value must be stored before the name
    // is pushed. Only the low byte is kept: 300 becomes 44.
    rc.varinit[rc.variables.size()] = static_cast<std::uint8_t>(value & 0xFF);
    rc.variables.push_back(name);
  }
  p.varCount = static_cast<int>(rc.variables.size());

  // 14: audio, entities and shooting.
  p.audio = encode_audio(project, scene);
  // Collects the numbers by which entities refer to variables, pop-ups and sounds.
  EntityNumbering numbers;
  for (std::size_t i = 0; i < rc.variables.size(); ++i)
    numbers.variables[rc.variables[i]] = static_cast<int>(i);
  numbers.popups = p.popups.numbers;
  numbers.effects = p.audio.numbers;
  const int hud_slots = p.hud ? p.hud->spriteSlots : 0;
  // Player 2's sprite and hearts are reserved also when only a pop-up choice brings it in.
  const int heart_sprites = tw::heart_sprites(p);
  // The entity budget is what status bar and hearts leave of 63 sprites: 8 and 6 leave 49. It
  // never goes below 0.
  rc.entities =
      encode_entities(project, scene, numbers, std::max(0, 63 - hud_slots - heart_sprites), rc.plan);
  p.entCount = rc.entities.count;
  p.shooters = encode_shooters(project, rc.plan, rc.entities.exported);
  p.pshoot = encode_player_shot(project, rc.plan);

  // Actions and the hero.
  p.actionCount = actions;
  p.animCount = anims;
  // Three bytes per action, so action 2 fills bytes 6 to 8.
  for (int i = 0; i < actions && i < 32; ++i) {
    const ActionEntry& a = rc.plan.actions[static_cast<std::size_t>(i)];
    rc.acttab[static_cast<std::size_t>(3 * i)] = static_cast<std::uint8_t>(a.base);
    rc.acttab[static_cast<std::size_t>(3 * i + 1)] = static_cast<std::uint8_t>(a.frames);
    rc.acttab[static_cast<std::size_t>(3 * i + 2)] = static_cast<std::uint8_t>(a.wait);
  }
  // Without a hero action the three hero fields keep their defaults.
  if (rc.plan.heroAction) {
    const ActionEntry& hero = rc.plan.actions[static_cast<std::size_t>(*rc.plan.heroAction)];
    p.heroAction = *rc.plan.heroAction;
    p.heroTile = hero.base;
    p.heroCells = hero.tw * hero.th;
  }
  if (const SpriteRecord* hero = find_sprite(project, rc.plan.heroSpriteId)) p.heroAttr = hero->pal & 3;

  // 15: sprite memory.
  const int fixed = heart_sprites * 4 + hud_slots * 4 + player_slots(p) * 4;
  int entity_part = 0;
  const auto& widths = rc.entities.table("entw");
  const auto& heights = rc.entities.table("enth");
  // An entity costs four bytes per 8x8 cell, so one of 2x2 cells takes 16.
  for (std::size_t i = 0; i < widths.size(); ++i) entity_part += 4 * widths[i] * heights[i];
  if (fixed + entity_part > 256)
    throw UserError("实体画不下了：" + n(rc.entities.count) + " 只实体需要 " + n(entity_part) +
                    " 字节 OAM（从 " + n(fixed) + " 开始），超出 256 字节，请减少实体数量或缩小精灵尺寸");
  p.oamBullet = fixed + entity_part;
  // Eight bullets need 32 bytes behind the entities, so oamBullet may be at most 224. This is
  // checked only when an entity or the player can shoot.
  if ((!p.shooters.records.empty() || p.pshoot) && p.oamBullet + 32 > 256)
    throw UserError("子弹画不下了：实体 OAM 从 " + n(p.oamBullet) +
                    " 开始，再加 8 颗子弹会超出 256 字节，请减少实体 / 状态栏数量");

  // 16: the start menu.
  auto menu = p.popups.numbers.find(project.meta->startMenu);
  // -1 also results when the chosen menu is a pop-up that was left out of the ROM, since it then
  // has no number.
  p.startMenu = menu == p.popups.numbers.end() ? -1 : menu->second;

  // The tiles each pattern table uses, counted from tile 0.
  int bg_last = images + anims + (popups ? 65 : 0);
  int spr_last = rc.plan.spritePatternCount;
  if (p.hud && p.hud->form == "bg")
    bg_last = std::max(bg_last, p.hud->tileBase + static_cast<int>(p.hud->glyphs.size()) - 1);
  if (p.hud && p.hud->form != "bg") spr_last = std::max(spr_last, p.hud->tileBase + sprite_hud_glyphs - 1);
  // The empty heart has the higher of the two heart tiles.
  if (p.hearts) spr_last = std::max(spr_last, p.hearts->empty);
  if (popups) spr_last = std::max(spr_last, p.popCursor);
  // The highest tile in use plus one, because tile 0 counts as well.
  p.chrBgTiles = std::min(256, bg_last + 1);
  p.chrSprTiles = std::min(256, spr_last + 1);

  // Counts the scene's windows that are neither the status bar nor pop-ups; entries whose window
  // is not found are skipped.
  for (const SceneWindow& w : scene_windows(project, scene)) {
    if (!w.window) continue;
    const bool hud = p.hud && w.window->id == p.hud->window;
    if (!hud && !w.window->popup) ++rc.windowSlots;
  }
  return rc;
}

}  // namespace tw
