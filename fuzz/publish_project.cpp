// Arbitrary bytes as a project file, published. The loader may refuse, and the build may stop
// at one of the cartridge's limits with its message: both are the user's to fix. The engine
// text is ours, so it must always assemble: an assembler error on it, a missing vector, an
// exception that is not a user message, a crash, a log line that is not whole UTF-8, or a
// build that is not the same twice is a bug.
//
// The build runs twice: once as build_rom does it, once step by step (the encoders and
// limits, the engine text, the assembler, the layout), and both must end the same way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/project_io.h"
#include "core/publish/assembler.h"
#include "core/publish/build_rom.h"
#include "core/publish/generate_engine.h"
#include "core/publish/rom_contents.h"
#include "core/publish/rom_image.h"
#include "core/util/clock.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace {

[[noreturn]] void bug(const std::string& what) {
  std::fprintf(stderr, "publish_project: %s\n", what.c_str());
  std::abort();
}

// The ROM step by step; nullopt with `message` set when a limit stops it.
std::optional<std::vector<std::uint8_t>> build_by_steps(const tw::ProjectDocument& doc,
                                                        std::string& message) {
  try {
    if (doc.assets.images.size() > 255) throw tw::UserError("images");  // build_rom's first check
    const tw::SceneRecord& scene = tw::publish_scene(doc, "");
    const tw::RomContents rc = tw::prepare_rom(doc, scene);
    const std::string text = tw::generate_engine(rc.params);
    tw::AssemblyResult engine;
    try {
      engine = tw::assemble(text, 0x8000);
    } catch (const tw::AssemblyError& e) {
      bug(std::string("the engine text does not assemble: ") + e.what());
    }
    for (const char* vector : {"nmi", "reset", "irq"})
      if (!engine.symbols.count(vector)) bug(std::string("no vector label ") + vector);
    return tw::rom_image(rc, engine);  // may stop: code past $A000, data over the palettes
  } catch (const tw::UserError& e) {
    message = e.what();
    if (message.empty()) bug("a limit without a message");
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tw::FixedClock clock(1767139200000);
  tw::set_app_clock(&clock);
  tw::ProjectDocument doc;
  try {
    doc = tw::load_project(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tw::UserError&) {
    return 0;
  }

  std::string step_message;
  const std::optional<std::vector<std::uint8_t>> steps = build_by_steps(doc, step_message);

  tw::BuildResult first;
  try {
    first = tw::build_rom(doc);
  } catch (const tw::UserError& e) {
    if (steps) bug(std::string("build_rom stopped where the steps did not: ") + e.what());
    if (doc.assets.images.size() <= 255 && step_message != e.what())
      bug("build_rom and the steps stop at different limits: " + std::string(e.what()) + " / " +
          step_message);
    return 0;
  }
  if (!steps) bug("the steps stopped where build_rom did not: " + step_message);
  if (first.bytes != *steps) bug("build_rom's bytes differ from the steps'");
  if (first.bytes.size() != 32784 || first.log.empty()) bug("a ROM of the wrong size, or no log");
  for (const std::string& line : first.log)
    if (line.empty() || tw::js::sanitize_utf8(line) != line) bug("a log line that is empty or not UTF-8");
  const tw::BuildResult second = tw::build_rom(doc);
  if (second.bytes != first.bytes || second.log != first.log) bug("two builds differ");
  return 0;
}
