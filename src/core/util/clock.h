#pragma once
#include <cstdint>
#include <string>

namespace tw {
// Everything that depends on time reads it through a Clock, so tests are deterministic.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now_ms() const = 0;  // milliseconds since the Unix epoch
};

class SystemClock final : public Clock {
 public:
  std::int64_t now_ms() const override;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::int64_t ms = 0) : ms_(ms) {}
  std::int64_t now_ms() const override { return ms_; }
  void set(std::int64_t ms) { ms_ = ms; }
  void advance(std::int64_t ms) { ms_ += ms; }

 private:
  std::int64_t ms_;
};

// The process clock: a FixedClock when TILWICK_CLOCK_MS is set, else the system clock.
Clock& app_clock();
// Replaces the process clock (tests); nullptr restores the default. Not owned.
void set_app_clock(Clock* clock);

// "2026-12-31T05:23:27.123Z"
std::string iso8601_utc(std::int64_t ms);
}  // namespace tw
