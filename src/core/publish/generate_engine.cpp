/*
 * Builds the program by passing one text buffer through the emitters in turn, so their call order
 * is the order of the assembly text.
 */
#include "core/publish/generate_engine.h"

#include "core/publish/engine/engine_text.h"

namespace tw {

std::string generate_engine(const EngineParams& params) {
  using namespace engine;
  // Computed once and shared, so the emitters agree on which parts exist.
  const Layout layout = layout_of(params);
  EngineText out;
  emit_banner(out, params, layout);
  emit_symbols(out, params, layout);
  out.line("  .org $8000");
  emit_reset(out, params, layout);
  emit_frame(out, params, layout);
  emit_screen(out, params, layout);
  emit_streaming(out, params, layout);
  emit_camera(out, params, layout);
  emit_animation(out, params, layout);
  emit_actors(out, params, layout);
  emit_windows(out, params, layout);
  emit_sound(out, params, layout);
  emit_tables(out, params, layout);
  return out.take();
}

}  // namespace tw
