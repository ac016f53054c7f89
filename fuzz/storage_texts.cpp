// Stored texts the storage service reads back: the key-value recent list, a stored project's
// meta summary, time stamps, and project names turned into file names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/project_names.h"
#include "core/storage/recent_entry.h"
#include "core/storage/stored_summary.h"
#include "core/storage/time_text.h"
#include "core/util/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto list = tw::listing_from_json(tw::try_parse_json(text));
  auto merged = tw::merge_listings(list, list);
  (void)tw::dump_json(tw::listing_to_json(merged));
  (void)tw::stored_summary(text);
  (void)tw::parse_iso8601_ms(text);
  std::string name = tw::sanitize_project_name(text);
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
      name == "..")
    __builtin_trap();
  (void)tw::project_path_preview(text, text);
  return 0;
}
