// The entity, shooting, status-bar, pop-up and audio tables of a published scene, with the
// cases where the published game keeps to the play-test's numbers or mends a cut.
#include <gtest/gtest.h>

#include <set>

#include "core/audio/pitch.h"
#include "core/model/builders.h"
#include "core/publish/rom_contents.h"
#include "core/util/user_error.h"
#include "rom_fixtures.h"

namespace tw {
namespace {

using testing_rom::first_scene;
using testing_rom::shaped_project;

// The default effects are removed so that the effect and flag tables show just what a test sets.
// Everything else keeps the defaults of a new coin.
EntityRecord coin(const ProjectDocument& doc, int c = 5, int r = 5) {
  EntityRecord e = new_entity(doc, "coin", c, r);
  e.effects.clear();
  return e;
}

TriggerEffect fx_var(const std::string& var, int amount) {
  TriggerEffect fx;
  fx.type = "var";
  fx.var = var;
  fx.amount = amount;
  return fx;
}

// Runs the whole preparation for the first scene, not a single encoder, so limits and addresses
// that depend on other parts of the ROM are included.
RomContents contents(const ProjectDocument& doc) {
  return prepare_rom(doc, first_scene(doc));
}

TEST(RomEntities, TableCases) {
  ProjectDocument doc = shaped_project(64, 30);
  // The sole variable gets number 0, which the entfxv cases rely on: a known name gives 0, an
  // unknown one 0xFF.
  doc.meta.edit().vars = {{"coins", 0}};
  SceneRecord& scene = doc.scenes[0].edit();
  struct Case {
    std::function<void(EntityRecord&)> set;
    const char* table;
    int want;
  };
  // Each row sets one entity and reads one table. Times are in tenths of a second, so 30 s would
  // be 300 and is held at 255. Speeds are in 1/32 pixel: 0.75 gives 24, and 9 is first held at 4,
  // giving 128. Column 40 lies at pixel 320, whose high byte is 1. An amount of -200 is held at
  // -128, which is 0x80, instead of being cut to its low byte 0x38.
  const Case cases[] = {
      {[](EntityRecord& e) { e.moveSec = 2, e.restSec = 0; }, "entmv10", 0},  // never rests
      {[](EntityRecord& e) { e.moveSec = 2, e.restSec = 0; }, "entrst10", 0},
      {[](EntityRecord& e) { e.moveSec = 1.5, e.restSec = 30; }, "entrst10", 255},
      // A phase shorter than 0.05 s still ends: at least one tenth.
      {[](EntityRecord& e) { e.moveSec = 0.04, e.restSec = 0.04; }, "entmv10", 1},
      {[](EntityRecord& e) { e.moveSec = 0.04, e.restSec = 0.04; }, "entrst10", 1},
      {[](EntityRecord& e) { e.speed = 0.75; }, "entspd", 24},
      // As fast as the play-test moves it (up to 4 pixels a frame).
      {[](EntityRecord& e) { e.speed = 1.5; }, "entspd", 48},
      {[](EntityRecord& e) { e.speed = 9; }, "entspd", 128},
      {[](EntityRecord& e) { e.range = 40; }, "entrng", 15},
      {[](EntityRecord& e) { e.r = 0; }, "entyl", 0},
      {[](EntityRecord& e) { e.c = 40; }, "entxh", 1},
      {[](EntityRecord& e) { e.behavior = "orbit"; }, "entbeh", 7},
      {[](EntityRecord& e) { e.spawn = 9; }, "entattr", 0x90 | 2},
      {[](EntityRecord& e) { e.solid = true, e.danger = true; }, "entflg", 3},
      {[](EntityRecord& e) { e.effects = {fx_var("coins", -200)}; }, "entfxa", 0x80},
      {[](EntityRecord& e) { e.effects = {fx_var("coins", 1)}; }, "entfxv", 0},
      {[](EntityRecord& e) { e.effects = {fx_var("nope", 1)}; }, "entfxv", 0xFF},
      // The play-test removes the entity after its touch in these vanish modes.
      {[](EntityRecord& e) {
         TriggerEffect fx = fx_var("coins", 1);
         fx.once = false;
         e.effects = {fx};
         e.vanish = "now";
       },
       "entfxo", 1},
      {[](EntityRecord& e) {
         // The same repeating effect without a vanish mode. It stays repeatable, which shows that
         // the 1 in the row above comes from vanish and not from the effect.
         TriggerEffect fx = fx_var("coins", 1);
         fx.once = false;
         e.effects = {fx};
       },
       "entfxo", 0},
      {[](EntityRecord& e) {
         // The spawn number sits above the two low flag bits: 4 << 2 is 16, and with 0x40 the byte
         // becomes 0x50. The low bits stay clear because the loop below turns solid off.
         TriggerEffect fx;
         fx.type = "spawn";
         fx.spawn = 4;
         fx.once = true;
         e.effects = {fx};
       },
       "entflg", (4 << 2) | 0x40},
      {[](EntityRecord& e) {
         // A spawn point in another scene leaves no trace in the flags. The check after the loop
         // shows that such an effect is counted instead.
         TriggerEffect fx;
         fx.type = "spawn";
         fx.sceneId = "sc_elsewhere";
         e.effects = {fx};
       },
       "entflg", 0},
  };
  for (const Case& k : cases) {
    EntityRecord e = coin(doc);
    // Must come before k.set: it clears a flag that would otherwise show up in the entflg rows,
    // and the solid row still has to be able to turn it on again.
    e.solid = false;
    k.set(e);
    // Replaces the list instead of adding to it, so the entity under test has index 0 in every
    // table.
    scene.entities = {e};
    const RomContents rc = contents(doc);
    ASSERT_EQ(rc.entities.count, 1);
    EXPECT_EQ(rc.entities.table(k.table).at(0), k.want) << k.table;
  }
  TriggerEffect away;
  away.type = "spawn";
  away.sceneId = "sc_elsewhere";
  EntityRecord e = coin(doc);
  e.effects = {away};
  scene.entities = {e};
  EXPECT_EQ(contents(doc).entities.crossSceneTeleports, 1);
}

TEST(RomEntities, ExportListLimitAndActions) {
  ProjectDocument doc = shaped_project(64, 30);
  SceneRecord& scene = doc.scenes[0].edit();
  EntityRecord lost = coin(doc, 1, 1);
  // An entity whose sprite does not exist is left out before the limit applies. It is not among
  // the 7 reported either: 70 coins less 63 exported is 7, whereas counting this one would give 8.
  lost.spriteId = "sp_missing";
  scene.entities.push_back(lost);
  // The remainder keeps the columns inside the 64-column map; the last ten coins share their
  // places with the first ten, which does not matter here.
  for (int i = 0; i < 70; ++i) scene.entities.push_back(coin(doc, i % 60, 3));
  const RomContents rc = contents(doc);
  EXPECT_EQ(rc.entities.count, 63);
  EXPECT_EQ(rc.entities.notExported, 7);
  EXPECT_EQ(rc.entities.ids.front(), scene.entities[1].id);
  for (const auto& t : rc.entities.tables) EXPECT_EQ(t.size(), 63u);
  // 4 + 63 * 4 is 256, the full size of sprite memory with its 64 entries of 4 bytes, so the
  // highest entity count leaves no entry free behind the entities.
  EXPECT_EQ(rc.params.oamBullet, 4 + 63 * 4);
  // The coin's default action among the plan's actions.
  EXPECT_EQ(rc.entities.table("enttile")[0], rc.plan.bySprite.at("coin").front().number);
  EXPECT_EQ(rc.entities.table("entactm")[0], 0xFF);
}

TEST(RomShooters, RecordsAndPlayerShot) {
  ProjectDocument doc = shaped_project(64, 30);
  SceneRecord& scene = doc.scenes[0].edit();
  for (int i = 0; i < 9; ++i) {
    EntityRecord e = coin(doc, i, 2);
    e.shoot.on = true;
    // Both ends of the speed range in one list: 0 is raised to 1 in the first record, and 9 is
    // lowered to 4 in the others. The ninth shooter exceeds the eight records and is counted as
    // skipped.
    e.shoot.speed = i == 0 ? 0 : 9;
    e.shoot.mode = "down";
    e.shoot.dx = 5;
    e.shoot.dy = 2;
    e.shoot.burst = 3;
    scene.entities.push_back(e);
  }
  doc.meta.edit().playerShoot.on = true;
  const RomContents rc = contents(doc);
  const ShooterRecords& s = rc.params.shooters;
  ASSERT_EQ(s.records.size(), 8u);
  EXPECT_EQ(s.skipped, 1);
  EXPECT_EQ(s.records[0][0], 0);
  EXPECT_EQ(s.records[0][2], 1);  // speed 0 fires at 1
  EXPECT_EQ(s.records[1][2], 4);
  EXPECT_EQ(s.records[0][5], 5);
  // The two offsets share one byte, dx in the high half and dy in the low half: 5 and 2 give 0x52.
  EXPECT_EQ(s.records[0][7], 0x52);
  EXPECT_EQ(s.bursts[0], 3);
  ASSERT_TRUE(rc.params.pshoot);
  EXPECT_EQ(rc.params.pshoot->flags & 0x40, 0x40);
  // Both use the same bullet art: one pattern.
  EXPECT_EQ(rc.params.pshoot->tile, s.records[0][1]);
}

// The default size of 32 by 2 tiles is that of a full-width status strip, hence the 64 tiles
// expected further down.
UiWindowRecord window(const std::string& id, const std::string& kind, const std::string& text, int w = 32,
                      int h = 2) {
  UiWindowRecord u;
  u.id = id;
  u.name = id;
  u.kind = kind;
  u.text = text;
  u.w = w;
  u.h = h;
  return u;
}

// The scene shows this one window and nothing else. The number of columns picks the form: 32 fit
// the screen and give the background strip, while 64 scroll and give sprites. A variable's
// position in vars is its number.
ProjectDocument with_hud(int cols, int rows, const std::string& text,
                         std::vector<std::pair<std::string, int>> vars) {
  ProjectDocument doc = shaped_project(cols, rows);
  doc.meta.edit().vars = std::move(vars);
  doc.assets.ui = {Cow<UiWindowRecord>(window("ui_bar", "hud", text))};
  doc.scenes[0].edit().ui = {UiSlot{"su_1", "ui_bar", 0, 0}};
  return doc;
}

TEST(RomStatusBar, DigitsGlyphsAndForms) {
  // A field asking for 4 digits shows 3; the digits follow the text's own glyphs even when the
  // text holds a "1".
  ProjectDocument doc = with_hud(32, 30, "HP1 $hp:4", {{"hp", 7}});
  RomContents rc = contents(doc);
  ASSERT_TRUE(rc.params.hud);
  HudEncoding h = *rc.params.hud;
  EXPECT_EQ(h.form, "bg");
  EXPECT_EQ(h.digits, 3);
  EXPECT_EQ(h.variable, 0);
  // The text itself needs four glyphs, in order of first use after the space. The ten digits
  // follow as an unbroken run from index 4, so a digit's tile can be found by addition; the price
  // is that "1" is there twice.
  EXPECT_EQ(h.glyphs,
            (std::vector<std::string>{" ", "H", "P", "1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(h.digitBase, 4);
  // "HP1 " takes four slots and the number three, since the requested width of 4 is cut to 3. The
  // digit field counts places from the right: slot 4 holds the hundreds, slot 6 the ones. The
  // value 7 is drawn as 007.
  ASSERT_EQ(h.slots.size(), 7u);
  EXPECT_EQ(h.slots[4].digit, 2);
  EXPECT_EQ(h.slots[6].digit, 0);
  EXPECT_EQ(h.slots[6].ch, "7");
  EXPECT_EQ(h.slots[0].r, 1);  // the background strip's text row
  ASSERT_TRUE(rc.params.hudStrip);
  const StatusStrip& s = *rc.params.hudStrip;
  EXPECT_EQ(s.address, 0xA000 + rc.map.mapLen);
  EXPECT_EQ(s.tiles.size(), 64u);
  // Offsets into the 64 tiles: the text is on the second row, so slot 4 lies at 32 + 4 = 36. The
  // ones digit at 38 shows a 7, which is glyph 4 + 7 = 11 from the tile base.
  EXPECT_EQ(s.digitOffsets, (std::vector<int>{36, 37, 38}));
  EXPECT_EQ(s.tiles[38], h.tileBase + h.digitBase + 7);
  EXPECT_EQ(s.tiles[0], h.tileBase);

  // Values outside a byte show their low byte (300 -> 044, -1 -> 255).
  for (auto [value, want] : {std::pair{300, "4"}, std::pair{-1, "5"}}) {
    // The last digit is enough to tell the results apart: 300 cut to its low byte is 44 and ends
    // in 4, while an uncut 300 would end in 0.
    ProjectDocument d = with_hud(32, 30, "$n", {{"n", value}});
    EXPECT_EQ(contents(d).params.hud->slots.back().ch, want);
  }
  // A scrolling scene uses the sprite form: 8 columns, at most 16 characters.
  doc = with_hud(64, 30, "SCORE 000000   HP 03", {});
  h = *contents(doc).params.hud;
  EXPECT_EQ(h.form, "spr");
  EXPECT_EQ(h.spriteSlots, 16);
  // Slot 8 is the first one of the second line, as a line holds 8 characters. The text has 20
  // characters, so the last four are dropped and reported in a note.
  EXPECT_EQ(h.slots[8].r, 1);
  EXPECT_EQ(h.notes, std::vector<std::string>{"状态栏文字超过 16 个字符，ROM 里只显示前 16 个"});
  doc = with_hud(32, 30, "生命 $nope", {});
  h = *contents(doc).params.hud;
  EXPECT_EQ(h.notes, (std::vector<std::string>{"状态栏里有 8×8 点阵画不出的字符（生命），会显示成空白格",
                                               "状态栏里的变量没对上，数字不会随游戏变化"}));
}

TEST(RomStatusBar, StripAttributesPastTheMapRow) {
  // 20 columns: 5 attribute bytes in the map's first row; bytes 5-7 of the strip take 0 there.
  ProjectDocument doc = with_hud(20, 30, "A", {});
  doc.assets.ui[0].edit().pal = 2;
  const RomContents rc = contents(doc);
  const StatusStrip& s = *rc.params.hudStrip;
  for (int v = 0; v < 8; ++v) {
    // One attribute byte covers 4 by 4 tiles, and the strip is two tiles high, so it owns just the
    // low half of each byte. Palette 2 for both upper quarters gives 2 | 8; the high half must
    // keep the map's colours for the rows below the strip. Past attrCols the index would leave the
    // map's first row.
    const int map = v < rc.map.attrCols ? rc.map.attributes[v] : 0;
    EXPECT_EQ(s.attributes[v], (map & 0xF0) | 2 | 8) << v;
  }
}

// Empties the project's windows first, so that the position in the given list is also the number
// of the pop-up, and marks each window as a pop-up whatever its kind.
ProjectDocument with_popups(std::vector<UiWindowRecord> windows) {
  ProjectDocument doc = shaped_project(32, 30);
  doc.assets.ui.clear();
  for (auto& w : windows) {
    w.popup = true;
    doc.assets.ui.push_back(Cow<UiWindowRecord>(w));
  }
  return doc;
}

TEST(RomPopups, TextChoicesAndLayout) {
  UiWindowRecord a = window("ui_a", "textbox", "hello\nHELLO");
  UiWindowRecord b = window("ui_b", "menu", "");
  for (int i = 0; i < 30; ++i) b.text += "L" + std::to_string(i) + (i < 29 ? "\n" : "");
  b.choices = {ChoiceRecord{"1 PLAYER", {"players", "", 1, 1}},
               ChoiceRecord{"2 PLAYERS", {"players", "", 1, 2}}, ChoiceRecord{"MORE", {"var", "gone", 5, 2}}};
  ProjectDocument doc = with_popups({a, b});
  const RomContents rc = contents(doc);
  const PopupEncoding& p = rc.params.popups;
  ASSERT_EQ(p.count, 2);
  // The font has 64 glyphs starting at the space, which ends before the lower-case letters. Each
  // of the five in "hello" turns into "?", and the note at the end counts the same five.
  EXPECT_EQ(p.items[0].lines, (std::vector<std::string>{"?????", "HELLO"}));
  EXPECT_EQ(p.items[1].lines.size(), 24u);  // three choices and 30 lines
  EXPECT_EQ(p.items[1].choices, 3);
  const auto& bytes = p.bytes;
  // Headers are 16 bytes each and hold addresses low byte first. Room for four headers is reserved
  // even with two pop-ups, so the first text starts 64 bytes into the area at 0xC880.
  const int text = bytes[6] | bytes[7] << 8;
  EXPECT_EQ(text, 0xC880 + 64);
  // The length 12 is spelled out because the final zero byte belongs to the comparison; without it
  // the literal would end before that byte.
  EXPECT_EQ(std::string(bytes.begin() + 64, bytes.begin() + 64 + 12), std::string("?????\nHELLO\0", 12));
  const int records = bytes[16 + 8] | bytes[16 + 9] << 8;
  // Turns the address from the second header back into an index into bytes. From there the choice
  // records follow each other every 32 bytes, which is why the checks below step by 32 and 64.
  const std::size_t r0 = static_cast<std::size_t>(records - 0xC880);
  EXPECT_EQ(bytes[r0], 8);
  EXPECT_EQ(bytes[r0 + 27], 2);
  EXPECT_EQ(bytes[r0 + 28], 1);  // a count of 0 plays alone, 5 plays two
  EXPECT_EQ(bytes[r0 + 32 + 28], 2);
  EXPECT_EQ(bytes[r0 + 64 + 27], 0);  // a variable that the ROM does not have: close only
  EXPECT_EQ(bytes[r0 + 26], 32);
  EXPECT_EQ(p.notes, (std::vector<std::string>{
                         "弹窗「ui_b」有个选项要改没建的变量 gone，ROM 里只关闭",
                         "弹窗文字里有 5 个非 ASCII 字符（中文等），ROM 的点阵字库画不出来，会显示成「?」"}));
  // Glyph and border tiles in the text colour.
  EXPECT_EQ(rc.params.popSolid, static_cast<int>(doc.assets.images.size()) + rc.params.animCount + 1);
}

// The pixel value of (x, y) in tile n of the table at base.
int pixel(const std::vector<std::uint8_t>& chr, int base, int n, int x, int y) {
  const int at = base + n * 16;
  // A tile has two bit planes of 8 bytes, one after the other. Bit 7 is the leftmost pixel, and
  // the second plane supplies the high bit: with 0x80 in both planes' first byte, pixel (0, 0) is
  // 3.
  return ((chr[at + y] >> (7 - x)) & 1) | (((chr[at + 8 + y] >> (7 - x)) & 1) << 1);
}

TEST(RomGlyphTiles, PopupAndStatusBarTilesInTheirColours) {
  ProjectDocument doc = with_popups({window("ui_a", "textbox", "HI")});
  doc.assets.ui.push_back(Cow<UiWindowRecord>(window("ui_bar", "hud", "A$v")));
  doc.meta.edit().vars = {{"v", 5}};
  doc.scenes[0].edit().ui = {UiSlot{"su_1", "ui_bar", 0, 0}};
  const RomContents rc = contents(doc);
  const EngineParams& p = rc.params;
  const int c = brightest_colour(rc.palettes, 0);
  // Each set collects the colours found over all 64 pixels of a tile, so a test can say which
  // colours occur without fixing the shape of the glyph.
  std::set<int> border, glyph_a, cursor, hud_space, hud_a;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      border.insert(pixel(rc.chr, 0, p.popSolid, x, y));
      glyph_a.insert(pixel(rc.chr, 0, p.popGlyphBase + ('A' - 32), x, y));
      // The cursor is looked up in the second pattern table, 256 tiles of 16 bytes further on; the
      // other tiles are read from the first table at 0.
      cursor.insert(pixel(rc.chr, 4096, p.popCursor, x, y));
      hud_space.insert(pixel(rc.chr, 0, p.hud->tileBase, x, y));
      hud_a.insert(pixel(rc.chr, 0, p.hud->tileBase + p.hud->glyphOf.at("A"), x, y));
    }
  EXPECT_EQ(border, std::set<int>{c});
  EXPECT_EQ(glyph_a, (std::set<int>{0, c}));
  EXPECT_EQ(cursor, (std::set<int>{0, c}));
  EXPECT_EQ(hud_space, std::set<int>{1});  // an opaque box
  EXPECT_EQ(hud_a, (std::set<int>{1, 3}));
  // The background status bar's glyphs come after the pop-ups' 64.
  EXPECT_EQ(p.hud->tileBase, p.popGlyphBase + 64);
}

TEST(RomPopups, APopupThatDoesNotFitWholeStaysOut) {
  std::vector<UiWindowRecord> windows;
  for (int i = 0; i < 5; ++i) {
    UiWindowRecord w = window("ui_" + std::to_string(i), "textbox", "");
    // Each text takes 27 lines of 26 letters plus a line end, and a closing zero: 27 * 27 + 1 =
    // 730 bytes. The overflow note counts the four pop-ups allowed by number, 64 + 4 * 730 = 2984,
    // even though two of them are stored.
    for (int l = 0; l < 27; ++l) w.text += std::string(26, 'A' + i) + "\n";
    windows.push_back(w);
  }
  const RomContents rc = contents(with_popups(windows));
  const PopupEncoding& p = rc.params.popups;
  EXPECT_EQ(p.count, 2);  // 64 + 2 x 730 bytes fit, a third would reach 2254
  EXPECT_EQ(p.numbers.count("ui_2"), 0u);
  EXPECT_EQ(p.bytes[32 + 6], 0);  // no header points past the area
  EXPECT_EQ(p.bytes.size(), 1920u);
  EXPECT_EQ(p.notes,
            (std::vector<std::string>{"弹窗数据超过 PRG 可用空间（2984 > 1920 字节），后面的会被截断",
                                      "弹出型界面超过 4 块，只有前 4 块会进 ROM"}));
}

TEST(RomPopups, BrightestColour) {
  std::array<std::uint8_t, 32> pal{};
  pal[1] = 0x0F, pal[2] = 0x30, pal[3] = 0x30;
  EXPECT_EQ(brightest_colour(pal, 0), 2);  // equal luma: the lower number
  // Palette 1 begins at entry 4, so these are its colours 1 to 3. The result is the number within
  // the palette, 3, not the index 7.
  pal[5] = 0x01, pal[6] = 0x11, pal[7] = 0x21;
  EXPECT_EQ(brightest_colour(pal, 1), 3);
}

TEST(RomAudio, AreaLayoutAndEffects) {
  ProjectDocument doc = shaped_project(32, 30);
  std::vector<Cow<AudioRecord>> audio;
  AudioRecord music;
  music.id = "au_m";
  music.name = "曲";
  music.kind = "bgm";
  music.tracks.p1 = "C4:4 D4:4";
  music.tracks.tri = "C3:8";
  audio.push_back(Cow<AudioRecord>(music));
  // One effect more than the eight that fit, so that the last, au_e8, must be missing from the
  // numbers.
  for (int i = 0; i < 9; ++i) {
    AudioRecord e;
    e.id = "au_e" + std::to_string(i);
    e.name = "音效" + std::to_string(i);
    e.kind = "sfx";
    e.tracks.p1 = "C5:1 E5:1";
    audio.push_back(Cow<AudioRecord>(e));
  }
  doc.assets.audio = audio;
  doc.scenes[0].edit().bgm = "au_m";
  const AudioEncoding a = contents(doc).params.audio;
  ASSERT_TRUE(a.hasAudio);
  const PeriodTable periods = period_table();
  // The area opens with the note periods split into 60 low and then 60 high bytes. The music
  // header therefore starts at 120 and the first effect's entry at 131.
  EXPECT_EQ(std::vector<std::uint8_t>(a.bytes.begin(), a.bytes.begin() + 60), periods.low);
  EXPECT_EQ(std::vector<std::uint8_t>(a.bytes.begin() + 60, a.bytes.begin() + 120), periods.high);
  const std::size_t h = 120;
  EXPECT_EQ(a.bytes[h] | a.bytes[h + 1] << 8, kAudioSteps);
  ASSERT_TRUE(a.music);
  EXPECT_EQ(a.bytes[h + 2], a.music->steps);
  EXPECT_EQ(a.bytes[h + 9], 1);     // the triangle plays
  EXPECT_EQ(a.effects.size(), 8u);  // the 9th effect is not in the ROM
  EXPECT_EQ(a.numbers.count("au_e8"), 0u);
  const std::size_t e0 = 131;
  // Step data follow one another: the music's four tracks come first at one byte a step, then the
  // effects, so the first effect starts 4 * steps after kAudioSteps. Eight effects of 4 bytes end
  // the area, which gives the total size checked next.
  EXPECT_EQ(a.bytes[e0] | a.bytes[e0 + 1] << 8, kAudioSteps + 4 * a.music->steps);
  EXPECT_EQ(a.bytes.size(),
            static_cast<std::size_t>(kAudioSteps - kAudioBase + 4 * a.music->steps + 8 * 2 * 2));
  // Without music or effects there is no audio area.
  doc.assets.audio.clear();
  EXPECT_FALSE(contents(doc).params.audio.hasAudio);
}

}  // namespace
}  // namespace tw
