/*
 * Suppresses a toast that repeats the last admitted text within a short window.
 */
#include "core/editing/toast_filter.h"

#include "core/util/clock.h"

namespace tw {
bool ToastFilter::admit(const std::string& text) {
  std::int64_t now = clock_.now_ms();
  // A dropped repeat does not extend the window: the same text at 0, 300 and 500 ms appears at 0
  // and 500.
  if (any_ && text == last_ && now - last_at_ < kDuplicateMs) return false;
  any_ = true;
  last_ = text;
  last_at_ = now;
  return true;
}
}  // namespace tw
