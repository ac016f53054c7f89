/*
 * Makes a seeded noise buffer that is read-only once built, so several voices can share it.
 */
#include "core/audio/noise_buffer.h"

#include <algorithm>

namespace tw {
std::shared_ptr<const std::vector<float>> make_noise_buffer(int sample_rate, std::uint32_t seed) {
  // Two samples are the least that Mixer::add() accepts.
  auto n = static_cast<std::size_t>(std::max(2, sample_rate / 2));
  std::vector<float> out(n);
  // Xorshift turns zero into zero for ever, which would make the whole buffer constant.
  std::uint32_t s = seed ? seed : 1;
  for (float& v : out) {
    s ^= s << 13;  // xorshift32
    s ^= s >> 17;
    s ^= s << 5;
    v = static_cast<float>(static_cast<double>(s >> 8) / 8388608.0 - 1.0);  // 24 bits -> [-1, 1)
  }
  return std::make_shared<const std::vector<float>>(std::move(out));
}
}  // namespace tw
