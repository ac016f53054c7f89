// A fuzzed project played for 300 steps with fuzzed keys, refreshed with itself halfway and
// drawn at the end. Input: the first 64 bytes choose keys (two bits a step for a changing pair),
// the rest is the project file. Only the loader may refuse; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/game/play_draw.h"
#include "core/game/play_session.h"
#include "core/model/project_io.h"
#include "core/util/clock.h"
#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tw::FixedClock clock(1767139200000);
  tw::set_app_clock(&clock);
  if (size < 64) return 0;
  std::string_view keys(reinterpret_cast<const char*>(data), 64);
  std::string_view text(reinterpret_cast<const char*>(data) + 64, size - 64);
  tw::ProjectDocument doc;
  try {
    doc = tw::load_project(text);
  } catch (const tw::UserError&) {
    return 0;
  }
  tw::game::PlaySession session(doc, doc.activeSceneId);
  session.start();
  static const char* codes[] = {"KeyA",      "KeyD",       "KeyW",  "KeyS",   "KeyJ",  "KeyK",
                                "ArrowLeft", "ArrowRight", "Comma", "Period", "Space", "KeyZ"};
  for (int step = 0; step < 300; ++step) {
    auto* t = session.test();
    if (!t) break;
    unsigned char k = static_cast<unsigned char>(keys[static_cast<std::size_t>(step) % keys.size()]);
    const char* code = codes[(k >> 2) % 12];
    if (k & 1) {
      t->key_down(code, (k & 2) ? "j" : "");
    } else {
      t->key_up(code);
    }
    if (step == 150) session.refresh(doc);
    session.step();
    session.take_messages();
    session.take_sounds();
  }
  if (auto* t = session.test()) {
    tw::game::PlayPainter painter;
    tw::Raster surface;
    painter.draw(surface, *t);
  }
  return 0;
}
