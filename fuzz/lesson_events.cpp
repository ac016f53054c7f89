// Two project files (the input split at its first NUL byte): both are loaded as the editor
// would, their lesson events are computed both ways and every step of every lesson is evaluated
// on them with the first scene, none and a scene that does not exist. Nothing may crash, and
// the events of a document against itself are none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/lessons/evaluate_step.h"
#include "core/lessons/project_events.h"
#include "core/model/project_io.h"
#include "core/util/user_error.h"

namespace {
std::optional<tw::ProjectDocument> load(std::string_view text) {
  try {
    return tw::load_project(text);
  } catch (const tw::UserError&) {
    return std::nullopt;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  auto a = load(input.substr(0, cut));
  auto b = load(cut == std::string_view::npos ? std::string_view("{}") : input.substr(cut + 1));
  if (!a || !b) return 0;
  if (!tw::lessons::project_events(*a, *a).empty()) std::abort();
  const auto events = tw::lessons::project_events(*a, *b);
  (void)tw::lessons::project_events(*b, *a);
  for (const auto& e : events) (void)tw::lessons::event_line(e);
  for (const std::string scene :
       {b->scenes.empty() ? std::string() : b->scenes.front()->id, std::string(), std::string("sc_none")}) {
    tw::lessons::LessonContext ctx;
    ctx.document = &*b;
    ctx.sceneId = scene;
    ctx.resourceTab = "sprites";
    ctx.selectedSprite = "frog";
    for (const auto& lesson : tw::lessons::all_lessons())
      for (const auto& step : lesson.steps) (void)tw::lessons::evaluate_step(step, events, ctx);
  }
  return 0;
}
