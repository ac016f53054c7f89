// The generated engine program: its byte tables, its named numbers, its RAM map, and that every
// in-range set of parameters assembles (with ours and with ca65 + ld65 to the same bytes).
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "ca65_tools.h"
#include "core/model/builders.h"
#include "core/model/document.h"
#include "core/publish/assembler.h"
#include "core/publish/db_lines.h"
#include "core/publish/generate_engine.h"
#include "core/publish/rom_contents.h"
#include "engine_layouts.h"
#include "rom_fixtures.h"

namespace tw {
namespace {

// 33 bytes is the smallest input that fills two lines and spills one byte onto a third. The values
// wrap at 256, so the last one, 32 * 9 = 288, is stored as 32 and printed as $20.
TEST(DbLines, SixteenBytesALine) {
  EXPECT_TRUE(db_lines({}).empty());
  EXPECT_EQ(db_lines({0x20, 0x0F, 0xFF}), std::vector<std::string>{"  .db $20,$0F,$FF"});
  std::vector<std::uint8_t> bytes(33);
  for (int i = 0; i < 33; ++i) bytes[i] = static_cast<std::uint8_t>(i * 9);
  auto lines = db_lines(bytes);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 14), "  .db $00,$09,");
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '$'), 16);
  EXPECT_EQ(lines[2], "  .db $20");
}

