#include "core/audio/biquad.h"

#include <cmath>
#include <numbers>

namespace tw {
Biquad::Biquad(FilterKind kind, double cutoff, double q, double sample_rate) {
  if (kind == FilterKind::none || sample_rate <= 0) return;
  double f = cutoff / sample_rate;
  if (f >= 0.5) {
    // At or above the Nyquist frequency a low-pass lets everything through, a high-pass nothing.
    if (kind == FilterKind::highpass) b0_ = 0;
    return;
  }
  if (f <= 0) {
    if (kind == FilterKind::lowpass) b0_ = 0;
    return;
  }
  double w0 = 2 * std::numbers::pi * f;
  double cw = std::cos(w0);
  double alpha = std::sin(w0) / (2 * (q > 0 ? q : 0.0001));
  double a0 = 1 + alpha;
  if (kind == FilterKind::lowpass) {
    b0_ = (1 - cw) / 2 / a0;
    b1_ = (1 - cw) / a0;
  } else {
    b0_ = (1 + cw) / 2 / a0;
    b1_ = -(1 + cw) / a0;
  }
  b2_ = b0_;
  a1_ = -2 * cw / a0;
  a2_ = (1 - alpha) / a0;
}
}  // namespace tw
