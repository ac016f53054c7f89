/*
 * Builds audio records from a transcription or a generated piece and edits the project's audio
 * list in place. Import and generation only read the document, to find a free name, and return a
 * normalised record that add_audio must then append. The remaining edits look a record up by id
 * and report through a bool whether one matched.
 */
#include "core/audio/audio_edits.h"

#include <algorithm>

#include "core/model/audio_record.h"
#include "core/model/builders.h"
#include "core/util/jsnum.h"

namespace tw {

TranscribeOptions import_options(std::string_view kind, std::optional<double> tempo_hint) {
  TranscribeOptions o;
  o.tempo_hint = tempo_hint;
  o.max_steps = is_sfx(kind) ? 16 : 96;
  o.drums = !is_sfx(kind);
  return o;
}

std::string import_base_name(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last dot counts, so "a.b.wav" gives "a.b", while ".wav" becomes empty and takes the
  // fallback name below.
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  name = js::utf16_cut(name, 16);
  return name.empty() ? "导入" : name;
}

std::string unique_audio_name(const ProjectDocument& doc, const std::string& name) {
  std::vector<std::string> names;
  for (const auto& a : doc.assets.audio) names.push_back(a->name);
  return unique_name(name, names);
}

AudioRecord imported_audio(const ProjectDocument& doc, const std::string& path, std::string_view kind,
                           const Transcription& t) {
  AudioRecord r = new_audio(make_id("au"), kind, unique_audio_name(doc, import_base_name(path)));
  r.bpm = t.bpm;
  r.tracks = t.tracks;
  return normalise_audio(r);
}

std::string import_toast(const TranscriptionStats& stats) {
  return "已转写 " + std::to_string(stats.notes) + " 个音 · " +
         js::format_number(js::round_half(stats.seconds)) + " 秒 → " + std::to_string(stats.steps) + " 步";
}

AudioRecord generated_audio(const ProjectDocument& doc, std::string_view kind, const GeneratedMusic& g) {
  AudioRecord r = new_audio(make_id("au"), kind, unique_audio_name(doc, g.name.empty() ? "AI 小曲" : g.name));
  r.bpm = g.bpm;
  r.tracks = g.tracks;
  return normalise_audio(r);
}

void add_audio(ProjectDocument& doc, AudioRecord record) {
  doc.assets.audio.emplace_back(std::move(record));
}

bool update_audio(ProjectDocument& doc, const std::string& id,
                  const std::function<void(AudioRecord&)>& change) {
  for (auto& a : doc.assets.audio) {
    if (a->id != id) continue;
    // The change works on a copy that is normalised before it goes back into the list, so a
    // callback that throws leaves the stored record as it was.
    AudioRecord r = *a;
    change(r);
    a = normalise_audio(r);
    return true;
  }
  return false;
}

bool replace_audio(ProjectDocument& doc, const AudioRecord& record) {
  for (auto& a : doc.assets.audio) {
    if (a->id == record.id) {
      // Stored as given, without the normalising that update_audio does, so bringing the record
      // into range is up to the caller.
      a = record;
      return true;
    }
  }
  return false;
}

bool delete_audio(ProjectDocument& doc, const std::string& id, const std::string& scene_id) {
  auto& list = doc.assets.audio;
  auto it = std::find_if(list.begin(), list.end(), [&](const Cow<AudioRecord>& a) { return a->id == id; });
  if (it == list.end()) return false;
  list.erase(it);
  for (auto& s : doc.scenes) {
    // The scene is tested through const access first, so edit() runs only where the deleted record
    // was the music.
    if (s->id == scene_id && s->bgm == id) s.edit().bgm.clear();
  }
  return true;
}

}  // namespace tw