// In-range parameters drawn at random: sizes, modes, counts and the optional areas.
EngineParams random_params(std::mt19937& rng) {
  // Both ends of the range can be drawn. Each call advances the shared generator, so adding,
  // removing or reordering a pick changes the later fields and the cases that follow it under the
  // same seed.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  EngineParams p;
  p.cols = pick(1, 256);
  p.rows = pick(1, 128);
  // Set before the fields below because attrRows, maxCamY, rowBase, initCamy and the auto-scroll
  // direction all branch on it.
  p.scrollMode = scroll_mode_of(p.cols, p.rows);
  p.dictCols = pick(1, std::min(p.cols, 60));
  p.attrCols = (p.cols + 3) / 4;
  p.attrRows = p.scrollMode == "y" ? 16 : (p.rows + 3) / 4;
  p.solidBpr = (p.cols + 7) / 8;
  p.maxCam = std::max(0, (p.cols - 32) * 8);
  // Vertical camera travel is capped at 240 pixels: 50 rows give (50 - 30) * 8 = 160, while 128
  // rows would give 784 and are held at 240.
  p.maxCamY = p.scrollMode == "y" ? std::min(240, std::max(0, (p.rows - 30) * 8)) : 0;
  p.spawnX = pick(0, p.cols * 8 - 1);
  p.spawnY = pick(0, std::max(0, p.rows * 8 - 8));
  // A tall map that scrolls sideways shows either its top or its bottom, chosen by the final 0 or
  // 1. The base is rounded down to a multiple of four rows: 45 rows give 15 / 4 * 4 = 12, so
  // initCamy below becomes 96.
  p.rowBase = p.scrollMode == "x" ? std::max(0, p.rows - 30) / 4 * 4 * pick(0, 1) : 0;
  // Rounded down to a multiple of 8 so that the camera starts on a whole tile column; a draw of 45
  // becomes 40.
  p.initCamx = pick(0, p.maxCam) / 8 * 8;
  p.initCamy = p.scrollMode == "x" ? p.rowBase * 8 : pick(0, p.maxCamY);
  // The floor of 8 matters for maps of one or two rows: a single row would otherwise give 0.
  p.maxSprY = std::max(8, p.rows * 8 - 8);
  p.mode = pick(0, 1) ? "platformer" : "topdown";
  p.players = pick(1, 2);
  p.lives = pick(0, 4);
  if (p.lives) p.hearts = HeartParams{200, 201, 3};
  p.varCount = pick(0, 20);
  p.animCount = pick(0, 8);
  p.actionCount = pick(0, 32);
  p.entCount = pick(0, 63);
  // -1 stands for no action. Any other value stays below actionCount, so the hero can't refer to
  // an action that isn't there.
  p.heroAction = p.actionCount ? pick(-1, p.actionCount - 1) : -1;
  p.heroTile = pick(0, 255);
  p.heroCells = pick(1, 16);
  p.respawnCurrent = pick(0, 1);
  // Auto-scroll needs a camera that can move, so a one-screen map never gets it. The coin flip
  // comes first in the condition and is therefore drawn even for those maps. Speeds run from 0.25
  // to 4 in quarter steps.
  if (pick(0, 1) && (p.maxCam > 0 || p.maxCamY > 0)) {
    static const char* dirs_x[] = {"right", "left"};
    static const char* dirs_y[] = {"down", "up"};
    p.autoScroll =
        AutoScrollParams{p.scrollMode == "x" ? dirs_x[pick(0, 1)] : dirs_y[pick(0, 1)], pick(1, 16) * 0.25};
  }
  if (pick(0, 1)) {
    HudEncoding h;
    h.form = pick(0, 1) ? "bg" : "spr";
    h.spriteSlots = h.form == "bg" ? 0 : pick(1, 16);
    h.variable = pick(-1, 19);
    const int cells = h.form == "bg" ? pick(0, 6) : h.spriteSlots;
    // The last cells become digits numbered down to 0 for the ones, and the rest get -1 for fixed
    // text. With 6 cells and 3 digits, cells 3, 4 and 5 get 2, 1 and 0. If there are fewer cells
    // than digits, all of them become digits.
    for (int i = 0, digits = pick(0, 3); i < cells; ++i)
      h.slots.push_back(
          HudSlot{i % 8, h.form == "bg" ? 1 : i / 8, "A", i >= cells - digits ? cells - 1 - i : -1});
    p.hud = h;
  }
  p.popups.count = pick(0, 4);
  // Like heroAction, -1 means none, and a real index exists only when there is at least one
  // pop-up.
  p.startMenu = p.popups.count ? pick(-1, p.popups.count - 1) : -1;
  p.audio.hasAudio = pick(0, 1);
  if (p.audio.hasAudio && pick(0, 1)) p.audio.music = MusicSummary{};
  for (int i = pick(0, 8); i > 0; --i) p.shooters.records.push_back({});
  if (pick(0, 1)) {
    PlayerShot shot;
    shot.followMove = pick(0, 1);
    p.pshoot = shot;
  }
  p.physics.autoRun = pick(0, 1);
  p.oamBullet = pick(4, 224);
  p.chrBgTiles = pick(1, 256);
  p.chrSprTiles = pick(1, 256);
  return p;
}

// The fixed seed makes a failing case number reproducible. Each case is checked for stable text,
// unique labels, size, the common routines, and the optional routines its parameters call for.
TEST(GenerateEngine, RandomParametersAlwaysAssemble) {
  std::mt19937 rng(15);
  for (int i = 0; i < 150; ++i) {
    const EngineParams p = random_params(rng);
    const std::string text = generate_engine(p);
    EXPECT_EQ(text, generate_engine(p)) << "same parameters, same text";
    // Every label once: a second definition would silently move the first one's callers.
    std::set<std::string> labels;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      // Only a name at the start of a line, directly followed by a colon, counts as a label. A
      // constant whose trailing comment holds a colon gets this far, but the text before that
      // colon contains a space or "=", so the check below drops it.
      const auto colon = line.find(':');
      if (line.empty() || line[0] == ' ' || line[0] == ';' || colon == std::string::npos) continue;
      const std::string label = line.substr(0, colon);
      if (label.find_first_of(" =") == std::string::npos) {
        EXPECT_TRUE(labels.insert(label).second) << "case " << i << ": " << label << " defined twice";
      }
    }
    AssemblyResult r;
    ASSERT_NO_THROW(r = assemble(text)) << "case " << i;
    EXPECT_LE(r.bytes.size(), 8192u);
    for (const char* label :
         {"reset", "nmi", "irq", "main", "tiletest", "shr3", "setscroll", "bgfill", "oaminit",
          "calccol", "calcy", "fillnt", "animtick", "updateoam", "readpad"})
      EXPECT_TRUE(r.symbols.count(label)) << label;
    // Optional routines are checked in both directions: present when the parameters need them and
    // absent otherwise, so that unused code doesn't take up room in the 8 KB. prepcol and preprow
    // exclude each other, as do autoscroll and followcam.
    EXPECT_EQ(r.symbols.count("prepcol"), p.scrollMode == "x" ? 1u : 0u);
    EXPECT_EQ(r.symbols.count("preprow"), p.scrollMode == "y" ? 1u : 0u);
    EXPECT_EQ(r.symbols.count("autoscroll"), p.autoScroll ? 1u : 0u);
    EXPECT_EQ(r.symbols.count("followcam"), p.autoScroll ? 0u : 1u);
    EXPECT_EQ(r.symbols.count("audioinit"), p.audio.hasAudio ? 1u : 0u);
    EXPECT_EQ(r.symbols.count("popen"), p.popups.count ? 1u : 0u);
  }
}

