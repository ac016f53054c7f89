#include "core/audio/pitch_detect.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

// The window split into its three phases (samples 3i, 3i+1, 3i+2), so that every correlation
// over every third sample reads two contiguous rows, and running sums of their squares.
struct Phases {
  std::vector<double> row[3];
  std::vector<double> squares[3];  // squares[p][i] = sum of row[p][k]^2 for k < i

  Phases(const float* w, std::size_t z) {
    for (int p = 0; p < 3; ++p) {
      auto& r = row[p];
      auto& q = squares[p];
      q.push_back(0);
      for (std::size_t i = static_cast<std::size_t>(p); i < z; i += 3) {
        const double s = std::isfinite(w[i]) ? w[i] : 0.0;
        r.push_back(s);
        q.push_back(q.back() + s * s);
      }
    }
  }

  // Normalised correlation of samples v and v + lag over v = 0, 3, 6, ... while v + lag < z.
  double correlation(std::size_t lag, std::size_t z) const {
    if (lag >= z) return 0;
    const std::size_t n = (z - lag + 2) / 3;
    const auto& x = row[0];
    const auto& y = row[lag % 3];
    const std::size_t off = lag / 3;
    double a0 = 0, a1 = 0, a2 = 0, a3 = 0;
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
      a0 += x[j] * y[off + j];
      a1 += x[j + 1] * y[off + j + 1];
      a2 += x[j + 2] * y[off + j + 2];
      a3 += x[j + 3] * y[off + j + 3];
    }
    for (; j < n; ++j) a0 += x[j] * y[off + j];
    const double xy = (a0 + a1) + (a2 + a3);
    const double xx = squares[0][n];
    const auto& sq = squares[lag % 3];
    const double yy = std::max(0.0, sq[off + n] - sq[off]);
    return xy / std::sqrt(xx * yy + 1e-12);
  }
};

}  // namespace

std::optional<DetectedPitch> detect_pitch(const std::vector<float>& mono, double sample_rate,
                                          std::size_t start, std::size_t length) {
  if (!std::isfinite(sample_rate) || sample_rate < 1000 || start >= mono.size()) return {};
  const std::size_t z = std::min(length, mono.size() - start);
  const auto lo = static_cast<std::size_t>(std::floor(sample_rate / 1000));
  const auto hi =
      std::min(static_cast<std::size_t>(std::floor(sample_rate / 60)), std::max(lo + 8, z >= 4 ? z - 4 : 0));
  if (hi < lo) return {};

  const Phases phases(mono.data() + start, z);
  std::vector<double> corr(hi - lo + 1);
  std::size_t best = lo;
  for (std::size_t lag = lo; lag <= hi; ++lag) {
    corr[lag - lo] = phases.correlation(lag, z);
    if (corr[lag - lo] > corr[best - lo]) best = lag;
  }

  // Every multiple of the period correlates about as well as the period itself, so the
  // strongest lag is often an octave or more too low: take the first run of positive
  // correlation whose peak nearly matches the strongest peak. The run at the smallest lag is
  // only the tail of the peak at lag 0 when the correlation falls away from it.
  struct Peak {
    std::size_t lag;
    double value;
  };
  std::vector<Peak> peaks;
  for (std::size_t i = 0; i < corr.size();) {
    if (!(corr[i] > 0)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    Peak p{lo + i, corr[i]};
    while (end < corr.size() && corr[end] > 0) {
      if (corr[end] > p.value) p = {lo + end, corr[end]};
      ++end;
    }
    const bool zero_lag_tail = i == 0 && (corr.size() < 2 || corr[0] > corr[1]);
    if (!zero_lag_tail) peaks.push_back(p);
    i = end;
  }
  Peak chosen{best, corr[best - lo]};
  if (!peaks.empty()) {
    double top = 0;
    for (const Peak& p : peaks) top = std::max(top, p.value);
    for (const Peak& p : peaks) {
      if (p.value >= 0.9 * top) {
        chosen = p;
        break;
      }
    }
  }
  if (!(chosen.value >= 0.5)) return {};
  return DetectedPitch{sample_rate / static_cast<double>(chosen.lag), chosen.value};
}
}  // namespace tw
