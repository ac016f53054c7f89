/*
 * Asks a chat model for a short four-track tune and falls back on a locally generated one.
 * write_music makes the local piece first, so it is at hand on each path; an answer then passes
 * through reply_text, music_from_reply and validate_tracks, and an unusable one yields the local
 * piece with source "local". Name and tempo are repaired one by one, while the tracks are accepted
 * or refused as a whole.
 */
#include "core/assistant/model_music.h"

#include <cmath>

#include "core/assistant/chat_client.h"
#include "core/assistant/script_writer.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
// Tests characters only, not grammar: "C4:2" passes and so does "::4", while 'x' or a byte of a
// Chinese character fails.
bool notation_char(char c) {
  if ((c >= 'A' && c <= 'G') || (c >= 'a' && c <= 'g') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '#':
    case 'b':
    case '-':
    case 'R':
    case 'K':
    case 'S':
    case 'H':
    case ':':
    case '.':
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\f':
    case '\v':
      return true;
    default:
      return false;
  }
}
}  // namespace

std::string music_system_prompt() {
  return "你是 8 位机（NES）音乐作曲家。只输出 JSON，不要解释。\n"
         "四条通道：p1 方波主旋律、p2 方波和声、tri 三角波低音、drum 噪声打击。\n"
         "记谱：音名[:步数]，1 步 = 十六分音符，例如 `C4:2 E4:2 G4:4 R:4`。\n"
         "音域 C2–B5。休止 R，延音 -。drum 只能写 K / S / H / R。\n"
         "整首歌必须 4 小节 = 64 步（四个音轨长度都对齐到 64）。\n"
         "输出格式：{\"name\":\"曲名(中文不超过8字)\",\"bpm\":120,\"tracks\":{\"p1\":\"...\",\"p2\":\"...\","
         "\"tri\":\"...\",\"drum\":\"...\"}}";
}

std::string music_user_message(const std::string& description) {
  const std::string d = js::trim(description);
  return "写一段背景音乐：" + (d.empty() ? std::string("冒险关卡的循环曲") : d) + "。4 小节，能无缝循环。";
}

Json music_messages(const std::string& description) {
  return Json::array({Json{{"role", "system"}, {"content", music_system_prompt()}},
                      Json{{"role", "user"}, {"content", music_user_message(description)}}});
}

std::optional<AudioTracks> validate_tracks(const Json& tracks) {
  if (!tracks.is_object()) return std::nullopt;
  AudioTracks out;
  std::pair<const char*, std::string*> slots[] = {
      {"p1", &out.p1}, {"p2", &out.p2}, {"tri", &out.tri}, {"drum", &out.drum}};
  for (auto& [key, slot] : slots) {
    // A missing or non-string track counts as empty, not as an error, so a piece with only a drum
    // line passes but one with only p2 and tri is refused below.
    const std::string value =
        tracks.contains(key) && tracks[key].is_string() ? js::trim(tracks[key].get<std::string>()) : "";
    // Runs before the cut, so a bad character past position 400 still refuses the whole piece.
    for (char c : value)
      if (!notation_char(c)) return std::nullopt;
    *slot = js::utf16_cut(value, 400);
  }
  if (out.p1.empty() && out.drum.empty()) return std::nullopt;
  return out;
}

MusicResult local_music(const GeneratedMusic& local) {
  return MusicResult{local.name, local.bpm, local.tracks, "local"};
}

MusicResult music_from_reply(const std::string& reply, const GeneratedMusic& local) {
  // Taking the first '{' to the last '}' drops prose or a code fence around the object.
  const std::size_t open = reply.find('{');
  const std::size_t close = reply.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return local_music(local);
  const Json j = try_parse_json(reply.substr(open, close - open + 1));
  if (!j.is_object() || !j.contains("tracks")) return local_music(local);
  const auto tracks = validate_tracks(j["tracks"]);
  if (!tracks) return local_music(local);
  MusicResult r;
  const std::string name =
      j.contains("name") && j["name"].is_string() ? js::trim(j["name"].get<std::string>()) : "";
  // The cut to 12 applies to the local name too when it fills in here; local_music passes it on
  // uncut.
  r.name = js::utf16_cut(name.empty() ? local.name : name, 12);
  const std::optional<double> bpm = j.contains("bpm") ? js::to_number(j["bpm"]) : std::nullopt;
  // A missing, unconvertible or zero tempo takes the local one before clamping, so 0 does not
  // become 50, whereas 20 does.
  r.bpm = js::clamp(!bpm || *bpm == 0 ? local.bpm : *bpm, 50, 200);
  r.tracks = *tracks;
  r.source = "ai";
  return r;
}

std::shared_ptr<HttpCall> write_music(HttpClient& http, const AiSettings& settings,
                                      const std::string& description, const std::string& kind,
                                      std::function<void(const MusicResult&)> done, int timeoutSeconds) {
  const GeneratedMusic local = generate_local(description, kind);
  if (kind == "sfx" || !ai_configured(settings)) {
    done(local_music(local));
    return nullptr;
  }
  ChatOptions o;
  o.maxTokens = 900;
  o.timeoutSeconds = timeoutSeconds;
  try {
    return chat_request(
        http, settings, music_messages(description), o, [done, local](const ChatOutcome& out) {
          done(out.reply ? music_from_reply(reply_text(out.reply->message), local) : local_music(local));
        });
  } catch (const UserError&) {
    // A request refused by exception ends like the other fallbacks: done has run before nullptr is
    // returned.
    done(local_music(local));
    return nullptr;
  }
}

Json music_to_json(const MusicResult& m) {
  Json j = Json::object();
  j["name"] = m.name;
  // The clamp lets fractions through, so 97.5 stays a double.
  if (m.bpm == std::floor(m.bpm))
    j["bpm"] = static_cast<long long>(m.bpm);  // "120", never "120.0"
  else
    j["bpm"] = m.bpm;
  j["tracks"] =
      Json{{"p1", m.tracks.p1}, {"p2", m.tracks.p2}, {"tri", m.tracks.tri}, {"drum", m.tracks.drum}};
  j["source"] = m.source;
  return j;
}
}  // namespace tw
