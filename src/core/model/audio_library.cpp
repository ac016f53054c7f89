/*
 * Builds the starting sound list from three sources: new_audio's starter tune, two named music
 * templates, and two short effects that are normalised again after their tracks are set.
 */
#include "core/model/audio_library.h"

#include "core/model/audio_record.h"
#include "core/model/music_templates.h"

namespace tw {
namespace {
// All four tracks are replaced, because new_audio gives an effect starter drum hits that would
// otherwise sound with p1.
AudioRecord effect(const char* id, const char* name, const char* p1) {
  AudioRecord r = new_audio(id, "sfx", std::string(name));
  r.bpm = 240;
  r.tracks = {p1, "", "", ""};
  return normalise_audio(r);
}
}  // namespace

std::vector<AudioRecord> default_sounds() {
  std::vector<AudioRecord> out;
  out.push_back(new_audio("au_demo_bgm", "bgm", std::string("草原小调")));
  out.push_back(audio_from_template(*find_template("battle"), "au_demo_battle"));
  out.push_back(audio_from_template(*find_template("dungeon"), "au_demo_dungeon"));
  out.push_back(effect("au_demo_jump", "跳跃", "C5:1 E5:1 G5:2"));
  // The C6 sounds as B5, the top of the range.
  out.push_back(effect("au_demo_coin", "金币", "E5:1 G5:1 C6:2"));
  return out;
}
}  // namespace tw
