// The xlsx and ods readers on any bytes: a damaged archive or XML is a UserError, never a crash;
// the inflation bound holds; every sheet keeps at most 301 rows of at most 40 cells.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/assistant/reference_file.h"
#include "platform/reference/sheet_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tw::platform::SheetReadOptions o;
  o.inflateLimit = 4 << 20;
  o.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (auto* reader : {&tw::platform::read_xlsx, &tw::platform::read_ods}) {
    try {
      const auto sheets = reader(bytes, o);
      for (const auto& s : sheets) {
        if (s.rows.size() > 301) std::abort();
        for (const auto& row : s.rows)
          if (row.size() > 40) std::abort();
      }
      (void)tw::sheet_text(sheets);
    } catch (const tw::UserError&) {
    } catch (const tw::platform::SheetTimeout&) {
    }
  }
  return 0;
}