// The largest layouts (every routine, the tallest and the widest maps, every combination of
// the choices between routines) must fit the 8 KB of code below the map data: the build
// refuses a ROM whose program is longer. bench_engine_size prints the figures.
TEST(GenerateEngine, LargestLayoutsFitTheCodeArea) {
  // This runs 690 layouts: 60 for the one-screen size and 90 for each of the seven scrolling
  // sizes. The name printed on failure spells out the choices that led to it.
  for (const auto& layout : engine_layouts::extreme_layouts()) {
    AssemblyResult r;
    ASSERT_NO_THROW(r = assemble(generate_engine(layout.params))) << layout.name;
    EXPECT_LE(r.bytes.size(), 8192u) << layout.name;
  }
}

TEST(GenerateEngine, EveryParameterIsANamedConstant) {
  ProjectDocument doc = testing_rom::shaped_project(64, 60, 20, 40);
  const RomContents rc = prepare_rom(doc, testing_rom::first_scene(doc));
  const EngineParams& p = rc.params;
  const std::string text = generate_engine(p);
  const AssemblyResult r = assemble(text);
  const std::map<std::string, int> want = {
      {"cols", p.cols},         {"rows", p.rows},           {"dictCols", p.dictCols},
      {"attrCols", p.attrCols}, {"attrRows", p.attrRows},   {"solidBpr", p.solidBpr},
      {"rowBase", p.rowBase},   {"spawnX", p.spawnX},       {"spawnY", p.spawnY},
      {"initCamx", p.initCamx}, {"initCamy", p.initCamy},   {"maxCam", p.maxCam},
      {"maxCamY", p.maxCamY},   {"maxSprY", p.maxSprY},     {"entCount", p.entCount},
      {"varCount", p.varCount}, {"animCount", p.animCount}, {"actionCount", p.actionCount},
      {"heroTile", p.heroTile}, {"heroAttr", p.heroAttr},   {"oamBullet", p.oamBullet}};
  for (const auto& [name, value] : want) {
    // Stops the test before at() would throw on a missing name. The pattern further down begins
    // with a newline, so it matches only a definition at the start of a line, and its word
    // boundary rejects numbers of three digits.
    ASSERT_TRUE(r.symbols.count(name)) << name;
    EXPECT_EQ(r.symbols.at(name), value) << name;
    // Project numbers are written as "$XX" or "$XXXX" in upper case.
    EXPECT_TRUE(std::regex_search(text, std::regex("\n" + name + " = \\$([0-9A-F]{2}|[0-9A-F]{4})\\b")))
        << name;
  }
  // A table's label stands alone, its bytes follow as .db lines.
  EXPECT_NE(text.find("\nmasktab:\n  .db $80,$40,$20,"), std::string::npos);
  // Compared byte for byte, so this source file and the generator have to keep the same text
  // encoding.
  EXPECT_NE(text.find("; ============ 开机 ============"), std::string::npos);
}

