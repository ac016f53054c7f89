// The note notation, compilation, tempo and record rules, as one table of edge cases plus
// checks of the library and the default sounds.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/audio/compiled_song.h"
#include "core/audio/notation.h"
#include "core/audio/pitch.h"
#include "core/audio/tempo.h"
#include "core/model/audio_library.h"
#include "core/model/audio_record.h"
#include "core/model/music_templates.h"
#include "core/model/project_io.h"
#include "core/util/json.h"

namespace tw {
namespace {

using Codes = std::vector<std::uint8_t>;

// Reads the text as a p1 track and keeps just the token lengths, so the length rules can be
// checked without rendering. An unreadable symbol still adds an entry, because it is parsed into a
// rest rather than dropped.
std::vector<int> lengths(const std::string& text) {
  std::vector<int> out;
  for (const NoteToken& t : parse_track(text, TrackId::p1)) out.push_back(t.length);
  return out;
}
// Takes the code of the first token. The track matters because the same letter can read
// differently: K is 2 on the drum track and 0 on p1. Using at(0) makes text without tokens throw
// instead of reading past the end.
std::uint8_t code(const std::string& token, TrackId track = TrackId::p1) {
  return parse_track(token, track).at(0).code;
}
// Normalising a record that holds just an id fills in the defaults, such as 120 BPM and looping.
// The tracks are set afterwards, p1 first and drum last, so their text reaches the compiler
// exactly as the test wrote it.
AudioRecord music(const std::string& p1 = "", const std::string& drum = "") {
  AudioRecord r = normalise_audio(Json{{"id", "a"}});
  r.tracks = {p1, "", "", drum};
  return r;
}

// One row of the table: a label for failure messages and a check that builds its own data, so rows
// share no state and can be reordered.
struct Case {
  const char* what;
  std::function<void()> check;
};

TEST(MusicModel, EdgeCases) {
  const std::vector<Case> cases = {
      {"twelve-step render",
       [] {
         // A pitch code is 2 plus the semitones above C2, so C4 is 2 + 24 = 26. It appears on the
         // note's first step and code 1 holds it for the remaining ones; R and the steps after the
         // last token are 0.
         EXPECT_EQ(render_track("C4:2 E4:2 G4:4 R:4", 12, TrackId::p1),
                   (Codes{26, 1, 30, 1, 33, 1, 1, 1, 0, 0, 0, 0}));
       }},
      {"drum hits are followed by silence",
       [] {
         EXPECT_EQ(render_track("K:4 H:4", 8, TrackId::drum), (Codes{2, 0, 0, 0, 4, 0, 0, 0}));
       }},
      {"hold on the drum track is one code 1 then zeros",
       [] {
         // Code 3 for the snare lands on the fourth step, which shows that the hold still takes
         // its full three steps although it writes a single 1.
         EXPECT_EQ(render_track("-:3 s", 5, TrackId::drum), (Codes{1, 0, 0, 3, 0}));
       }},
      {"render cuts the crossing token and pads with silence",
       [] {
         // Six steps are asked for but four are rendered: C4 fills three, and D4 keeps its
         // starting code 28 while its two held steps are dropped.
         EXPECT_EQ(render_track("C4:3 D4:3", 4, TrackId::p1), (Codes{26, 1, 1, 28}));
         EXPECT_EQ(render_track("C4", 3, TrackId::tri), (Codes{26, 0, 0}));
       }},
      {"lengths are rounded and clamped",
       [] {
         // A missing length counts as 1, lengths below 1 become 1, 2.6 rounds to 3 and 99 stops at
         // 64.
         EXPECT_EQ(lengths("X9:3 c4 C4:0 C4:-5 C4:2.6 C4:99"), (std::vector<int>{3, 1, 1, 1, 3, 64}));
       }},
      {"unreadable symbol is a rest of its length",
       [] {
         EXPECT_EQ(code("X9:3"), 0);
         EXPECT_EQ(render_track("X9:3 C4", 4, TrackId::p1), (Codes{0, 0, 0, 26}));
       }},
      {"text after a second colon and odd white space are ignored",
       [] {
         EXPECT_EQ(lengths("C4:2:9"), (std::vector<int>{2}));
         EXPECT_EQ(lengths("\t C4:2 \n\u3000 D4:3  "), (std::vector<int>{2, 3}));
         EXPECT_TRUE(parse_track("   ", TrackId::p1).empty());
       }},
      {"pitches outside C2..B5 are clamped",
       [] {
         EXPECT_EQ(code("C1"), 2);
         // The top code is 2 + 47 = 49 for B5, and higher notes share it instead of becoming
         // rests.
         EXPECT_EQ(code("C7"), 2 + 47);
         EXPECT_EQ(code("C-1"), 2);
       }},
      {"flats are lower case only; sharps and flats cross letters",
       [] {
         EXPECT_EQ(code("Bb3"), code("A#3"));
         EXPECT_EQ(code("bb3"), code("A#3"));
         // Only the first letter may be either case. A capital B in second place is no flat sign,
         // so the whole symbol is unreadable and becomes a rest.
         EXPECT_EQ(code("BB3"), 0);
         EXPECT_EQ(code("E#4"), code("F4"));
         EXPECT_EQ(code("Cb4"), code("B3"));
         EXPECT_EQ(code("C4x"), 0);
       }},
      {"rest, hold and drum symbols ignore case",
       [] {
         EXPECT_EQ(code("r"), 0);
         EXPECT_EQ(code("."), 0);
         EXPECT_EQ(code("_"), 1);
         EXPECT_EQ(code("k", TrackId::drum), 2);
         EXPECT_EQ(code("S", TrackId::drum), 3);
         EXPECT_EQ(code("h", TrackId::drum), 4);
         EXPECT_EQ(code("C4", TrackId::drum), 0);
         EXPECT_EQ(code("K", TrackId::p1), 0);
       }},
      {"empty music record compiles to one silent step",
       [] {
         CompiledSong s = compile_song(music());
         // The compiled song keeps at least one row even though no steps were asked for, so steps
         // and asked differ here without truncated being set.
         EXPECT_EQ(s.steps, 1);
         EXPECT_EQ(s.asked, 0);
         EXPECT_FALSE(s.truncated);
         EXPECT_EQ(s.rows, (std::vector<Codes>{{0, 0, 0, 0}}));
       }},
      {"over-long music is truncated but its label counts every step",
       [] {
         // 3 × 64 + 8 = 200 steps against a limit of 192. At 120 BPM a step lasts 15 / 120 = 0.125
         // s, so the label shows 200 × 0.125 = 25 s, the full length rather than the compiled one.
         AudioRecord r = music("C4:64 C4:64 C4:64 C4:8");
         CompiledSong s = compile_song(r);
         EXPECT_EQ(s.steps, 192);
         EXPECT_EQ(s.asked, 200);
         EXPECT_TRUE(s.truncated);
         EXPECT_EQ(s.rows.size(), 192u);
         EXPECT_EQ(duration_label(r), "0:25 · 200 步");
       }},
      {"bpm is clamped on load and sets the frames per step",
       [] {
         AudioRecord fast = normalise_audio(Json{{"id", "a"}, {"bpm", 500}});
         AudioRecord slow = normalise_audio(Json{{"id", "a"}, {"bpm", 20}});
         EXPECT_EQ(fast.bpm, 300);
         EXPECT_EQ(compile_song(fast).tempo, 3);
         EXPECT_EQ(slow.bpm, 40);
         EXPECT_EQ(compile_song(slow).tempo, 23);
         // A step is a sixteenth note, 900 / bpm frames at 60 frames per second, rounded to a
         // whole number. 120 gives 7.5 and becomes 8, 72 gives 12.5 and becomes 13, and 88 gives
         // 10.2 and becomes 10.
         for (auto [bpm, frames] :
              std::vector<std::pair<double, int>>{{120, 8}, {152, 6}, {88, 10}, {72, 13}}) {
           AudioRecord r = music();
           r.bpm = bpm;
           EXPECT_EQ(bgm_frames_per_step(r), frames) << bpm;
         }
       }},
      {"an effect compiles to 2-byte rows that ignore p2 and tri",
       [] {
         AudioRecord r = normalise_audio(
             Json{{"id", "e"},
                  {"kind", "sfx"},
                  {"tracks", {{"p1", "C5:2"}, {"p2", "C4:8"}, {"tri", "C3:8"}, {"drum", "K"}}}});
         CompiledSong s = compile_song(r);
         EXPECT_EQ(s.kind, "sfx");
         EXPECT_EQ(s.asked, 8);  // every track counts towards the length
         EXPECT_EQ(s.steps, 8);
         // The two bytes are the p1 code and the drum code: C5 is 2 + 36 = 38 and K is 2. The next
         // row holds p1 with 1 while the drum has already fallen silent.
         EXPECT_EQ(s.rows[0], (Codes{38, 2}));
         EXPECT_EQ(s.rows[1], (Codes{1, 0}));
         EXPECT_EQ(s.rows[2], (Codes{0, 0}));
         EXPECT_EQ(s.tempo, 3);
         EXPECT_FALSE(s.loop);
       }},
      {"a hand-made record compiles with its numbers in range",
       [] {
         // The fields are changed after normalising, so the expected values can come only from
         // compile_song applying the ranges again.
         AudioRecord r = music("C4");
         r.duty1 = 7;
         r.vol2 = -3;
         r.kind = "loud";
         CompiledSong s = compile_song(r);
         EXPECT_EQ(s.kind, "bgm");
         EXPECT_EQ(s.duty1, 3);
         EXPECT_EQ(s.vol2, 0);
       }},
      {"console periods",
       [] {
         EXPECT_EQ(note_period(69), 253);
         EXPECT_EQ(note_period(36), 1709);
         EXPECT_EQ(note_period(95), 56);
         PeriodTable t = period_table();
         ASSERT_EQ(t.low.size(), 60u);
         // Each period is split into a low and a high byte, 1709 being 6 × 256 + 173. The 60
         // entries run from note 36 to 95, an octave beyond the B5 limit of the notation.
         EXPECT_EQ(t.low[0] | (t.high[0] << 8), 1709);
         EXPECT_EQ(t.low[59] | (t.high[59] << 8), 56);
       }},
      {"pitch names",
       [] {
         EXPECT_EQ(note_name(60), "C4");
         EXPECT_EQ(note_name(61), "C#4");
         EXPECT_EQ(note_name(36), "C2");
         EXPECT_EQ(note_name(-1), "");
         EXPECT_EQ(note_name(std::nan("")), "");
       }},
      {"duration label",
       [] {
         AudioRecord r = music("C4:64");
         EXPECT_EQ(duration_label(r), "0:08 · 64 步");
         r.bpm = 40;
         // 256 steps × 15 / 40 s = 96 s. The duration is not cut at the 192 steps that compiling
         // allows.
         r.tracks.p1 = "C4:64 C4:64 C4:64 C4:64";  // 96 s
         EXPECT_EQ(duration_label(r), "1:36 · 256 步");
         EXPECT_DOUBLE_EQ(song_duration(r), 96);
       }},
  };
  for (const Case& c : cases) {
    // The label is attached to any failure inside the check, which would otherwise show only a
    // line within a lambda.
    SCOPED_TRACE(c.what);
    c.check();
  }
}

TEST(MusicModel, NormaliseStoredRecords) {
  // Each field is repaired on its own, so one bad value does not reject the record. The numeric
  // string "12" is accepted, while "abc" and null fall back to the defaults.
  AudioRecord r = normalise_audio(Json::parse(R"({"id":"x","name":"","kind":"weird","bpm":"abc","speed":0,
      "loop":0,"duty1":3.9,"duty2":-4,"vol1":null,"vol2":"12","tracks":{"p1":5,"tri":"C3"}})"));
  EXPECT_EQ(r.kind, "bgm");
  EXPECT_EQ(r.name, "新音乐");
  EXPECT_EQ(r.bpm, 120);
  EXPECT_EQ(r.speed, 3);
  EXPECT_TRUE(r.loop);  // only a stored false stops music looping
  EXPECT_EQ(r.duty1, 3);
  EXPECT_EQ(r.duty2, 0);
  EXPECT_EQ(r.vol1, 10);
  EXPECT_EQ(r.vol2, 12);
  EXPECT_EQ(r.tracks.p1, "");
  EXPECT_EQ(r.tracks.tri, "C3");

  AudioRecord e = normalise_audio(Json::parse(
      R"({"id":"y","kind":"sfx","bpm":12.5,"speed":99,"loop":true,"name":"一二三四五六七八九十一二三四五六七八九十一二三四五六"})"));
  // The name is cut to 24 characters, counted as characters and not as UTF-8 bytes, so no Chinese
  // character is split.
  EXPECT_EQ(e.name, "一二三四五六七八九十一二三四五六七八九十一二三四");
  EXPECT_EQ(e.bpm, 40);
  EXPECT_EQ(e.speed, 20);
  // Effects do not loop, even when the stored record says true.
  EXPECT_FALSE(e.loop);
  EXPECT_EQ(e.duty2, 2);
  EXPECT_EQ(e.vol1, 13);
  EXPECT_FALSE(normalise_audio(Json::parse(R"({"loop":false})")).loop);

  // Entries without a non-empty id, and entries that are not objects, are dropped; the others keep
  // their order.
  auto list = normalise_audio_list(Json::parse(R"([{"id":"a"},{"name":"无编号"},7,{"id":""},{"id":"b"}])"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].id, "b");
  EXPECT_TRUE(normalise_audio_list(Json("no list")).empty());

  // A record held in memory is repaired exactly as its stored form would be; a non-finite
  // tempo counts as a missing one.
  const Json plain{{"id", "h"}, {"kind", "sfx"}};
  AudioRecord held = normalise_audio(plain);
  held.bpm = 1000;
  held.speed = 2.5;
  held.duty1 = 9;
  held.tracks.p1 = "C4";
  // Both sides are compared as JSON, which covers every stored field at once, including those this
  // test leaves alone.
  EXPECT_EQ(audio_to_json(normalise_audio(held)), audio_to_json(normalise_audio(audio_to_json(held))));
  held.bpm = std::numeric_limits<double>::infinity();
  EXPECT_EQ(normalise_audio(held).bpm, normalise_audio(plain).bpm);
}

TEST(MusicModel, NewRecordsAndLibrary) {
  AudioRecord m = new_audio("au_1", "bgm");
  EXPECT_EQ(m.name, "新音乐");
  EXPECT_EQ(song_length(m), 36);
  AudioRecord e = new_audio("au_2", "sfx", std::string("叮"));
  EXPECT_EQ(e.name, "叮");
  EXPECT_EQ(e.tracks.drum, "H:1 H:1");
  EXPECT_EQ(e.bpm, 240);

  auto bgm = templates_of_kind("bgm");
  auto sfx = templates_of_kind("sfx");
  ASSERT_EQ(bgm.size(), 7u);
  ASSERT_EQ(sfx.size(), 6u);
  EXPECT_EQ(bgm.front().id, "village");
  EXPECT_EQ(sfx.back().id, "sfx-power");

  AudioRecord v = audio_from_template(*find_template("victory"), "au_3");
  EXPECT_EQ(v.name, "通关号角");
  // A template can switch looping off for music, so the default of true must not override it.
  EXPECT_FALSE(v.loop);
  EXPECT_EQ(v.bpm, 140);
  EXPECT_EQ(v.duty1, 2);
  EXPECT_EQ(v.duty2, 1);
  AudioRecord hit = audio_from_template(*find_template("sfx-hit"), "au_4", std::string("砰"));
  EXPECT_EQ(hit.name, "砰");
  EXPECT_EQ(hit.duty1, 3);
  EXPECT_EQ(hit.vol1, 13);
  EXPECT_EQ(hit.speed, 3);
}

TEST(MusicModel, DefaultSounds) {
  auto sounds = default_sounds();
  ASSERT_EQ(sounds.size(), 5u);
  std::vector<std::string> ids, names;
  // The comma operator makes both calls one statement, so both run on each pass without braces.
  for (const auto& s : sounds) ids.push_back(s.id), names.push_back(s.name);
  EXPECT_EQ(ids, (std::vector<std::string>{"au_demo_bgm", "au_demo_battle", "au_demo_dungeon", "au_demo_jump",
                                           "au_demo_coin"}));
  EXPECT_EQ(names, (std::vector<std::string>{"草原小调", "战斗进行", "地牢回音", "跳跃", "金币"}));
  EXPECT_EQ(sounds[0].tracks.p1, new_audio("x", "bgm").tracks.p1);
  EXPECT_EQ(sounds[1].bpm, 152);
  EXPECT_EQ(sounds[1].duty1, 0);
  EXPECT_EQ(sounds[2].bpm, 88);
  EXPECT_EQ(sounds[2].tracks.tri, "A2:16 F2:8 E2:8 D2:16");
  EXPECT_EQ(sounds[3].kind, "sfx");
  EXPECT_EQ(sounds[3].tracks.drum, "");
  EXPECT_EQ(sounds[4].tracks.p1, "E5:1 G5:1 C6:2");
  CompiledSong coin = compile_song(sounds[4]);
  // E5 and G5 take one step each, so C6 starts at row 2. It is note 84, one above the limit, and
  // is clamped to code 49.
  EXPECT_EQ(coin.rows[2][0], 2 + 47);  // C6 sounds as B5
  EXPECT_EQ(coin.steps, 4);
}

}  // namespace
}  // namespace tw
