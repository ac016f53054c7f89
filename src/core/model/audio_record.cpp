/*
 * Turns stored values and in-memory settings into audio records that keep the field rules. Every
 * path ends in the Json overload of normalise_audio, which fills a fresh record through the audio
 * field table; the record overload converts to JSON first so that both obey one set of rules.
 * load_audio_list falls back to default_sounds, which in turn builds its records with new_audio
 * from here.
 */
#include "core/model/audio_record.h"

#include <cmath>

#include "core/model/audio_library.h"
#include "core/model/project_io.h"
#include "core/model/record_descriptions.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
// Values run in AudioDefaults order: bpm, duty1, duty2, vol1, vol2, loop, step_limit.
constexpr AudioDefaults kMusic{120, 2, 1, 10, 7, true, 192};
constexpr AudioDefaults kEffect{240, 2, 2, 13, 13, false, 24};
}  // namespace

const std::vector<AudioKindInfo>& audio_kinds() {
  static const std::vector<AudioKindInfo> kinds = {
      {"bgm", "背景音乐", "循环播放，一首通常 4~8 小节"},
      {"sfx", "音效", "短促一声，碰到实体 / 拾取道具时放"},
  };
  return kinds;
}

const std::vector<AudioTrackInfo>& audio_tracks() {
  static const std::vector<AudioTrackInfo> tracks = {
      {"p1", "主旋律", "♫", "方波 1，最亮的那条"},
      {"p2", "和声", "♪", "方波 2，音效播放时会被抢占"},
      {"tri", "低音", "◣", "三角波，按记谱音高发声"},
      {"drum", "打击", "◉", "噪声：K 底鼓 / S 军鼓 / H 踩镲"},
  };
  return tracks;
}

bool is_sfx(std::string_view kind) {
  return kind == "sfx";
}
const AudioDefaults& audio_defaults(std::string_view kind) {
  return is_sfx(kind) ? kEffect : kMusic;
}
int step_limit(std::string_view kind) {
  return audio_defaults(kind).step_limit;
}

AudioRecord normalise_audio(const Json& raw) {
  AudioRecord r;
  fields::read_fields(raw, r, fields::audio_fields());
  return r;
}

AudioRecord normalise_audio(const AudioRecord& record) {
  Json j = audio_to_json(record);
  // JSON has no NaN or infinity, so a non-finite number goes in as null and the field rules settle
  // its value.
  if (!std::isfinite(record.bpm)) j["bpm"] = nullptr;
  if (!std::isfinite(record.speed)) j["speed"] = nullptr;
  return normalise_audio(j);
}

std::vector<AudioRecord> normalise_audio_list(const Json& raw_list) {
  std::vector<AudioRecord> out;
  if (!raw_list.is_array()) return out;
  for (const Json& raw : raw_list) {
    if (!raw.is_object()) continue;
    AudioRecord r = normalise_audio(raw);
    if (!r.id.empty()) out.push_back(std::move(r));
  }
  return out;
}

std::vector<AudioRecord> load_audio_list(const Json& stored) {
  // Only the stored array's own size counts: [7] is not empty, so it gives an empty list, not the
  // defaults.
  if (stored.is_array() && !stored.empty()) return normalise_audio_list(stored);
  return default_sounds();
}

AudioRecord new_audio(const std::string& id, std::string_view kind, const std::optional<std::string>& name) {
  bool sfx = is_sfx(kind);
  const AudioDefaults& d = sfx ? kEffect : kMusic;
  AudioRecord r;
  r.id = id;
  r.kind = sfx ? "sfx" : "bgm";
  // A missing name and an empty one are treated alike.
  r.name = name && !name->empty() ? *name : (sfx ? "新音效" : "新音乐");
  r.bpm = d.bpm;
  r.speed = 3;
  r.loop = d.loop;
  r.duty1 = d.duty1;
  r.duty2 = d.duty2;
  r.vol1 = d.vol1;
  r.vol2 = d.vol2;
  if (sfx) {
    r.tracks = {"C5:1 E5:1 G5:2", "", "", "H:1 H:1"};
  } else {
    r.tracks = {"E4:2 G4:2 A4:4 G4:2 E4:2 D4:4 R:4 D4:2 E4:2 G4:4 E4:8",
                "C4:4 E4:4 D4:4 C4:4 R:4 G3:4 A3:4 G3:4", "C3:4 C3:4 G3:4 G3:4 F3:4 F3:4 G3:8",
                "K:4 H:4 S:4 H:4 K:4 H:4 S:4 H:4"};
  }
  return normalise_audio(r);
}
}  // namespace tw
