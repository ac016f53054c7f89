// The local generator: results worked out by hand for a few descriptions, the shape every
// piece must have, and the building blocks (scale degrees, folding, notation, the seed).
#include "core/audio/local_generator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/audio/notation.h"

namespace tw {
namespace {

int track_steps(const std::string& text) {
  int n = 0;
  for (const NoteToken& t : parse_track(text, TrackId::p1)) n += t.length;
  return n;
}

TEST(LocalGenerator, DungeonMusicWorkedByHand) {
  // FNV-1a of "地牢 阴森|bgm"; the minor mood at root F2 with the K/S drum pattern; progression
  // (0, 4, 5, 3) read off the bass.
  GeneratedMusic g = generate_local("地牢 阴森", "bgm");
  EXPECT_EQ(g.seed, 1299815861u);
  EXPECT_EQ(g.name, "AI · 地牢 阴森");
  EXPECT_EQ(g.bpm, 98);
  EXPECT_EQ(g.tracks.p1,
            "F3:1 R:3 C4:1 R:1 A#3:1 R:1 A#3:1 R:1 F3:1 R:1 G#3:1 R:1 F3:1 R:1 C4:1 R:3 G4:1 R:1 "
            "F4:1 R:1 F4:1 R:1 C4:1 R:1 D#4:1 R:1 C4:1 R:1 F4:1 R:3 C5:1 R:1 A#4:1 R:1 A#4:1 R:1 "
            "F4:1 R:1 G#4:1 R:1 F4:1 R:1 A#3:1 R:1 C4:1 R:1 F4:1 R:1 D#4:1 R:1 D#4:1 R:3 C#4:1 "
            "R:1 A#3:1 R:1");
  EXPECT_EQ(g.tracks.p2,
            "D3:1 R:3 A3:1 R:3 G3:1 R:3 F3:1 R:3 A3:1 R:3 E4:1 R:3 D4:1 R:3 C4:1 R:3 D4:1 R:3 "
            "A4:1 R:3 G4:1 R:3 F4:1 R:3 G3:1 R:3 D4:1 R:3 C4:1 R:3 A#3:1 R:3");
  EXPECT_EQ(g.tracks.tri, "F2:1 R:7 C2:1 R:7 C2:1 R:7 G2:1 R:7 C#2:1 R:7 G#2:1 R:7 A#2:1 R:7 F2:1 R:7");
  std::string drums;
  for (int bar = 0; bar < 8; ++bar) drums += std::string(bar ? " " : "") + "K R R R S R R R";
  EXPECT_EQ(g.tracks.drum, drums);

  // A given seed replaces the hash.
  GeneratedMusic seeded = generate_local("地牢 阴森", "bgm", 7);
  EXPECT_EQ(seeded.seed, 7u);
  EXPECT_EQ(seeded.bpm, 97);
  EXPECT_EQ(seeded.tracks.tri, "F2:1 R:7 C2:1 R:7 A#2:1 R:7 F2:1 R:7 C2:1 R:7 G2:1 R:7 F2:1 R:7 C2:1 R:7");
}

TEST(LocalGenerator, TableOfResults) {
  struct Case {
    const char* description;
    const char* kind;
    const char* name;
    double bpm;
    std::uint32_t seed;
    const char* p1;    // nullptr: not checked here
    const char* drum;  // nullptr: not checked here
  };
  const Case cases[] = {
      {"", "bgm", "AI · 小曲", 109, 1954324251u, nullptr, nullptr},  // the town mood
      {"悲伤", "bgm", "AI · 悲伤", 78, 3453325753u, nullptr, ""},    // drums 0: empty track
      // Names keep the first ten UTF-16 units and never split a surrogate pair.
      {"一二三四五六七八九十十一", "bgm", "AI · 一二三四五六七八九十", 114, 4268956253u, nullptr, nullptr},
      {"𝄞𝄞𝄞𝄞𝄞𝄞", "bgm", "AI · 𝄞𝄞𝄞𝄞𝄞", 103, 123770187u, nullptr, nullptr},
      // Effects take no draws.
      {"金币", "sfx", "音效 · 跳跃", 240, 4107466552u, "C5:1 E5:1 G5:1 C6:1", ""},
      {"撞击", "sfx", "音效 · 撞击", 240, 189652025u, "C3:1 R:1 G2:1 R:1", "S:1 R:1 K:1 R:1"},
      {"", "sfx", "音效 · 提示", 240, 653925830u, "C4:1 E4:1 C5:2", ""},
      // Upper case matches after lowering: phrygian from A3.
      {"FIGHT", "sfx", "音效 · 提示", 240, 2168533546u, "A3:1 C4:1 A4:2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.description) + "|" + c.kind);
    GeneratedMusic g = generate_local(c.description, c.kind);
    EXPECT_EQ(g.name, c.name);
    EXPECT_EQ(g.bpm, c.bpm);
    EXPECT_EQ(g.seed, c.seed);
    if (c.p1) {
      EXPECT_EQ(g.tracks.p1, c.p1);
    }
    if (c.drum) {
      EXPECT_EQ(g.tracks.drum, c.drum);
    }
    if (std::string(c.kind) == "sfx") {
      EXPECT_EQ(g.tracks.p2, "");
      EXPECT_EQ(g.tracks.tri, "");
    }
  }
}

TEST(LocalGenerator, EveryMusicTrackIsSixtyFourSteps) {
  std::mt19937 rng(12345);
  const std::vector<std::string> pieces = {"战斗", "boss", "地牢", "悲伤", "欢快", "城镇",
                                           "天空", "胜利", "x",    "🎵",    " ",    "é"};
  for (int n = 0; n < 300; ++n) {
    std::string d;
    const int parts = static_cast<int>(rng() % 4);
    for (int k = 0; k < parts; ++k) d += pieces[rng() % pieces.size()];
    d += std::to_string(rng());
    GeneratedMusic g = generate_local(d, "bgm");
    SCOPED_TRACE(d);
    EXPECT_GE(g.bpm, 60);
    EXPECT_LE(g.bpm, 190);
    for (const std::string* t : {&g.tracks.p1, &g.tracks.p2, &g.tracks.tri, &g.tracks.drum}) {
      if (!t->empty()) {
        EXPECT_EQ(track_steps(*t), 64);
      }
    }
    EXPECT_EQ(generate_local(d, "bgm").tracks.p1, g.tracks.p1);  // deterministic
  }
}

TEST(LocalGenerator, OneChangedCharacterOrTheOtherKindGivesAnotherPiece) {
  GeneratedMusic a = generate_local("城镇 悠闲", "bgm");
  GeneratedMusic b = generate_local("城镇 悠闭", "bgm");
  EXPECT_NE(a.seed, b.seed);
  EXPECT_NE(a.tracks.p1, b.tracks.p1);
  GeneratedMusic fx = generate_local("城镇 悠闲", "sfx");
  EXPECT_NE(fx.seed, a.seed);
  EXPECT_NE(fx.tracks.p1, a.tracks.p1);
}

TEST(LocalGenerator, BuildingBlocks) {
  EXPECT_EQ(std::string(find_mood("地牢 阴森").id), "horror");
  EXPECT_EQ(std::string(find_mood("A BOSS fight").id), "battle");
  EXPECT_EQ(std::string(find_mood("nothing here").id), "town");
  // Negative degrees wrap into the octave below.
  EXPECT_EQ(scale_degree(60, "major", -1), 59);
  EXPECT_EQ(scale_degree(60, "major", -7), 48);
  EXPECT_EQ(scale_degree(60, "major", -8), 47);
  EXPECT_EQ(scale_degree(60, "pentaMajor", 5), 72);
  EXPECT_EQ(scale_degree(60, "no such scale", 2), 64);
  EXPECT_EQ(fold_into_range(84), 72);
  EXPECT_EQ(fold_into_range(35), 47);
  EXPECT_EQ(fold_into_range(36), 36);
  EXPECT_EQ(to_notation({kEmptySlot, kEmptySlot, 60, 60, kEmptySlot, 62}), "R:2 C4:2 R:1 D4:1");
  EXPECT_EQ(to_notation({}), "");
  GeneratorRandom zero(0), one(1);
  EXPECT_EQ(zero.draw(), one.draw());
}

}  // namespace
}  // namespace tw
