#pragma once
// Edits of the project's audio list made by the audio panel and the command-line tool: records
// from a transcribed file or a generated piece, adding, replacing and deleting. Each changes a
// document copy; the caller installs it.
#include <functional>
#include <string>
#include <string_view>

#include "core/audio/local_generator.h"
#include "core/audio/transcribe.h"
#include "core/model/document.h"

namespace tw {

// How a file is transcribed for a kind: music 96 steps with drums, effects 16 without.
TranscribeOptions import_options(std::string_view kind, std::optional<double> tempo_hint = {});

// The file name without folder and extension, cut to 16 characters; "导入" when nothing is left.
std::string import_base_name(const std::string& path);
// A name not yet used by the project's audio (" 2", " 3" … appended).
std::string unique_audio_name(const ProjectDocument& doc, const std::string& name);

// A new record of the kind (new id, unique name) with the transcription's tempo and tracks.
AudioRecord imported_audio(const ProjectDocument& doc, const std::string& path, std::string_view kind,
                           const Transcription& t);
// "已转写 {notes} 个音 · {seconds, rounded} 秒 → {steps} 步".
std::string import_toast(const TranscriptionStats& stats);

// A new record of the kind named after the piece (or "AI 小曲"), with its tempo and tracks.
AudioRecord generated_audio(const ProjectDocument& doc, std::string_view kind, const GeneratedMusic& g);

// Appends the record.
void add_audio(ProjectDocument& doc, AudioRecord record);
// Changes the record with that id and brings it back into range; false when there is none.
bool update_audio(ProjectDocument& doc, const std::string& id,
                  const std::function<void(AudioRecord&)>& change);
// Replaces the record with the same id; false when there is none.
bool replace_audio(ProjectDocument& doc, const AudioRecord& record);
// Removes the record; when the scene `scene_id` plays it, that scene's music becomes empty.
// False when there is no such record.
bool delete_audio(ProjectDocument& doc, const std::string& id, const std::string& scene_id);

}  // namespace tw
