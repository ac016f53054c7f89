#pragma once
// A gain curve of up to four breakpoints joined by straight lines; flat before the first and
// after the last point.
#include <array>

namespace tw {
struct GainRamp {
  struct Point {
    double time = 0;  // seconds on the output clock
    double value = 0;
  };
  std::array<Point, 4> points{};
  int count = 0;

  void add(double time, double value) {
    if (count < static_cast<int>(points.size())) points[count++] = {time, value};
  }
  double value_at(double t) const {
    if (count == 0) return 0;
    if (t <= points[0].time) return points[0].value;
    for (int i = 1; i < count; ++i) {
      const Point& a = points[i - 1];
      const Point& b = points[i];
      if (t < b.time) {
        double span = b.time - a.time;
        return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
      }
    }
    return points[count - 1].value;
  }
};
}  // namespace tw
