// The generators' checks on any model reply: clean_script_reply keeps no leading prose and is
// stable when applied again; validate_tracks accepts only notation of at most 400 characters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/assistant/model_music.h"
#include "core/assistant/script_writer.h"
#include "core/util/jsnum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const std::string code = tw::clean_script_reply(reply);
  if (code != tw::js::trim(code)) std::abort();
  if (code.find("```") == std::string::npos && tw::clean_script_reply(code) != code) std::abort();
  (void)tw::check_script_reply(reply);

  static const tw::GeneratedMusic local = tw::generate_local("冒险", "bgm");
  const tw::MusicResult m = tw::music_from_reply(reply, local);
  if (m.source == "ai") {
    if (m.bpm < 50 || m.bpm > 200) std::abort();
    if (m.tracks.p1.empty() && m.tracks.drum.empty()) std::abort();
    for (const std::string* t : {&m.tracks.p1, &m.tracks.p2, &m.tracks.tri, &m.tracks.drum})
      if (tw::js::utf16_length(*t) > 400) std::abort();
  } else if (m.tracks != local.tracks) {
    std::abort();
  }
  const tw::Json j = tw::try_parse_json(reply);
  if (!j.is_discarded()) (void)tw::validate_tracks(j);
  return 0;
}
