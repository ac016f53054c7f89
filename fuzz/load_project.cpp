// Feeds arbitrary bytes to the project loader, writes what it loaded and loads that again.
// The loader may refuse with a user message; anything else escaping, or a crash, is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/model/project_io.h"
#include "core/util/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
  return 0;
}
