#pragma once
// Which toasts are shown: the same text again within 400 ms is dropped.
#include <cstdint>
#include <string>

namespace tw {
class Clock;

class ToastFilter {
 public:
  static constexpr std::int64_t kDuplicateMs = 400;
  static constexpr int kLifetimeMs = 2600;

  explicit ToastFilter(const Clock& clock) : clock_(clock) {}
  // True when a toast with this text should appear now (and remembers it).
  bool admit(const std::string& text);

 private:
  const Clock& clock_;
  std::string last_;
  std::int64_t last_at_ = 0;
  bool any_ = false;
};
}  // namespace tw
