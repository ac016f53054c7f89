#pragma once
// Second-order low-pass / high-pass filter (the usual cookbook coefficients), transposed form II.
#include "core/audio/voice.h"

namespace tw {
class Biquad {
 public:
  Biquad() = default;
  Biquad(FilterKind kind, double cutoff, double q, double sample_rate);
  float process(float x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};
}  // namespace tw
