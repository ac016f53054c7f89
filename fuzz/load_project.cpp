// Feeds arbitrary bytes to the project loader, writes what it loaded and loads that again.
// The loader may refuse with a user message; anything else escaping, or a crash, is a bug, and so
// is a written file that does not read back or that keeps changing on further round trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/model/project_io.h"
#include "core/util/clock.h"
#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tw::FixedClock clock(1767139200000);
  tw::set_app_clock(&clock);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tw::ProjectDocument doc;
  try {
    doc = tw::load_project(text);
  } catch (const tw::UserError&) {
    return 0;
  }
  // What we write must always read back, without a refusal.
  std::string saved = tw::serialize_project(doc);
  tw::ProjectDocument again;
  try {
    again = tw::load_project(saved);
  } catch (const tw::UserError&) {
    std::abort();
  }
  if (again.scenes.size() != doc.scenes.size() || again.id != doc.id) std::abort();
  // Repair settles: a repaired file, read and written again, does not change any more.
  std::string twice = tw::serialize_project(again);
  if (tw::serialize_project(tw::load_project(twice)) != twice) std::abort();
  return 0;
}