// Bytes of a table of the assembled program.
std::vector<int> table(const AssemblyResult& r, const char* label, int count) {
  // The program starts at $8000, so a label's address minus that is its index in the assembled
  // bytes: $8123 is byte $123. An unknown label or a read past the end throws and fails the test.
  std::vector<int> out;
  const int at = r.symbols.at(label) - 0x8000;
  for (int i = 0; i < count; ++i) out.push_back(r.bytes.at(static_cast<std::size_t>(at + i)));
  return out;
}

TEST(GenerateEngine, StatusBarAndHeartTablesCountDigitsFromTheOnes) {
  ProjectDocument doc = testing_rom::shaped_project(64, 30);
  doc.meta.edit().vars = {{"hp", 7}};
  doc.meta.edit().players = 2;
  doc.meta.edit().lives = 3;
  UiWindowRecord bar;
  bar.id = "ui_bar";
  bar.kind = "hud";
  bar.text = "HP $hp";
  doc.assets.ui = {Cow<UiWindowRecord>(bar)};
  doc.scenes[0].edit().ui = {UiSlot{"su", "ui_bar", 0, 0}};
  const RomContents rc = prepare_rom(doc, testing_rom::first_scene(doc));
  const AssemblyResult r = assemble(generate_engine(rc.params));
  // "HP 007": three fixed characters, then hundreds, tens, ones.
  EXPECT_EQ(table(r, "hudDigit", 6), (std::vector<int>{0xFF, 0xFF, 0xFF, 2, 1, 0}));
  // The table holds the tile of "0" for the ones cell although hp starts at 7, so it describes the
  // layout and not the current value.
  const int zero = rc.params.hud->tileBase + rc.params.hud->digitBase;
  EXPECT_EQ(table(r, "hudTile", 6)[5], zero);
  EXPECT_EQ(r.symbols.at("hudZero"), zero);
  EXPECT_EQ(table(r, "hudY", 1)[0], 9);  // below the hearts' row
  // Hearts sit 10 pixels apart. Player 2's group mirrors player 1's: with 8-pixel sprites the last
  // one covers 246 to 253, leaving the same 2-pixel margin on the right as on the left.
  EXPECT_EQ(table(r, "heartX", 6), (std::vector<int>{2, 12, 22, 226, 236, 246}));
  EXPECT_EQ(table(r, "heartOwner", 6), (std::vector<int>{0, 0, 0, 1, 1, 1}));
}

TEST(GenerateEngine, RamNamesDoNotOverlapAndMatchTheText) {
  const auto& map = engine_ram_map();
  // One entry for each byte of the console's 2 KB of RAM, holding the index of the name that
  // claimed it or -1 while free. The bound is asserted before each access, so a bad address can't
  // index past this vector.
  std::vector<int> owner(0x800, -1);
  for (std::size_t i = 0; i < map.size(); ++i) {
    for (int a = map[i].address; a < map[i].address + map[i].size; ++a) {
      ASSERT_LT(a, 0x800) << map[i].name;
      EXPECT_EQ(owner[a], -1) << map[i].name << " overlaps " << (owner[a] >= 0 ? map[owner[a]].name : "");
      owner[a] = static_cast<int>(i);
    }
    EXPECT_FALSE(map[i].address >= 0x100 && map[i].address < 0x300)
        << map[i].name << " in the stack or sprite page";
  }
  // Entity state bits for all 64 entities before the variables; coyote clear of the pointer.
  auto find = [&](const char* name) {
    // Compares the characters of the names. A missing name comes back with address -1 and size 0,
    // so the expectations below fail with readable values.
    for (const RamName& r : map)
      if (std::string_view(r.name) == name) return r;
    return RamName{name, -1, 0};
  };
  EXPECT_EQ(find("econ").size, 64);
  EXPECT_EQ(find("coyote").address, 0x41);
  EXPECT_EQ(find("ptr").size, 2);
  ProjectDocument doc = testing_rom::shaped_project(32, 30);
  const AssemblyResult r = assemble(generate_engine(prepare_rom(doc, testing_rom::first_scene(doc)).params));
  // at() throws for an undefined name, so even this small one-screen project must define each
  // entry of the RAM map.
  for (const RamName& name : map) EXPECT_EQ(r.symbols.at(name.name), name.address) << name.name;
}

