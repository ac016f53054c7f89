// Arbitrary bytes as a project file, published: the loader and build_rom may refuse with a user
// message; anything else escaping, a crash, or a build that is not the same twice is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/model/project_io.h"
#include "core/publish/build_rom.h"
#include "core/util/clock.h"
#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tw::FixedClock clock(1767139200000);
  tw::set_app_clock(&clock);
  tw::ProjectDocument doc;
  try {
    doc = tw::load_project(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tw::UserError&) {
    return 0;
  }
  tw::BuildResult first;
  try {
    first = tw::build_rom(doc);
  } catch (const tw::UserError&) {
    return 0;
  }
  if (first.bytes.size() != 32784 || first.log.empty()) std::abort();
  if (tw::build_rom(doc).bytes != first.bytes) std::abort();
  return 0;
}
