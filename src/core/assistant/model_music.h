#pragma once
// The music writer: a four-bar piece in note notation asked of the language model, checked
// before use. It never fails: effects, incomplete settings and every unusable answer give the
// local generator's piece.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/assistant/ai_settings.h"
#include "core/assistant/http_client.h"
#include "core/audio/local_generator.h"
#include "core/util/json.h"

namespace tw {
struct MusicResult {
  std::string name;
  double bpm = 120;
  AudioTracks tracks;
  std::string source = "local";  // "ai" when the service wrote it
};

std::string music_system_prompt();
std::string music_user_message(const std::string& description);
Json music_messages(const std::string& description);

// The four tracks of an answer, or nullopt when a track holds anything but notation characters
// or both p1 and drum are empty. Each track is trimmed and cut to 400 characters.
std::optional<AudioTracks> validate_tracks(const Json& tracks);
// The reply's text → the piece (source "ai"), or the local piece.
MusicResult music_from_reply(const std::string& reply, const GeneratedMusic& local);
MusicResult local_music(const GeneratedMusic& local);

// done runs once: at once (inside this call, which then returns nullptr) for effects and
// incomplete settings, else when the answer is in.
std::shared_ptr<HttpCall> write_music(HttpClient& http, const AiSettings& settings,
                                      const std::string& description, const std::string& kind,
                                      std::function<void(const MusicResult&)> done,
                                      int timeoutSeconds = kHttpInactivitySeconds);

Json music_to_json(const MusicResult& music);
}  // namespace tw