// Our syntax as ca65 reads it: .byte for .db, and the operand size our assembler chose forced
// with "z:" / "a:" (ca65 decides zero page by value, ours by how the operand is written).
std::string to_ca65(const std::string& ours, const SymbolTable& symbols) {
  // Works line by line and needs the symbols of a finished assembly, because operand_mode uses
  // them to tell which size was chosen.
  std::istringstream in(ours);
  std::ostringstream out;
  std::string line;
  static const std::regex db(R"(^(\s*)\.db\b)");
  // Matches an indented three-letter lower-case mnemonic. One without an operand, such as rts, may
  // still match when spaces follow it, hence the length test in the branch below.
  static const std::regex ins(R"(^(\s+)([a-z]{3})\s+(.*)$)");
  while (std::getline(in, line)) {
    std::string code = line.substr(0, line.find(';'));
    std::smatch m;
    if (std::regex_search(code, m, db)) {
      out << std::regex_replace(code, db, "$1.byte") << "\n";
    } else if (std::regex_match(code, m, ins) && m[3].length() > 0) {
      std::string mnemonic = m[2], operand = m[3];
      while (!operand.empty() && operand.back() == ' ') operand.pop_back();
      const std::string mode = operand_mode(mnemonic, operand, symbols);
      std::string prefix;
      if (mode == "zp" || mode == "zpx" || mode == "zpy") prefix = "z:";
      if (mode == "abs" || mode == "absx" || mode == "absy") prefix = "a:";
      // An operand in mode absx such as "table,x" becomes "a:table,x". One that opens with a
      // parenthesis is left alone, since on the 6502 that marks indirect addressing.
      if (!prefix.empty() && operand.rfind("(", 0) != 0) operand = prefix + operand;
      out << m[1] << mnemonic << " " << operand << "\n";
    } else {
      out << code << "\n";
    }
  }
  return out.str();
}

TEST(GenerateEngine, SameBytesWithCa65) {
  // Missing tools fail the test instead of skipping it, so a machine without them can't pass
  // unnoticed.
  ASSERT_TRUE(testing_ca65::ca65_available()) << "ca65/ld65 are needed (scripts/deps.sh installs cc65)";
  std::mt19937 rng(65);
  testing_ca65::TempDir dir;
  std::vector<EngineParams> cases;
  for (const char* mode : {"platformer", "topdown"}) {
    CreateOptions options;
    options.mode = mode;
    const ProjectDocument doc = create_project(options);
    cases.push_back(prepare_rom(doc, *doc.scenes.front()).params);  // new projects as they come
  }
  // Random parameters vary the optional parts, and the full layouts add long programs. With the
  // two new projects that makes 22 cases.
  for (int i = 0; i < 16; ++i) cases.push_back(random_params(rng));
  for (int i = 0; i < 4; ++i) cases.push_back(engine_layouts::random_full_layout(rng));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const EngineParams& p = cases[i];
    const std::string text = generate_engine(p);
    const AssemblyResult ours = assemble(text);
    const testing_ca65::Ca65Result theirs = testing_ca65::ca65_assemble(dir, to_ca65(text, ours.symbols));
    // Stops at the first program ca65 or ld65 rejects and prints their log, as comparing bytes
    // would say nothing useful then.
    ASSERT_TRUE(theirs.ok) << theirs.log;
    EXPECT_EQ(theirs.bytes, ours.bytes) << "case " << i;
  }
}

}  // namespace
}  // namespace tw
