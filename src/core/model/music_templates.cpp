/*
 * Holds a fixed table of ready-made music and sound effects and turns an entry into an audio
 * record. The table is built once, and lookups by kind or id scan it in order. Filtering by kind
 * returns copies, while a lookup by id returns a pointer into the table. A chosen entry is then
 * laid over a fresh record, which is normalised at the end.
 */
#include "core/model/music_templates.h"

#include "core/model/audio_record.h"

namespace tw {

// Entries are filled by position: after the description come the tempo, the duty, the optional
// loop flag and the four tracks. An unset loop flag leaves the choice to the new record; only
// "victory" sets it, to false. The static table is never changed, so references and pointers into
// it stay valid after the call.
const std::vector<MusicTemplate>& music_templates() {
  static const std::vector<MusicTemplate> all = {
      {"village",
       "bgm",
       "村庄清晨",
       "C 大调 · 104 BPM · 悠闲的村落",
       104,
       1,
       std::nullopt,
       {"E4:4 G4:4 C5:4 B4:2 G4:2 A4:4 G4:4 E4:4 D4:4", "C4:4 E4:4 G4:4 E4:2 C4:2 F4:4 E4:4 C4:4 B3:4",
        "C3:8 G2:8 F2:8 G2:8", "K:2 H:2 S:2 H:2 K:2 H:2 S:2 H:2 K:2 H:2 S:2 H:2 K:2 H:2 S:2 H:2"}},
      {"battle",
       "bgm",
       "战斗进行",
       "E 弗里吉亚 · 152 BPM · 紧张、适合杂兵战",
       152,
       0,
       std::nullopt,
       {"E4:2 F4:2 E4:2 D4:2 B3:4 E4:4 G4:2 F4:2 E4:2 D4:2 C4:4 B3:4",
        "B3:4 C4:4 B3:4 G3:4 D4:4 C4:4 B3:4 F3:4", "E2:4 E2:4 E2:4 B2:4 C3:4 C3:4 B2:4 E2:4",
        "K:2 H:2 S:2 H:2 K:2 K:2 S:2 H:2 K:2 H:2 S:2 H:2 K:2 K:2 S:2 H:2"}},
      {"dungeon",
       "bgm",
       "地牢回音",
       "A 小调 · 88 BPM · 阴森、地下洞窟",
       88,
       2,
       std::nullopt,
       {"A4:8 C5:4 B4:4 A4:4 E4:4 F4:4 E4:4 D4:8 C4:8", "E4:8 E4:4 D4:4 C4:4 B3:4 C4:4 B3:4 A3:8 G3:8",
        "A2:16 F2:8 E2:8 D2:16", "K:8 R:8 K:8 R:8 K:8 R:8"}},
      {"sky",
       "bgm",
       "天空航行",
       "D 多利亚 · 120 BPM · 开阔、飞空艇 / 大地图",
       120,
       1,
       std::nullopt,
       {"D4:4 F4:4 A4:4 G4:4 F4:4 E4:4 D4:4 C4:4", "A3:4 C4:4 F4:4 E4:4 C4:4 A3:4 A3:4 G3:4",
        "D3:8 A2:8 F2:8 G2:8", "K:4 H:4 S:4 H:4 K:4 H:4 S:4 H:4"}},
      {"victory",
       "bgm",
       "通关号角",
       "C 大调 · 140 BPM · 昂扬的过关小号（不循环）",
       140,
       2,
       false,
       {"G4:2 C5:2 E5:2 G5:4 E5:2 C5:2 R:2 E5:2 D5:2 C5:6 R:6",
        "E4:2 G4:2 C5:2 E5:4 C5:2 G4:2 R:2 C5:2 B4:2 G4:6 R:6", "C3:16 C3:8 G2:8",
        "K:4 R:4 S:4 R:4 K:4 R:4 S:4 R:4"}},
      {"rain",
       "bgm",
       "雨夜思绪",
       "A 小调 · 72 BPM · 低落、离别 / 回忆",
       72,
       0,
       std::nullopt,
       {"A4:8 G4:8 F4:8 E4:8", "E4:8 E4:8 C4:8 B3:8", "A2:16 F2:16", "R:8 H:8 R:8 H:8"}},
      {"stage1",
       "bgm",
       "第一关",
       "C 大调 · 132 BPM · 通用的横版前进曲",
       132,
       1,
       std::nullopt,
       {"G4:2 G4:2 A4:2 B4:2 C5:4 B4:2 A4:2 G4:4 E4:4 G4:4 C5:4", "E4:4 E4:4 G4:4 E4:4 C4:4 C4:4 E4:4 B3:4",
        "C3:8 G2:8 A2:8 G2:8", "K:2 H:2 S:2 H:2 K:2 H:2 S:2 H:2 K:2 H:2 S:2 H:2 K:2 H:2 S:2 H:2"}},
      {"sfx-jump",
       "sfx",
       "跳跃",
       "上行的三个音，最常用的一条",
       240,
       2,
       std::nullopt,
       {"C5:1 E5:1 G5:2", "", "", ""}},
      {"sfx-coin",
       "sfx",
       "金币",
       "两短一长，拾取 / 加分",
       240,
       1,
       std::nullopt,
       {"E5:1 G5:1 B5:2", "", "", ""}},
      {"sfx-hurt",
       "sfx",
       "受伤",
       "下行 + 一声军鼓，挨打 / 掉血",
       240,
       2,
       std::nullopt,
       {"A4:1 F4:1 D4:2", "", "", "S:1 R:1 K:2"}},
      {"sfx-pick",
       "sfx",
       "拾取",
       "一个小跳音，捡道具 / 开箱子",
       240,
       1,
       std::nullopt,
       {"G5:1 R:1 D5:1 G5:2", "", "", ""}},
      {"sfx-hit",
       "sfx",
       "撞击",
       "低频两下 + 噪声，打墙 / 撞怪",
       240,
       3,
       std::nullopt,
       {"C3:1 R:1 G2:1 R:1", "", "", "S:1 R:1 K:1 R:1"}},
      {"sfx-power",
       "sfx",
       "升级",
       "四连上行，变大 / 拿到能力",
       240,
       2,
       std::nullopt,
       {"C5:1 E5:1 G5:1 B5:2", "", "", "K:1 H:1 H:3"}},
  };
  return all;
}

std::vector<MusicTemplate> templates_of_kind(std::string_view kind) {
  // Reduces the kind to the two used in the table; whatever is_sfx does not accept gets the "bgm"
  // entries.
  std::string_view want = is_sfx(kind) ? "sfx" : "bgm";
  std::vector<MusicTemplate> out;
  for (const MusicTemplate& t : music_templates())
    if (t.kind == want) out.push_back(t);
  return out;
}

// Returns null for an unknown id, so callers must check before passing the entry on.
const MusicTemplate* find_template(std::string_view id) {
  for (const MusicTemplate& t : music_templates())
    if (t.id == id) return &t;
  return nullptr;
}

AudioRecord audio_from_template(const MusicTemplate& t, const std::string& id,
                                const std::optional<std::string>& name) {
  // The new record supplies the values a template does not carry. A missing or empty name falls
  // back to the template's name.
  AudioRecord r = new_audio(id, t.kind, name && !name->empty() ? *name : t.name);
  r.tracks = t.tracks;
  r.bpm = t.bpm;
  // Copied only when set, so that an unset flag does not overwrite the new record's own value.
  if (t.loop) r.loop = *t.loop;
  r.duty1 = t.duty;
  // Normalising comes last so that it works on the template's tracks, tempo and duty, not on the
  // new record's starting values.
  return normalise_audio(r);
}
}  // namespace tw
