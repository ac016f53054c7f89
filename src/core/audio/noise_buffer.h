#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace tw {
// Half a second of white noise at the sample rate: independent uniform samples in [-1, 1).
// The generator is seeded, so renders are repeatable.
std::shared_ptr<const std::vector<float>> make_noise_buffer(int sample_rate, std::uint32_t seed = 0x7153u);
}  // namespace tw
