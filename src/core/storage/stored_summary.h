#pragma once
// The name and last save time of a stored project text, read without parsing the whole text:
// reading stops at the end of its "meta" object.
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {
struct StoredSummary {
  std::string name;     // meta.name, or "未命名工程" when it has none
  std::int64_t at = 0;  // meta.updatedAt (milliseconds, or ISO 8601 text) as milliseconds; 0 if none
};
StoredSummary stored_summary(std::string_view project_text);
}  // namespace tw
