/*
 * Supplies the current time to callers and formats times as UTC text. app_clock looks for a
 * replacement clock on each call and otherwise uses a default that is chosen once, at first use.
 */
#include "core/util/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tw {
std::int64_t SystemClock::now_ms() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
Clock*& override_clock() {
  static Clock* clock = nullptr;
  return clock;
}
Clock& default_clock() {
  static SystemClock system;
  static FixedClock fixed;
  static Clock* chosen = [] () -> Clock* {
    if (const char* v = std::getenv("TILWICK_CLOCK_MS"); v && *v) {
      char* end = nullptr;
      long long ms = std::strtoll(v, &end, 10);
      // The whole value must be a number: "12x" falls back to the system clock.
      if (end && *end == '\0') {
        fixed.set(ms);
        return &fixed;
      }
    }
    return &system;
  }();
  return *chosen;
}
}  // namespace

Clock& app_clock() {
  if (Clock* c = override_clock()) return *c;
  return default_clock();
}

void set_app_clock(Clock* clock) { override_clock() = clock; }

std::string iso8601_utc(std::int64_t ms) {
  // Rounds down for times before 1970 so that millis stays in 0..999: -1 gives secs -1 and millis
  // 999.
  std::int64_t secs = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  int millis = static_cast<int>(ms - secs * 1000);
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return buf;
}
}  // namespace tw
